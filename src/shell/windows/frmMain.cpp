#include "shell/windows/frmMain.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/usersettings.h"
#include "app/windows/imagelist.h"
#include "app/windows/startup.h"
#include "app/windows/twips.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/endpoints.h"
#include "shell/windows/addressbar.h"
#include "shell/imagedrop.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/imagesavepanel.h"
#include "shell/windows/mainpanes.h"
#include "shell/windows/mainwindowlayout.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/mainexchange.h"
#include "shell/windows/mainmenus.h"
#include "shell/windows/navigationcommands.h"
#include "shell/windows/toolbardispatch.h"
#include "shell/windows/webprofile.h"
#include "personal/windows/personalinfogrid.h"
#include "siteinfo/autoinput.h"
#include "siteinfo/windows/shortkeymenu.h"
#include "store/sitestore.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>

namespace {

const QString InitialCaption = QStringLiteral("Vendrasel\u3000ヴェンドラセル");
const QString CaptionPrefix = QStringLiteral("VendraSel - ");
const QString TabKeyPrefix = QStringLiteral("tabWinList_C");
const QString MenuKeyPrefix = QStringLiteral("tdwnWinList_C");

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InitialCaption);
    setWindowIcon(ImageList::icon(QStringLiteral("Site")));
    m_profile = CreateUserWebProfile(Session::current().userId, this);

    m_panes = new MainPanes(this);
    setCentralWidget(m_panes);
    createToolbar();
    m_layout = new MainWindowLayout(*this, *m_panes, *m_tobMenu, UserSettings::current());
    createMenus();
    m_panes->setLeftPage(MainPanes::TreePage, createTreePage());
    m_panes->setLeftPage(MainPanes::PersonalPage, createPersonalPage());
    m_panes->setLeftPage(MainPanes::ImagePage, createImagePage());
    m_panes->setRightContent(createWindowList());
    createTreeEditor();
    createSiteInfoArea();
    createCentre();

    StartMainWindow();
}

frmMain::~frmMain()
{
    // Pages must go before the profile they were made with, closed ones included.
    m_webMain.clear();
    qDeleteAll(findChildren<BrowserWindow *>());
    delete m_profile;
}

void frmMain::createSiteInfoArea()
{
    m_siteInfo = new SiteInfoPanel(SiteInfoPanel::Mode::Main, *this);
    m_panes->setBottomContent(m_siteInfo);
    connect(m_treList, &QTreeWidget::itemClicked, m_siteInfo, [this](QTreeWidgetItem *node) {
        m_siteInfo->NodeClick(NodeKeyOf(node), node->text(0));
    });
    connect(m_treeEditor, &SiteTreeEditor::openSiteRequested, m_siteInfo, &SiteInfoPanel::OpenSiteFromTree);
    connect(m_treeEditor, &SiteTreeEditor::openInfoOnlyRequested, m_siteInfo, &SiteInfoPanel::OpenInfoOnly);
    m_siteInfo->setApplyAutoInput([this] { ApplyAutoInput(); });
    AddShortKeyMenu(menuBar(), *m_siteInfo, [this] { return currentPage(); }, [this] { ApplyAutoInput(); });
}

void frmMain::ApplyAutoInput()
{
    if (BrowserPage *page = currentPage())
        ::ApplyAutoInput(page, m_siteInfo->autoInputPattern(), m_siteInfo->loginValues());
}

void frmMain::createTreeEditor()
{
    m_treeEditor = new SiteTreeEditor(m_treList, SiteTreeEditor::Mode::Main, *this, this);
}

void frmMain::StartMainWindow()
{
    m_tabClickEnabled = true;
    const QString userId = Session::current().userId;
    m_store = SiteStore::Open(UserPaths::siteDatabase(userId), userId);
    if (!m_store)
        ui().messageBox(tr("サイトデータベースを開けませんでした。") + QStringLiteral("\r\n")
                            + UserPaths::siteDatabase(userId),
                        tr("Vendrasel"), UiServices::Icon::Critical);
    m_layout->ApplySavedGeometry();
    m_cboUrlHistory->LoadHistory();
    m_cboUrlHistory->SizeHistoryDropDown();
    while (m_tabMenu->count() > 0)
        m_tabMenu->removeTab(0);
    BuildToolbar();
    m_navigation->RestoreTextSizeMark();

    m_windows = BrowserWindowSet();
    m_webMain[0] = createBrowserWindow(0);
    m_spareVisible = false;

    m_currentWindow = NewBrowserWindow();
    m_windows.clearActivationOrder();
    browserWindow(m_currentWindow)->Navigate2(Endpoints::startPage());

    m_treeEditor->rebuild(QString());
    LayOutMainWindow();
}

