#include "convert/windows/pageconversioncommand.h"

#include "app/modDecrear.h"
#include "app/windows/commandregistry.h"
#include "convert/pageconversion.h"
#include "page/currentpage.h"

namespace {

const QString ButtonKey = QStringLiteral("tcmdLinkList");

void convertCurrentPage(CurrentPage &pages, int mode)
{
    BrowserPage *page = pages.currentPage();
    if (!page)
        return;
    RunPageConversion(*page, mode, UserPaths::linkList(Session::current().userId),
                      [&pages](const QString &address) { pages.openAddress(address, true); });
}

} // namespace

void RegisterPageConversionCommands(CommandRegistry &commands, CurrentPage &pages, std::function<bool()> hasWindow)
{
    commands.add(ButtonKey, [&pages, hasWindow] {
        if (hasWindow())
            convertCurrentPage(pages, 0);
    });
    // The mode is the number after "tcmdLinkList_C".
    commands.addEntries(ButtonKey, [&pages, hasWindow](const QString &entryKey, const QString &) {
        bool numeric = false;
        const int mode = entryKey.mid(ButtonKey.size() + 2).toInt(&numeric);
        if (numeric && hasWindow())
            convertCurrentPage(pages, mode);
    });
}
