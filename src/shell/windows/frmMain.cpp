#include "shell/windows/frmMain.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/usersettings.h"
#include "app/windows/commandregistry.h"
#include "app/windows/imagelist.h"
#include "convert/windows/pageconversioncommand.h"
#include "personal/personalformfill.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/endpoints.h"
#include "shell/imagedrop.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmOption.h"
#include "shell/windows/frmToolBarCustom.h"
#include "shell/windows/imagesavepanel.h"
#include "shell/windows/mainmenus.h"
#include "shell/windows/mainpanes.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/mainwindowlayout.h"
#include "shell/windows/navigationcommands.h"
#include "shell/windows/statusstrip.h"
#include "shell/windows/webprofile.h"
#include "shell/windows/windowlist.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "siteinfo/windows/sitebook.h"
#include "store/sitestore.h"
#include "tree/windows/sitesearchbox.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWebEngineProfile>

namespace {

const QString InitialCaption = QStringLiteral("Vendrasel\u3000ヴェンドラセル");
const QString CaptionPrefix = QStringLiteral("VendraSel - ");
const QString LeftMenuPrefix = QStringLiteral("tchkLeftMenu");

} // namespace

frmMain::frmMain(const QByteArray &siteBookKey, QWidget *parent)
    : QMainWindow(parent), m_siteBookKey(siteBookKey)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InitialCaption);
    setWindowIcon(ImageList::icon(QStringLiteral("Site")));
    m_profile = CreateUserWebProfile(Session::current().userId, this);
    m_commands = new CommandRegistry(this);
    m_panes = new MainPanes(this);
    setCentralWidget(m_panes);

    createCentre();
    m_navigation = new NavigationCommands(*m_windows, this);
    createToolbar();
    m_layout = new MainWindowLayout(*this, *m_panes, *m_tobMenu, UserSettings::current());
    m_windowList = new WindowList(*m_windows, m_tobMenu->menu(QStringLiteral("tdwnWinList")), this);
    m_siteBook = new SiteBook(SiteBook::Mode::Main, *this, this);
    registerCommands();
    createMenus();
    fillPanes();

    connectWindowEvents();
    StartMainWindow();
}

frmMain::~frmMain()
{
    // A box of the site panel saves itself through this window as it loses the focus:
    // let it do so now, while the window and the site book are whole.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    m_windows->deleteWindows();
    delete m_profile;
}

// ---- parts ----

void frmMain::createCentre()
{
    m_windows = new BrowserWindows(m_profile, m_panes->centreArea(), this);
    m_windows->setConfirmNewWindows([this] { return m_commands->isChecked(QStringLiteral("tchkNewWin")); });
    m_statusStrip = new StatusStrip(*m_windows);
    m_windows->setFocusParking(m_statusStrip->focusParking());
}

void frmMain::createToolbar()
{
    m_cboUrlHistory = new AddressBar(*m_navigation, UserPaths::urlHistory(Session::current().userId));
    m_navigation->setAddressBar(m_cboUrlHistory);
    m_tobMenu = new MainToolbar(m_cboUrlHistory, this);
    addToolBar(m_tobMenu);
    addToolBarBreak();
    addToolBar(m_tobMenu->addressRow());
    connect(m_tobMenu, &MainToolbar::ButtonClick, m_commands, &CommandRegistry::run);
    connect(m_tobMenu, &MainToolbar::ButtonMenuClick, m_commands, &CommandRegistry::runEntry);
}

void frmMain::registerCommands()
{
    CommandRegistry &commands = *m_commands;
    registerPaneCommands();
    commands.add(QStringLiteral("tcmdBrowUserInfo"), [this] { fillPersonalForm(); });
    // Only keeps its pressed state, which the browser windows ask before a page opens one.
    commands.addToggle(QStringLiteral("tchkNewWin"), [](bool) {});
    commands.add(QStringLiteral("mnuToolToBarCustom"), [this] { CustomizeToolbar(); });
    commands.add(QStringLiteral("mnuToolOption"), [this] {
        frmOption options(UserSettings::current().path(), this);
        options.exec();
    });
    m_navigation->RegisterCommands(commands, *m_tobMenu);
    m_windowList->registerCommands(commands);
    m_siteBook->registerCommands(commands);
    RegisterPageConversionCommands(commands, *m_windows, [this] { return m_windows->CountBrowserWindows() > 0; });
}