void frmMain::LayOutMainWindow()
{
    m_layout->LayOutMainWindow();
}

bool frmMain::RightAreaShown() const
{
    return m_panes->rightShown();
}

bool frmMain::CenterAreaTabShown() const
{
    return m_panes->tabStripShown();
}

void frmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_exchange = std::make_unique<MainExchangeHost>(*this);
    AddExchangeMenus(file, *m_exchange, this, ExchangeMenus::ImportAndExport);
    file->addSeparator();
    AddPrintEntries(file, *m_navigation);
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
    QAction *simple = view->addAction(tr("シンプルモードに切り換える(&C)"), this, [this] {
        // The simple window opens first, so that the program does not end in between.
        openUserWindow(1);
        this->close();
    });
    simple->setObjectName(QStringLiteral("mnuSimpleMode"));

    AddGoMenu(menuBar(), *m_navigation, *m_toolbarDispatch);
    AddToolMenu(menuBar(), *m_navigation);
}

void frmMain::createToolbar()
{
    m_navigation = new NavigationCommands(*this);
    m_cboUrlHistory = new AddressBar(*m_navigation, UserPaths::urlHistory(Session::current().userId));
    m_tobMenu = new MainToolbar(m_cboUrlHistory, this);
    addToolBar(m_tobMenu);
    addToolBarBreak();
    addToolBar(m_tobMenu->addressRow());
    m_toolbarDispatch = new ToolbarDispatch(*this, *m_tobMenu, *m_navigation);
}

// Builds the toolbar from the user's button list and puts back the pressed state of
// the pane toggles.
void frmMain::BuildToolbar()
{
    m_tobMenu->BuildToolbar(UserSettings::current().text(Settings::Toolbar));
    if (QAction *sizeH = m_tobMenu->button(QStringLiteral("tchkSizeH")))
        sizeH->setChecked(UserSettings::current().flag(Settings::BottomArea));
    setIDPassEnabled(!m_siteInfo->autoInputPattern().trimmed().isEmpty());
    for (const char *key : {"tdwnBrowBack", "tdwnBrowNext"})
        if (QAction *button = m_tobMenu->button(QLatin1String(key)))
            button->setEnabled(false); // until a window reports its history
    for (const QString &key : ToolbarDispatch::KeysWithoutCommand())
        if (QAction *button = m_tobMenu->button(key))
            button->setEnabled(false);
    if (m_layout && m_panes->isVisible())
        LayOutMainWindow(); // the left pane's toggles show its page again
}

QWidget *frmMain::createTreePage()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraSiteTree"));
    m_treList = new QTreeWidget(frame);
    m_treList->setObjectName(QStringLiteral("treList"));
    m_treList->setHeaderHidden(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_treList);
    return frame;
}

