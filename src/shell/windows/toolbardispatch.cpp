#include "shell/windows/toolbardispatch.h"

#include "app/modDecrear.h"
#include "app/usersettings.h"
#include "convert/pageconversion.h"
#include "personal/personalformfill.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/mainwindowlayout.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/navigationcommands.h"

#include <QHash>
#include <QLineEdit>

namespace {

const QString LeftMenuPrefix = QStringLiteral("tchkLeftMenu");
const QString UpDirEntryPrefix = QStringLiteral("tdwnUpDir_C");
const QString WinListEntryPrefix = QStringLiteral("tdwnWinList_C");
const QString LinkListKey = QStringLiteral("tcmdLinkList");
const QString LinkListEntryPrefix = QStringLiteral("tcmdLinkList_C");

// Drop-down entries of the number buttons and the stepping mode each one runs.
const QHash<QString, int> &stepModes()
{
    static const QHash<QString, int> modes = {
        {QStringLiteral("tdwnURLPlus_C2"), 2},   {QStringLiteral("tdwnURLPlus_C3"), 3},
        {QStringLiteral("tdwnURLMinus_C1"), 11}, {QStringLiteral("tdwnURLMinus_C2"), 12},
        {QStringLiteral("tdwnURLMinus_C3"), 13}, {QStringLiteral("tdwnURLMinus_C4"), 14},
    };
    return modes;
}

// Personal record 1 into the current page's forms; a missing alias table is told in the
// status strip.
void fillPersonalForm(frmMain &main)
{
    const QString status = FillPersonalFormOfUser(main.currentPage());
    if (auto *strip = main.findChild<QLineEdit *>(QStringLiteral("txtWebStatus")); strip && !status.isEmpty())
        strip->setText(status);
}

} // namespace

ToolbarDispatch::ToolbarDispatch(frmMain &main, MainToolbar &toolbar, NavigationCommands &commands)
    : QObject(&main), m_main(main), m_toolbar(toolbar), m_commands(commands)
{
    connect(&toolbar, &MainToolbar::ButtonClick, this, &ToolbarDispatch::ButtonClick);
    connect(&toolbar, &MainToolbar::ButtonMenuClick, this, &ToolbarDispatch::ButtonMenuClick);
}

const QStringList &ToolbarDispatch::KeysWithoutCommand()
{
    static const QStringList keys = {
        QStringLiteral("tcmdAddBookMark"),
    };
    return keys;
}

void ToolbarDispatch::stepAddressBarNumber(int mode)
{
    if (m_main.CurrentWindow() == -1 || !m_main.addressBar())
        return;
    m_commands.StepUrlNumber(mode, m_main.addressBar()->currentText(), true);
}

// Converts the current window's page; a list opens in a new window.
void ToolbarDispatch::convertPage(int mode)
{
    if (m_main.CountBrowserWindows() < 1 || !m_main.currentPage())
        return;
    RunPageConversion(*m_main.currentPage(), mode, UserPaths::linkList(Session::current().userId),
                      [this](const QString &address) { m_main.OpenAddress(address, true); });
}

void ToolbarDispatch::ButtonClick(const QString &key, bool pressed)
{
    if (key.startsWith(LeftMenuPrefix)) {
        m_main.layout()->LeftMenuCommand(key.mid(LeftMenuPrefix.size()), pressed);
    } else if (key == QLatin1String("tchkSizeH")) {
        m_main.layout()->SiteInfoAreaCommand(pressed);
    } else if (key == QLatin1String("tdwnWinList")) {
        m_main.layout()->WindowListCommand();
    } else if (key == QLatin1String("tdwnBrowBack")) {
        m_commands.BrowseBack();
    } else if (key == QLatin1String("tdwnBrowNext")) {
        m_commands.BrowseForward();
    } else if (key == QLatin1String("tcmdIDPass")) {
        m_main.ApplyAutoInput();
    } else if (key == QLatin1String("tcmdBrowUserInfo")) {
        fillPersonalForm(m_main);
    } else if (key == QLatin1String("tcmdBrowStop")) {
        m_commands.BrowseStop();
    } else if (key == QLatin1String("tcmdBrowReload")) {
        m_commands.BrowseReload();
    } else if (key == QLatin1String("tcmdBrowHome")) {
        m_commands.BrowseStartPage();
    } else if (key == QLatin1String("tcmdBrowHome2")) {
        m_commands.BrowseHomePage();
    } else if (key == QLatin1String("tcmdEngToJpn")) {
        m_commands.TranslatePage();
    } else if (key == QLatin1String("tdwnUpDir")) {
        const QStringList entries = m_toolbar.upLevelEntries();
        if (!entries.isEmpty())
            m_commands.GoUpOneLevel(entries.first());
    } else if (key == QLatin1String("tdwnURLPlus")) {
        stepAddressBarNumber(0);
    } else if (key == QLatin1String("tdwnURLMinus")) {
        stepAddressBarNumber(10);
    } else if (key == LinkListKey) {
        convertPage(0);
    }
    // tchkNewWin only keeps its pressed state, which the new-window handling reads.
}

void ToolbarDispatch::ButtonMenuClick(const QString &key, const QString &text)
{
    if (const auto mode = stepModes().constFind(key); mode != stepModes().constEnd()) {
        if (m_main.addressBar())
            m_commands.StepUrlNumber(*mode, m_main.addressBar()->currentText(), true);
    } else if (key.startsWith(LinkListEntryPrefix)) {
        bool numeric = false;
        const int mode = key.mid(LinkListEntryPrefix.size()).toInt(&numeric);
        if (numeric)
            convertPage(mode);
    } else if (key.startsWith(UpDirEntryPrefix)) {
        m_commands.GoUpOneLevel(text);
    } else if (key.startsWith(WinListEntryPrefix)) {
        bool numeric = false;
        const int index = key.mid(WinListEntryPrefix.size()).toInt(&numeric);
        if (numeric)
            m_main.ActivateWindow(index);
    }
}