// The pane toggles belong to the layout of this window.
void frmMain::registerPaneCommands()
{
    CommandRegistry &commands = *m_commands;
    UserSettings &settings = UserSettings::current();
    for (const int page : {MainPanes::TreePage, MainPanes::PersonalPage, MainPanes::ImagePage}) {
        const QString number = QString::number(page);
        commands.addToggle(
            LeftMenuPrefix + number, [this, number](bool pressed) { m_layout->LeftMenuCommand(number, pressed); },
            [&settings, number] {
                return settings.flag(Settings::LeftArea) && settings.text(Settings::LeftPanel).trimmed() == number;
            });
    }
    commands.addToggle(
        QStringLiteral("tchkSizeH"), [this](bool pressed) { m_layout->SiteInfoAreaCommand(pressed); },
        [&settings] { return settings.flag(Settings::BottomArea); });
    commands.add(QStringLiteral("tdwnWinList"), [this] { m_layout->WindowListCommand(); });
}

void frmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddExchangeMenus(file, *this, this, ExchangeMenus::ImportAndExport);
    file->addSeparator();
    AddPrintEntries(file, *m_commands);
    file->addSeparator();
    QAction *close = file->addAction(tr("閉じる(&X)"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("mnuClose"));

    QMenu *view = menuBar()->addMenu(tr("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    QAction *reload = view->addAction(tr("サイトツリー再読込み(&S)"), this, &frmMain::ReloadSiteTree);
    reload->setObjectName(QStringLiteral("mnuTreeReload"));
    view->addSeparator();
    m_layout->AddViewMenuEntries(view);
    view->addSeparator();
    AddTextSizeMenu(view, *m_navigation);
    view->addSeparator();
    QAction *simple = view->addAction(tr("シンプルモードに切り換える(&C)"), this, [this] { emit switchModeRequested(1); });
    simple->setObjectName(QStringLiteral("mnuSimpleMode"));

    AddGoMenu(menuBar(), *m_commands);
    AddToolMenu(menuBar(), *m_commands);
    m_siteBook->addShortKeyMenu(menuBar(), *m_commands);
}

// Puts the parts into the panes: the left pane's pages, the site information panel, the
// window list, the tabs and the status strip.
void frmMain::fillPanes()
{
    m_panes->setLeftPage(MainPanes::TreePage, m_siteBook->treeFrame());
    m_panes->setLeftPage(MainPanes::PersonalPage, createPersonalPage());
    m_panes->setLeftPage(MainPanes::ImagePage, createImagePage());
    m_panes->setBottomContent(m_siteBook->siteInfo());
    m_panes->setRightContent(m_windowList->grid());
    m_panes->setTabBar(m_windowList->tabBar());
    m_panes->setStatusContent(m_statusStrip);
    connect(m_panes, &MainPanes::tabCloseClicked, m_windowList, &WindowList::closeCurrentWindow);
}

QWidget *frmMain::createPersonalPage()
{
    PersonalInfoGrid::Hooks hooks;
    hooks.page = [this] { return m_windows->currentPage(); };
    hooks.beepSilenced = [] { return UserSettings::current().flag(Settings::NoCopyBeep); };
    return new PersonalInfoGrid(UserPaths::userInfo(Session::current().userId), std::move(hooks));
}

QWidget *frmMain::createImagePage()
{
    m_imageSave = new ImageSavePanel;
    // Pictures that a drag only names come through the account's own web profile.
    m_imageSave->setFetch([this](const QUrl &address, const QString &folder,
                                 std::function<void(const QString &)> done) {
        DownloadQuietly(m_profile, address, folder, ImageDrop::FileNameForAddress(address), std::move(done));
    });
    return m_imageSave;
}

void frmMain::connectWindowEvents()
{
    connect(m_windows, &BrowserWindows::listChanged, this, &frmMain::loadCurrentChrome);
    connect(m_windows, &BrowserWindows::addressChanged, m_cboUrlHistory, &QComboBox::setEditText);
    connect(m_windows, &BrowserWindows::currentChanged, m_commands, &CommandRegistry::refresh);
    connect(m_windows, &BrowserWindows::historyStateChanged, m_commands, &CommandRegistry::refresh);
    connect(m_windows, &BrowserWindows::documentComplete, m_siteBook, &SiteBook::applyAutoInputOnLoad);
    connect(&UserSettings::current(), &UserSettings::changed, m_commands, &CommandRegistry::refresh);
}

// ---- start ----

void frmMain::StartMainWindow()
{
    openSiteStore();
    m_layout->ApplySavedGeometry();
    m_cboUrlHistory->LoadHistory();
    m_cboUrlHistory->SizeHistoryDropDown();
    m_siteBook->searchBox()->LoadHistory();
    m_siteBook->searchBox()->SizeHistoryDropDown();
    BuildToolbar();
    m_navigation->RestoreTextSizeMark();
    m_windows->start(Endpoints::startPage());
    m_siteBook->rebuild();
    LayOutMainWindow();
}

void frmMain::openSiteStore()
{
    const QString userId = Session::current().userId;
    m_store = SiteStore::Open(UserPaths::siteDatabase(userId), m_siteBookKey);
    if (!m_store)
        ui().messageBox(tr("サイトデータベースを開けませんでした。") + QStringLiteral("\r\n")
                            + UserPaths::siteDatabase(userId),
                        tr("Vendrasel"), UiServices::Icon::Critical);
}

// The toolbar follows the customisation once its window has closed; the address bar
// keeps its place at the end.
void frmMain::CustomizeToolbar()
{
    frmToolBarCustom customisation(UserSettings::current().path(), this);
    customisation.exec();
    BuildToolbar();
}

// Builds the toolbar from the user's button list; each button shows its command's state.
void frmMain::BuildToolbar()
{
    m_tobMenu->BuildToolbar(UserSettings::current().text(Settings::Toolbar));
    for (const QString &key : m_tobMenu->buttonKeys())
        m_commands->bind(m_tobMenu->button(key), key);
    if (m_panes->isVisible())
        LayOutMainWindow(); // the left pane's toggles show its page again
}

// ---- layout ----

void frmMain::LayOutMainWindow()
{
    m_layout->LayOutMainWindow();
    m_commands->refresh();
}

bool frmMain::RightAreaShown() const
{
    return m_panes->rightShown();
}

bool frmMain::CenterAreaTabShown() const
{
    return m_panes->tabStripShown();
}

// ---- the current window's chrome ----

void frmMain::loadCurrentChrome()
{
    const BrowserWindowState *state = m_windows->currentState();
    if (!state)
        return;
    m_cboUrlHistory->setEditText(state->WindowUrl);
    setWindowTitle(CaptionPrefix + state->WindowTitle);
    m_statusStrip->showSecureLock(state->SecureLock);
    m_tobMenu->BuildUpLevelMenu(m_cboUrlHistory->currentText());
    m_commands->refresh();
}

// Personal record 1 into the current page's forms; a missing alias table is told in the
// status strip.
void frmMain::fillPersonalForm()
{
    QPointer<frmMain> self(this);
    const QString status = FillPersonalFormOfUser(m_windows->currentPage());
    if (self && !status.isEmpty()) // the window may close while the page's forms are read
        m_statusStrip->showStatusText(status);
}

// ---- site book ----

void frmMain::ReloadSiteTree()
{
    if (!m_store)
        return;
    WaitCursor wait;
    m_siteBook->rebuild();
    UserSettings::current().setFlag(Settings::LeftArea, true);
    LayOutMainWindow();
}

QTreeWidget *frmMain::siteTree() const
{
    return m_siteBook->tree();
}

CurrentPage &frmMain::pages()
{
    return *m_windows;
}

void frmMain::showSiteInfoArea()
{
    if (UserSettings::current().flag(Settings::BottomArea))
        return;
    UserSettings::current().setFlag(Settings::BottomArea, true);
    LayOutMainWindow();
}

void frmMain::siteBookImported()
{
    UserSettings::current().setNumber(Settings::LeftPanel, MainPanes::TreePage);
    ReloadSiteTree();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    m_siteBook->siteInfo()->saveFocusedBox();
    m_windows->hideAll();
    m_layout->SaveMainWindowState();
    QFile::remove(UserPaths::linkList(Session::current().userId));
    m_store.reset();
    event->accept();
}