QWidget *frmMain::createPersonalPage()
{
    PersonalInfoGrid::Hooks hooks;
    hooks.page = [this] { return currentPage(); };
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

QWidget *frmMain::createWindowList()
{
    m_msgWindowList = new QTableWidget(0, 3);
    m_msgWindowList->setObjectName(QStringLiteral("msgWindowList"));
    m_msgWindowList->horizontalHeader()->hide();
    m_msgWindowList->verticalHeader()->hide();
    m_msgWindowList->verticalHeader()->setDefaultSectionSize(TwipsToPixels(300));
    m_msgWindowList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_msgWindowList->setSelectionMode(QAbstractItemView::NoSelection);
    m_msgWindowList->setShowGrid(false);
    m_msgWindowList->setColumnHidden(2, true);
    m_msgWindowList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_msgWindowList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_msgWindowList->setColumnWidth(1, TwipsToPixels(300));
    m_msgWindowList->setMouseTracking(true);
    connect(m_msgWindowList, &QTableWidget::cellPressed, this, &frmMain::onWindowListPressed);
    return m_msgWindowList;
}

// The tab strip, the browser windows' area and the status strip under it.
void frmMain::createCentre()
{
    m_tabMenu = new QTabBar;
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    m_tabMenu->setExpanding(false);
    m_tabMenu->setUsesScrollButtons(true);
    m_tabMenu->setElideMode(Qt::ElideRight);
    m_tabMenu->setDrawBase(false);
    m_tabMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tabMenu, &QTabBar::currentChanged, this, &frmMain::onTabChanged);
    connect(m_tabMenu, &QWidget::customContextMenuRequested, this, &frmMain::onTabContextMenu);
    m_panes->setTabBar(m_tabMenu);
    connect(m_panes, &MainPanes::tabCloseClicked, this, [this] {
        if (m_currentWindow > 0)
            CloseBrowserWindow(m_currentWindow);
    });

    m_fraCenterArea = m_panes->centreArea();

    auto *statusStrip = new QWidget;
    m_imgSecurlockIcon = new QLabel;
    m_imgSecurlockIcon->setObjectName(QStringLiteral("imgSecurlockIcon"));
    m_imgSecurlockIcon->setPixmap(ImageList::icon(QStringLiteral("lock")).pixmap(16, 16));
    m_imgSecurlockIcon->setToolTip(tr("保護された通信"));
    m_imgSecurlockIcon->hide();
    m_prgWebLoading = new QProgressBar;
    m_prgWebLoading->setObjectName(QStringLiteral("prgWebLoading"));
    m_prgWebLoading->setTextVisible(false);
    m_prgWebLoading->setMaximumWidth(TwipsToPixels(1500));
    m_prgWebLoading->setMaximumHeight(TwipsToPixels(200));
    m_txtWebStatus = new QLineEdit;
    m_txtWebStatus->setObjectName(QStringLiteral("txtWebStatus"));
    m_txtWebStatus->setReadOnly(true);
    m_txtWebStatus->setFrame(false);
    auto *statusLayout = new QHBoxLayout(statusStrip);
    statusLayout->setContentsMargins(2, 0, 2, 0);
    statusLayout->addWidget(m_imgSecurlockIcon);
    statusLayout->addWidget(m_prgWebLoading);
    statusLayout->addWidget(m_txtWebStatus, 1);
    m_panes->setStatusContent(statusStrip);
}

// ---- browser windows ----

BrowserWindow *frmMain::createBrowserWindow(int index)
{
    auto *window = new BrowserWindow(index, m_profile, this);
    window->hide(); // until it joins the centre area
    window->setNewWindowHandler([this](BrowserWindow *) { return openPopupWindow(); });
    connectBrowserEvents(window);
    return window;
}

void frmMain::connectBrowserEvents(BrowserWindow *window)
{
    connect(window, &BrowserWindow::StatusTextChange, this, &frmMain::onStatusTextChange);
    connect(window, &BrowserWindow::ProgressChange, this, &frmMain::onProgressChange);
    connect(window, &BrowserWindow::CommandStateChange, this, &frmMain::onCommandStateChange);
    connect(window, &BrowserWindow::TitleChange, this, &frmMain::onTitleChange);
    connect(window, &BrowserWindow::SetSecureLockIcon, this, &frmMain::onSecureLockIcon);
    connect(window, &BrowserWindow::BeforeNavigate2, this, &frmMain::onBeforeNavigate);
    connect(window, &BrowserWindow::DocumentComplete, this, &frmMain::onDocumentComplete);
    connect(window, &BrowserWindow::WindowClosing, this, &frmMain::CloseBrowserWindow,
            Qt::QueuedConnection); // never destroy a page inside its own signal
}

int frmMain::NewBrowserWindow()
{
    const int index = m_windows.nextFreeIndex();
    m_windows.load(index);
    BrowserWindow *window = createBrowserWindow(index);
    m_webMain[index] = window;
    m_fraCenterArea->addWidget(window);
    m_fraCenterArea->setCurrentWidget(window);
    return index;
}

