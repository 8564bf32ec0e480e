#include "shell/windows/frmMain.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/usersettings.h"
#include "app/windows/commandregistry.h"
#include "app/windows/imagelist.h"
#include "app/windows/twips.h"
#include "personal/personalformfill.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/endpoints.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/mainmenus.h"
#include "shell/windows/mainexchange.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/navigationcommands.h"
#include "shell/windows/statusstrip.h"
#include "shell/windows/webprofile.h"
#include "shell/windows/windowlist.h"
#include "siteinfo/windows/sitebook.h"
#include "store/sitestore.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>

namespace {

const QString InitialCaption = QStringLiteral("Vendrasel\u3000ヴェンドラセル");
const QString CaptionPrefix = QStringLiteral("VendraSel - ");
const QString LeftMenuPrefix = QStringLiteral("tchkLeftMenu");
// The left pane's pages this window has; the others' toggles stay grey until they exist.
constexpr int SiteTreePanel = 2;
constexpr int PersonalPanel = 3;

QWidget *paneWith(const QString &name, QWidget *content)
{
    auto *pane = new QWidget;
    pane->setObjectName(name);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return pane;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InitialCaption);
    setWindowIcon(ImageList::icon(QStringLiteral("Site")));
    m_profile = CreateUserWebProfile(Session::current().userId, this);
    m_commands = new CommandRegistry(this);

    createCentre();
    m_navigation = new NavigationCommands(*m_windows, this);
    createToolbar();
    m_windowList = new WindowList(*m_windows, m_tobMenu->menu(QStringLiteral("tdwnWinList")), this);
    m_siteBook = new SiteBook(SiteBook::Mode::Main, *this, this);
    registerCommands();
    createMenus();

    m_fraLeftArea = createLeftPane();
    m_fraRightArea = createRightPane();
    m_fraBottomArea = createBottomPane();
    m_upperSplit = new QSplitter(Qt::Horizontal);
    m_upperSplit->addWidget(createCentreColumn());
    m_upperSplit->addWidget(m_fraRightArea);
    m_middleSplit = new QSplitter(Qt::Vertical);
    m_middleSplit->addWidget(m_upperSplit);
    m_middleSplit->addWidget(m_fraBottomArea);
    m_outerSplit = new QSplitter(Qt::Horizontal);
    m_outerSplit->addWidget(m_fraLeftArea);
    m_outerSplit->addWidget(m_middleSplit);
    for (QSplitter *split : {m_upperSplit, m_middleSplit, m_outerSplit}) {
        split->setHandleWidth(TwipsToPixels(50));
        split->setChildrenCollapsible(false);
    }
    m_upperSplit->setStretchFactor(0, 1);
    m_middleSplit->setStretchFactor(0, 1);
    m_outerSplit->setStretchFactor(1, 1);
    setCentralWidget(m_outerSplit);

    connectWindowEvents();
    StartMainWindow();
}

frmMain::~frmMain()
{
    m_windows->deleteWindows();
    delete m_profile;
}

// ---- parts ----

void frmMain::createCentre()
{
    m_fraCenterArea = new QStackedWidget;
    m_fraCenterArea->setObjectName(QStringLiteral("fraCenterArea"));
    auto *logo = new QLabel(QStringLiteral("Vendrasel"));
    logo->setObjectName(QStringLiteral("lblLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background: #808080; color: white; font-size: 28pt;"));
    m_fraCenterArea->addWidget(logo);
    m_windows = new BrowserWindows(m_profile, m_fraCenterArea, this);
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

// The pane toggles belong to the layout of this window; the page commands to their parts.
void frmMain::registerCommands()
{
    CommandRegistry &commands = *m_commands;
    UserSettings &settings = UserSettings::current();
    for (const int panel : {SiteTreePanel, PersonalPanel}) {
        const QString number = QString::number(panel);
        commands.addToggle(
            LeftMenuPrefix + number,
            [this, &settings, number](bool pressed) {
                settings.setFlag(Settings::LeftArea, pressed);
                settings.setText(Settings::LeftPanel, pressed ? number : QStringLiteral("0"));
                LayOutMainWindow();
            },
            [&settings, panel] { return settings.flag(Settings::LeftArea) && settings.number(Settings::LeftPanel) == panel; });
    }
    commands.addToggle(
        QStringLiteral("tchkSizeH"),
        [this, &settings](bool pressed) {
            settings.setFlag(Settings::BottomArea, pressed);
            LayOutMainWindow();
        },
        [&settings] { return settings.flag(Settings::BottomArea); });
    commands.add(QStringLiteral("tdwnWinList"), [this, &settings] {
        settings.setFlag(Settings::RightArea, !RightAreaShown());
        settings.setFlag(Settings::CenterAreaTab, !CenterAreaTabShown());
        LayOutMainWindow();
    });
    commands.add(QStringLiteral("tcmdBrowUserInfo"), [this] { fillPersonalForm(); });
    // Only keeps its pressed state, which the browser windows ask before a page opens one.
    commands.addToggle(QStringLiteral("tchkNewWin"), [](bool) {});
    m_navigation->RegisterCommands(commands, *m_tobMenu);
    m_windowList->registerCommands(commands);
    m_siteBook->registerCommands(commands);
}

void frmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_exchange = std::make_unique<MainExchangeHost>(*this);
    AddExchangeMenus(file, *m_exchange, this, ExchangeMenus::ImportAndExport);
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
    AddTextSizeMenu(view, *m_navigation);

    AddGoMenu(menuBar(), *m_commands);
    AddToolMenu(menuBar(), *m_commands);
    m_siteBook->addShortKeyMenu(menuBar(), *m_commands);
}

