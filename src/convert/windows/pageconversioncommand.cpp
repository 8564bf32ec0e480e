#include "convert/windows/pageconversioncommand.h"

#include "app/modDecrear.h"
#include "app/windows/commandregistry.h"
#include "convert/pageconversion.h"
#include "shell/windows/browserwindows.h"

namespace {

const QString ButtonKey = QStringLiteral("tcmdLinkList");

void convertCurrentPage(BrowserWindows &windows, int mode)
{
    if (windows.CountBrowserWindows() < 1)
        return;
    BrowserPage *page = windows.currentPage();
    if (!page)
        return;
    RunPageConversion(*page, mode, UserPaths::linkList(Session::current().userId),
                      [&windows](const QString &address) { windows.OpenAddress(address, true); });
}

} // namespace

void RegisterPageConversionCommands(CommandRegistry &commands, BrowserWindows &windows)
{
    commands.add(ButtonKey, [&windows] { convertCurrentPage(windows, 0); });
    // The mode is the number after "tcmdLinkList_C".
    commands.addEntries(ButtonKey, [&windows](const QString &entryKey, const QString &) {
        bool numeric = false;
        const int mode = entryKey.mid(ButtonKey.size() + 2).toInt(&numeric);
        if (numeric)
            convertCurrentPage(windows, mode);
    });
}