bool frmMain::BrowserWindowExists(int index) const
{
    const auto it = m_webMain.find(index);
    return it != m_webMain.end() && !it->second.isNull();
}

BrowserWindow *frmMain::browserWindow(int index) const
{
    const auto it = m_webMain.find(index);
    return it == m_webMain.end() ? nullptr : it->second.data();
}

BrowserPage *frmMain::currentPage() const
{
    BrowserWindow *window = browserWindow(m_currentWindow);
    return window ? window->browserPage() : nullptr;
}

int frmMain::CountBrowserWindows() const
{
    return m_windows.count();
}

void frmMain::bringToFront(int index)
{
    BrowserWindow *window = browserWindow(index);
    if (!window)
        return;
    if (index == 0 && m_fraCenterArea->indexOf(window) < 0) {
        m_fraCenterArea->addWidget(window);
        m_spareVisible = true;
    }
    m_fraCenterArea->setCurrentWidget(window);
}

void frmMain::focusCurrentWindow()
{
    m_txtWebStatus->setFocus();
    if (BrowserWindow *window = browserWindow(m_currentWindow))
        window->setFocus();
}

void frmMain::CloseBrowserWindow(int index)
{
    if (index != 0 && BrowserWindowExists(index)) {
        BrowserWindow *window = browserWindow(index);
        m_fraCenterArea->removeWidget(window);
        window->hide();
        window->deleteLater();
        m_webMain.erase(index);
        m_windows.unload(index);
    }
    if (index == 0) {
        if (BrowserWindow *spare = browserWindow(0)) {
            spare->Navigate2(QStringLiteral("about:blank"));
            WaitWithEvents(500);
            m_fraCenterArea->removeWidget(spare);
            spare->hide();
        }
        m_spareVisible = false;
    }
    if (m_windows.count() == 0) {
        if (!m_spareVisible) {
            m_currentWindow = -1;
            m_fraCenterArea->setCurrentIndex(0);
            RefreshWindowList();
            return;
        }
        m_currentWindow = 0;
        bringToFront(0);
    } else {
        m_currentWindow = m_windows.mostRecentlyActivated();
        bringToFront(m_currentWindow);
    }
    focusCurrentWindow();
    RefreshWindowList();
}

void frmMain::ShowSpareWindow()
{
    bringToFront(0);
    m_currentWindow = 0;
}

void frmMain::ActivateWindow(int index)
{
    if (!BrowserWindowExists(index))
        return;
    bringToFront(index);
    m_currentWindow = index;
    RefreshWindowList();
}

void frmMain::OpenAddress(const QString &address, bool newWindow)
{
    if (newWindow || m_currentWindow == -1)
        m_currentWindow = NewBrowserWindow();
    if (BrowserWindow *window = browserWindow(m_currentWindow))
        window->Navigate2(address);
}

BrowserWindow *frmMain::openPopupWindow()
{
    QAction *ask = m_tobMenu->button(QStringLiteral("tchkNewWin"));
    if (ask && ask->isChecked()) {
        const auto answer = ui().messageBox(
            tr("新しいウィンドウが開かれようとしています。") + QStringLiteral("\r\n") + tr("ページを開きますか？"),
            tr("新しいウィンドウ"), UiServices::Icon::Warning, UiServices::Buttons::OkCancel);
        if (answer != UiServices::Answer::Ok)
            return nullptr;
    }
    m_currentWindow = NewBrowserWindow();
    return browserWindow(m_currentWindow);
}

// ---- window list, tabs and menu ----

QString frmMain::windowText(int index) const
{
    BrowserWindow *window = browserWindow(index);
    if (!window)
        return QString();
    const QString title = window->title().trimmed();
    return title.isEmpty() ? window->LocationURL() : window->title();
}

void frmMain::RefreshWindowList()
{
    m_msgWindowList->hide();
    m_windows.refreshRows();
    fillWindowList();
    fillTabsAndMenu();
    fitTabs();
    m_msgWindowList->show();
    loadCurrentChrome();
    m_windows.refreshActivationOrder(m_currentWindow);
    if (m_currentWindow >= 0)
        focusCurrentWindow();
}