QWidget *frmMain::createLeftPane()
{
    QWidget *pane = paneWith(QStringLiteral("fraLeftArea"), m_siteBook->treeFrame());
    PersonalInfoGrid::Hooks hooks;
    hooks.page = [this] { return m_windows->currentPage(); };
    m_personalGrid = new PersonalInfoGrid(UserPaths::userInfo(Session::current().userId), hooks, pane);
    m_personalGrid->hide();
    pane->layout()->addWidget(m_personalGrid);
    return pane;
}

QWidget *frmMain::createRightPane()
{
    return paneWith(QStringLiteral("fraRightArea"), m_windowList->grid());
}

QWidget *frmMain::createBottomPane()
{
    return paneWith(QStringLiteral("fraBottomArea"), m_siteBook->siteInfo());
}

QWidget *frmMain::createCentreColumn()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("fraCenterColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_windowList->tabStrip());
    layout->addWidget(m_fraCenterArea, 1);
    layout->addWidget(m_statusStrip);
    return column;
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
    applySavedGeometry();
    m_cboUrlHistory->LoadHistory();
    m_cboUrlHistory->SizeHistoryDropDown();
    BuildToolbar();
    m_navigation->RestoreTextSizeMark();
    m_windows->start(Endpoints::startPage());
    m_siteBook->rebuild();
    arrangePanes();
}

void frmMain::openSiteStore()
{
    const QString userId = Session::current().userId;
    m_store = SiteStore::Open(UserPaths::siteDatabase(userId), userId);
    if (!m_store)
        ui().messageBox(tr("サイトデータベースを開けませんでした。") + QStringLiteral("\r\n")
                            + UserPaths::siteDatabase(userId),
                        tr("Vendrasel"), UiServices::Icon::Critical);
}

void frmMain::applySavedGeometry()
{
    const UserSettings &settings = UserSettings::current();
    resize(TwipsToPixels(settings.number(Settings::MainWidth)), TwipsToPixels(settings.number(Settings::MainHeight)));
    if (settings.number(Settings::MainWindowState) == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Builds the toolbar from the user's button list; each button shows its command's state.
void frmMain::BuildToolbar()
{
    m_tobMenu->BuildToolbar(UserSettings::current().text(Settings::Toolbar));
    for (const QString &key : m_tobMenu->buttonKeys())
        m_commands->bind(m_tobMenu->button(key), key);
}

// ---- layout ----

// Shows the panes the settings ask for, at their saved sizes.
void frmMain::arrangePanes()
{
    const UserSettings &settings = UserSettings::current();
    const int leftWidth = TwipsToPixels(settings.number(Settings::LeftAreaWidth));
    const int bottomHeight = TwipsToPixels(settings.number(Settings::BottomAreaHeight));
    const int rightWidth = TwipsToPixels(settings.number(Settings::RightAreaWidth));
    m_fraLeftArea->setVisible(settings.flag(Settings::LeftArea));
    m_fraBottomArea->setVisible(settings.flag(Settings::BottomArea));
    m_fraRightArea->setVisible(settings.flag(Settings::RightArea));
    m_windowList->tabStrip()->setVisible(settings.flag(Settings::CenterAreaTab));
    const bool personal = settings.number(Settings::LeftPanel) == PersonalPanel;
    m_siteBook->treeFrame()->setVisible(!personal);
    m_personalGrid->setVisible(personal);
    m_outerSplit->setSizes({leftWidth, qMax(1, width() - leftWidth)});
    m_middleSplit->setSizes({qMax(1, height() - bottomHeight), bottomHeight});
    m_upperSplit->setSizes({qMax(1, width() - leftWidth - rightWidth), rightWidth});
}

void frmMain::LayOutMainWindow()
{
    arrangePanes();
    m_commands->refresh();
}

bool frmMain::RightAreaShown() const
{
    return !m_fraRightArea->isHidden();
}

bool frmMain::CenterAreaTabShown() const
{
    return !m_windowList->tabStrip()->isHidden();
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
    const QString status = FillPersonalFormOfUser(m_windows->currentPage());
    if (!status.isEmpty())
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

void frmMain::closeEvent(QCloseEvent *event)
{
    m_siteBook->siteInfo()->saveFocusedBox();
    m_windows->hideAll();
    QFile::remove(UserPaths::linkList(Session::current().userId));
    m_store.reset();
    event->accept();
}