void frmMain::fillWindowList()
{
    const QList<int> &rows = m_windows.rows();
    m_msgWindowList->clearContents();
    m_msgWindowList->setRowCount(int(rows.size()));
    const QIcon close = ImageList::icon(QStringLiteral("CloseBtn"));
    const QColor buttonFace = palette().color(QPalette::Button);
    for (int row = 0; row < rows.size(); ++row) {
        const int index = rows[row];
        auto *text = new QTableWidgetItem(windowText(index));
        text->setToolTip(text->text());
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setBackground(index == m_currentWindow ? QColor(255, 255, 0) : buttonFace);
        auto *closeCell = new QTableWidgetItem(close, QString());
        closeCell->setToolTip(tr("閉じる"));
        closeCell->setTextAlignment(Qt::AlignCenter);
        m_msgWindowList->setItem(row, 0, text);
        m_msgWindowList->setItem(row, 1, closeCell);
        m_msgWindowList->setItem(row, 2, new QTableWidgetItem(QString::number(index)));
    }
}

void frmMain::fillTabsAndMenu()
{
    QMenu *winListMenu = m_tobMenu->menu(QStringLiteral("tdwnWinList"));
    winListMenu->clear();
    m_tabClickEnabled = false;
    while (m_tabMenu->count() > 0)
        m_tabMenu->removeTab(0);
    for (int index : m_windows.rows()) {
        const QString text = windowText(index);
        // Menus and tabs read "&" as a shortcut marker; page titles mean it literally.
        QString label = text;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *entry = winListMenu->addAction(label);
        entry->setObjectName(MenuKeyPrefix + QString::number(index));
        entry->setEnabled(index != m_currentWindow);
        const int tab = m_tabMenu->addTab(label);
        m_tabMenu->setTabData(tab, TabKeyPrefix + QString::number(index));
        m_tabMenu->setTabToolTip(tab, text);
        if (index == m_currentWindow)
            m_tabMenu->setCurrentIndex(tab);
    }
    m_tabClickEnabled = true;
}

void frmMain::fitTabs()
{
    if (!m_panes->tabStripShown() || !UserSettings::current().flag(Settings::CenterAreaTab))
        return;
    const int width = FitTabWidth(PixelsToTwips(m_tabMenu->width()), m_tabMenu->count());
    if (width > 0)
        m_tabMenu->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(TwipsToPixels(width)));
}

void frmMain::loadCurrentChrome()
{
    if (m_currentWindow < 0)
        return;
    const BrowserWindowState &state = m_windows.state(m_currentWindow);
    m_cboUrlHistory->setEditText(state.WindowUrl);
    if (QAction *next = m_tobMenu->button(QStringLiteral("tdwnBrowNext")))
        next->setEnabled(state.CanGoForward);
    if (QAction *back = m_tobMenu->button(QStringLiteral("tdwnBrowBack")))
        back->setEnabled(state.CanGoBack);
    setWindowTitle(CaptionPrefix + state.WindowTitle);
    m_imgSecurlockIcon->setVisible(state.SecureLock);
    m_tobMenu->BuildUpLevelMenu(m_cboUrlHistory->currentText());
}

// ---- events of the browser windows ----

void frmMain::onStatusTextChange(int index, const QString &text)
{
    if (index == m_currentWindow)
        m_txtWebStatus->setText(text);
}

void frmMain::onProgressChange(int index, int progress, int maximum)
{
    if (index != m_currentWindow || maximum <= 0)
        return;
    m_prgWebLoading->setMaximum(maximum);
    m_prgWebLoading->setValue(qBound(0, progress, maximum));
}

void frmMain::onCommandStateChange(int index, int command, bool enable)
{
    const QString key = command == 1 ? QStringLiteral("tdwnBrowNext") : QStringLiteral("tdwnBrowBack");
    if (command == 1)
        m_windows.state(index).CanGoForward = enable;
    else if (command == 2)
        m_windows.state(index).CanGoBack = enable;
    else
        return;
    if (index != m_currentWindow)
        return;
    if (QAction *button = m_tobMenu->button(key))
        button->setEnabled(enable);
}

void frmMain::onTitleChange(int index, const QString &text)
{
    if (index == m_currentWindow)
        m_windows.state(index).WindowTitle = text;
}

void frmMain::onSecureLockIcon(int index, int level)
{
    m_windows.state(index).SecureLock = level == 6;
    if (index == m_currentWindow)
        m_imgSecurlockIcon->setVisible(level == 6);
}

void frmMain::onBeforeNavigate(int index, const QString &url)
{
    // Only the current window speaks for the address bar.
    if (index == m_currentWindow)
        m_cboUrlHistory->setEditText(url);
}

void frmMain::onDocumentComplete(int index, const QString &url)
{
    if (index == 0 || !BrowserWindowExists(index))
        return;
    if (index == m_currentWindow)
        m_cboUrlHistory->setEditText(url);
    m_windows.state(index).WindowUrl = browserWindow(index)->LocationURL();
    RefreshWindowList();
    const BrowserWindow *current = browserWindow(m_currentWindow);
    if (ShouldApplyAutoInputOnLoad(m_siteInfo->autoInputPattern(), current ? current->LocationURL() : QString(),
                                   m_siteInfo->url()))
        ApplyAutoInput();
    focusCurrentWindow();
}

void frmMain::onTabChanged(int tab)
{
    if (!m_tabClickEnabled || tab < 0)
        return;
    const QString key = m_tabMenu->tabData(tab).toString();
    if (key.startsWith(TabKeyPrefix))
        ActivateWindow(key.mid(TabKeyPrefix.size()).toInt());
}

void frmMain::onTabContextMenu(const QPoint &pos)
{
    const int tab = m_tabMenu->tabAt(pos);
    if (tab >= 0)
        m_tabMenu->setCurrentIndex(tab);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuRC_Tab"));
    QAction *close = menu.addAction(tr("閉じる(&C)"));
    if (menu.exec(m_tabMenu->mapToGlobal(pos)) == close && m_currentWindow > 0)
        CloseBrowserWindow(m_currentWindow);
}

void frmMain::onWindowListPressed(int row, int column)
{
    const QTableWidgetItem *indexCell = m_msgWindowList->item(row, 2);
    bool numeric = false;
    const int index = indexCell ? indexCell->text().toInt(&numeric) : 0;
    if (!numeric)
        return;
    if (column == 0) {
        ActivateWindow(index);
        if (BrowserWindow *window = browserWindow(index))
            window->setFocus();
        else
            CloseBrowserWindow(index);
    } else if (column == 1) {
        CloseBrowserWindow(index);
    }
}

// ---- site tree and closing ----

void frmMain::ReloadSiteTree()
{
    if (!m_store)
        return;
    WaitCursor wait;
    m_treeEditor->rebuild(QString());
    UserSettings::current().setFlag(Settings::LeftArea, true);
    LayOutMainWindow();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitTabs();
}

// ---- the site information panel's and the tree editor's host ----

void frmMain::setIDPassEnabled(bool enabled)
{
    if (QAction *idPass = m_tobMenu->button(QStringLiteral("tcmdIDPass")))
        idPass->setEnabled(enabled);
}

void frmMain::openNewWindow()
{
    m_currentWindow = NewBrowserWindow();
}

QString frmMain::dataServerAddress()
{
    return QStringLiteral(VENDRASEL_DATA_SERVER);
}

void frmMain::showSiteInfoArea()
{
    QAction *sizeH = m_tobMenu->button(QStringLiteral("tchkSizeH"));
    const bool pressed = sizeH ? sizeH->isChecked() : UserSettings::current().flag(Settings::BottomArea);
    if (pressed)
        return;
    if (sizeH)
        sizeH->setChecked(true);
    UserSettings::current().setFlag(Settings::BottomArea, true);
    LayOutMainWindow();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    m_siteInfo->saveFocusedBox();
    for (auto &[index, window] : m_webMain)
        if (window)
            window->hide();
    m_layout->SaveMainWindowState();
    QFile::remove(UserPaths::linkList(Session::current().userId));
    m_store.reset();
    event->accept();
}
