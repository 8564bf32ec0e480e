#include "simple/windows/frmSimple.h"

#include "app/usersettings.h"
#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/windows/imagelist.h"
#include "app/windows/twips.h"
#include "personal/personalformfill.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/windows/imagesavepanel.h"
#include "shell/endpoints.h"
#include "siteinfo/framedocuments.h"
#include "simple/devtoolspage.h"
#include "simple/outsidebrowser.h"
#include "simple/servedbrowsertracker.h"
#include "simple/sitelookup.h"
#include "store/sitestore.h"
#include "tree/nodekey.h"
#include "tree/windows/modTreeList.h"

#include <QCloseEvent>
#include <QDialog>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>

namespace {
const QString Title = QStringLiteral("Simple Vendrasel");
const QStringList LeftMenuKeys = {QStringLiteral("tchkLeftMenu2"), QStringLiteral("tchkLeftMenu1"),
                                  QStringLiteral("tchkLeftMenu5"), QStringLiteral("tchkLeftMenu3"),
                                  QStringLiteral("tchkLeftMenu4")};
}

frmSimple::frmSimple(const QByteArray &siteBookKey, QWidget *parent)
    : frmSimple(siteBookKey, AccountBrowserOptions(UserPaths::userFolder(Session::current().userId)), parent)
{
}

frmSimple::frmSimple(const QByteArray &siteBookKey, const ChromiumOptions &browserOptions, QWidget *parent)
    : QMainWindow(parent), m_siteBookKey(siteBookKey)
{
    setObjectName(QStringLiteral("frmSimple"));
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    LoadSimpleWindow(browserOptions);
}

frmSimple::~frmSimple() = default;

void frmSimple::LoadSimpleWindow(const ChromiumOptions &browserOptions)
{
    const QString userId = Session::current().userId;
    m_settingsPath = Session::current().settingsPath;
    m_store = SiteStore::Open(UserPaths::siteDatabase(userId), m_siteBookKey);
    if (!m_store)
        ui().messageBox(QStringLiteral("サイトデータベースを開けませんでした。\r\n") + UserPaths::siteDatabase(userId),
                        Title, UiServices::Icon::Critical);
    createMenus();
    createToolbars();
    createPanels();

    const bool onTop = ReadStaysOnTop(m_settingsPath);
    button(QStringLiteral("tchkTOP"))->setChecked(onTop);
    setStaysOnTop(onTop);

    m_siteBook->rebuild();
    const SimpleGeometry geometry = StartGeometry(m_settingsPath);
    button(QStringLiteral("tchkLS"))->setChecked(geometry.shrunk);
    applyGeometry(geometry);
    LayOutSimpleWindow();

    const QString home = OutsideBrowserAddress(Endpoints::startPage(), browserOptions.profileFolder);
    m_outside = new OutsideBrowser(browserOptions, home, this);
    connect(&m_outside->tracker(), &ServedBrowserTracker::lookupAvailable, this, &frmSimple::setLookupImage);
    connect(m_outside, &OutsideBrowser::failed, this,
            [this](const QString &message) { ui().messageBox(message, Title, UiServices::Icon::Warning); });
    m_timManag.setObjectName(QStringLiteral("timManag"));
    m_timManag.setInterval(100);
    connect(&m_timManag, &QTimer::timeout, this, &frmSimple::TrackServedBrowser);
    m_timManag.start();
    // The window shows first; the browser follows.
    QTimer::singleShot(0, m_outside, &OutsideBrowser::start);
}

void frmSimple::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    AddExchangeMenus(file, *this, this, ExchangeMenus::ImportOnly);
    QMenu *view = menuBar()->addMenu(QStringLiteral("表示"));
    view->menuAction()->setObjectName(QStringLiteral("mnuView"));
    QAction *browserMode = view->addAction(QStringLiteral("ブラウザモードに切り換える"));
    browserMode->setObjectName(QStringLiteral("mnuBrowserMode"));
    connect(browserMode, &QAction::triggered, this, &frmSimple::SwitchToBrowserMode);
}

QAction *frmSimple::addButton(QToolBar *bar, const QString &key, const QString &image, const QString &tooltip,
                              bool checkable)
{
    QAction *action = bar->addAction(ImageList::icon(image), tooltip);
    action->setObjectName(key);
    action->setToolTip(tooltip);
    action->setCheckable(checkable);
    action->setProperty("imageKey", image);
    connect(action, &QAction::triggered, this, [this, key](bool pressed) { onButtonClick(key, pressed); });
    return action;
}

void frmSimple::createToolbars()
{
    m_tobMenu0 = addToolBar(QStringLiteral("tobMenu(0)"));
    m_tobMenu0->setObjectName(QStringLiteral("tobMenu(0)"));
    addButton(m_tobMenu0, QStringLiteral("tchkTOP"), QStringLiteral("winTop"), QStringLiteral("最前面に表示"), true);
    addButton(m_tobMenu0, QStringLiteral("tchkLS"), QStringLiteral("winLS"), QStringLiteral("小さくする"), true);
    m_tobMenu0->addSeparator();
    addButton(m_tobMenu0, QStringLiteral("tcmdBrowHome"), QStringLiteral("home2"), QStringLiteral("Vendraselを開く"),
              false);
    m_tobMenu0->addSeparator();
    addButton(m_tobMenu0, QStringLiteral("tcmdIDPass"), QStringLiteral("tobIDPass"),
              QStringLiteral("ID・パスワードの自動入力"), false)
        ->setEnabled(false);
    addButton(m_tobMenu0, QStringLiteral("tcmdSerchIDPass"), QStringLiteral("dbSerch"),
              QStringLiteral("開いているIEの情報を探す"), false);
    addButton(m_tobMenu0, QStringLiteral("tcmdBrowUserInfo"), QStringLiteral("tobUserInfo"),
              QStringLiteral("個人情報の自動入力"), false);

    addToolBarBreak();
    m_tobMenu1 = addToolBar(QStringLiteral("tobMenu(1)"));
    m_tobMenu1->setObjectName(QStringLiteral("tobMenu(1)"));
    addButton(m_tobMenu1, QStringLiteral("tchkLeftMenu2"), QStringLiteral("FOpen"), QStringLiteral("お気に入り"), true);
    addButton(m_tobMenu1, QStringLiteral("tchkLeftMenu1"), QStringLiteral("Site"), QStringLiteral("サイト情報"), true);
    addButton(m_tobMenu1, QStringLiteral("tchkLeftMenu5"), QStringLiteral("folsite"),
              QStringLiteral("お気に入り・サイト情報"), true);
    addButton(m_tobMenu1, QStringLiteral("tchkLeftMenu3"), QStringLiteral("info"), QStringLiteral("ユーザー情報"), true);
    addButton(m_tobMenu1, QStringLiteral("tchkLeftMenu4"), QStringLiteral("picsave"), QStringLiteral("画像保存"), true);
    m_tobMenu1->addSeparator();
    for (QToolBar *bar : {m_tobMenu0, m_tobMenu1}) {
        bar->setMovable(false);
        bar->setFloatable(false);
    }
}

void frmSimple::createPanels()
{
    m_panels = new QWidget(this);
    m_panels->setObjectName(QStringLiteral("fraPanels"));
    m_panels->installEventFilter(this);
    setCentralWidget(m_panels);

    m_siteBook = new SiteBook(SiteBook::Mode::Simple, *this, this);
    m_siteBook->treeFrame()->setParent(m_panels);
    m_treList = m_siteBook->tree();
    m_treList->setToolTip(QStringLiteral("サイトを開く時は、右クリック"));
    m_siteInfo = m_siteBook->siteInfo();
    m_siteInfo->setParent(m_panels);
    connect(m_siteInfo, &SiteInfoPanel::lookupRequested, this, &frmSimple::LookUpServedSite);
    connect(m_siteInfo, &SiteInfoPanel::autoInputReadyChanged, this, &frmSimple::setIDPassEnabled);

    PersonalInfoGrid::Hooks hooks;
    hooks.page = [this]() -> BrowserPage * { return servedPage(); };
    // The served page gets the value without a Tab after it.
    hooks.paste = [](BrowserPage *page, const QString &text) { page->paste(text); };
    hooks.beepSilenced = [] { return UserSettings::current().flag(Settings::NoCopyBeep); };
    hooks.runModal = [this](QDialog &dialog) {
        leaveTopForDialog(true);
        dialog.exec();
        leaveTopForDialog(false);
    };
    m_userInfo = new PersonalInfoGrid(UserPaths::userInfo(Session::current().userId), hooks, m_panels);
    m_userInfo->setObjectName(QStringLiteral("fraUserInfo"));
    m_picEdit = new ImageSavePanel(m_panels);
    m_picEdit->setObjectName(QStringLiteral("fraPicEdit"));
}

QAction *frmSimple::button(const QString &key) const
{
    return findChild<QAction *>(key);
}

// ---- layout and window state ----

bool frmSimple::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panels && event->type() == QEvent::Resize && isVisible())
        LayOutSimpleWindow();
    return QMainWindow::eventFilter(watched, event);
}

void frmSimple::LayOutSimpleWindow()
{
    for (const QString &key : LeftMenuKeys)
        button(key)->setChecked(false);
    showPanelState(ReadPanelState(m_settingsPath));
}

void frmSimple::showPanelState(SimplePanelState state)
{
    QWidget *tree = m_siteBook->treeFrame();
    const int width = m_panels->width();
    const int height = m_panels->height();
    m_userInfo->setVisible(state == SimplePanelState::PersonalInfo);
    m_picEdit->setVisible(state == SimplePanelState::ImageSave);
    switch (state) {
    case SimplePanelState::PersonalInfo:
    case SimplePanelState::ImageSave: {
        tree->hide();
        m_siteInfo->hide();
        const bool personal = state == SimplePanelState::PersonalInfo;
        (personal ? static_cast<QWidget *>(m_userInfo) : m_picEdit)->setGeometry(0, 0, width, height);
        button(personal ? QStringLiteral("tchkLeftMenu3") : QStringLiteral("tchkLeftMenu4"))->setChecked(true);
        return;
    }
    case SimplePanelState::SiteInfo:
        tree->hide();
        m_siteInfo->setGeometry(0, 0, width, height);
        m_siteInfo->show();
        button(QStringLiteral("tchkLeftMenu1"))->setChecked(true);
        break;
    case SimplePanelState::TreeAndSiteInfo: {
        const int treeWidth = qRound(width * 0.4);
        tree->setGeometry(0, 0, treeWidth, height);
        tree->show();
        m_siteInfo->setGeometry(treeWidth, 0, width - treeWidth, height);
        m_siteInfo->show();
        button(QStringLiteral("tchkLeftMenu5"))->setChecked(true);
        break;
    }
    default: // the tree alone
        m_siteInfo->hide();
        tree->setGeometry(0, 0, width, height);
        tree->show();
        button(QStringLiteral("tchkLeftMenu2"))->setChecked(true);
        return;
    }
    // The URL box takes the focus, unless the user is working in the panel already.
    if (!m_siteInfo->isAncestorOf(QApplication::focusWidget()))
        m_siteInfo->focusUrl();
}

SimpleGeometry frmSimple::currentGeometry() const
{
    SimpleGeometry geometry;
    geometry.width = PixelsToTwips(width());
    geometry.height = PixelsToTwips(height());
    geometry.left = PixelsToTwips(pos().x());
    geometry.top = PixelsToTwips(pos().y());
    geometry.state = isMinimized()   ? SimpleWindowState::Minimised
                     : isMaximized() ? SimpleWindowState::Maximised
                                     : SimpleWindowState::Normal;
    return geometry;
}

void frmSimple::applyGeometry(const SimpleGeometry &geometry)
{
    m_tobMenu1->setVisible(!geometry.shrunk);
    m_panels->setVisible(!geometry.shrunk);
    if (geometry.shrunk) {
        setWindowState(Qt::WindowNoState);
        // Only the menu and the first toolbar row remain.
        resize(TwipsToPixels(geometry.width), menuBar()->sizeHint().height() + m_tobMenu0->sizeHint().height());
    } else {
        resize(TwipsToPixels(geometry.width), TwipsToPixels(geometry.height));
    }
    if (geometry.left || geometry.top)
        move(TwipsToPixels(geometry.left), TwipsToPixels(geometry.top));
    setWindowState(geometry.state == SimpleWindowState::Maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

void frmSimple::SaveSimpleWindowState()
{
    ::SaveSimpleWindowState(currentGeometry(), m_settingsPath);
}

void frmSimple::setShrunk(bool shrunk)
{
    if (shrunk) {
        SaveSimpleWindowState();
        StoreShrunk(true, m_settingsPath);
        SimpleGeometry geometry = currentGeometry();
        geometry.width = ShrunkWidth;
        geometry.state = SimpleWindowState::Normal;
        geometry.shrunk = true;
        applyGeometry(geometry);
        return;
    }
    StoreShrunk(false, m_settingsPath);
    SimpleGeometry geometry = RestoredGeometry(m_settingsPath);
    geometry.left = PixelsToTwips(pos().x());
    geometry.top = PixelsToTwips(pos().y());
    applyGeometry(geometry);
    LayOutSimpleWindow();
}

void frmSimple::setStaysOnTop(bool onTop)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const QRect before = geometry();
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        show(); // changing the flags hides a window
        setGeometry(before);
    }
}

// ---- toolbar ----

void frmSimple::onButtonClick(const QString &key, bool pressed)
{
    if (key == QLatin1String("tchkTOP")) {
        StoreStaysOnTop(pressed, m_settingsPath);
        setStaysOnTop(pressed);
    } else if (key == QLatin1String("tchkLS")) {
        setShrunk(pressed);
    } else if (key == QLatin1String("tcmdBrowHome")) {
        m_outside->goHome();
    } else if (key == QLatin1String("tcmdIDPass")) {
        ApplyAutoInputOnRequest();
    } else if (key == QLatin1String("tcmdSerchIDPass")) {
        LookUpServedSite();
    } else if (key == QLatin1String("tcmdBrowUserInfo")) {
        FillPersonalForm();
    } else if (key.startsWith(QLatin1String("tchkLeftMenu"))) {
        StorePanelStateOfButton(key, m_settingsPath);
        LayOutSimpleWindow();
    }
}

void frmSimple::setLookupImage(bool available)
{
    const QString image = available ? QStringLiteral("dbSerch") : QStringLiteral("dbSerchno");
    QAction *lookup = button(QStringLiteral("tcmdSerchIDPass"));
    lookup->setIcon(ImageList::icon(image));
    lookup->setProperty("imageKey", image);
}

// ---- the served browser ----

DevToolsPage *frmSimple::servedPage() const
{
    return m_outside ? m_outside->served() : nullptr;
}

void frmSimple::TrackServedBrowser()
{
    m_outside->tracker().track();
}

BrowserPage *frmSimple::currentPage() const
{
    return servedPage();
}

void frmSimple::openAddress(const QString &address, bool newWindow)
{
    if (newWindow)
        openNewWindow();
    navigateCurrent(address);
}

void frmSimple::setIDPassEnabled(bool enabled)
{
    if (QAction *idPass = button(QStringLiteral("tcmdIDPass")))
        idPass->setEnabled(enabled);
}

void frmSimple::openNewWindow()
{
    m_outside->openServedWindow(QStringLiteral("about:blank"));
}

void frmSimple::navigateCurrent(const QString &address)
{
    QPointer<DevToolsPage> page = servedPage();
    if (!page) {
        openNewWindow();
        page = servedPage();
    }
    if (!page)
        return;
    bool loaded = false;
    connect(page, &BrowserPage::loadFinished, this, [&loaded] { loaded = true; }, Qt::SingleShotConnection);
    QPointer<frmSimple> self(this);
    page->navigate(address);
    WaitWithEvents(SiteOpenWaitMs);
    // A slow page gets a little longer before its login data go in.
    QElapsedTimer waited;
    waited.start();
    while (self && page && !loaded && waited.elapsed() < SiteLoadWaitMs)
        WaitWithEvents(50);
    if (self && !m_siteInfo->autoInputPattern().isEmpty())
        ApplyAutoInput();
}

void frmSimple::ApplyAutoInput()
{
    m_siteBook->ApplyAutoInputToSite();
}

void frmSimple::ApplyAutoInputOnRequest()
{
    m_siteBook->ApplyAutoInput();
}

void frmSimple::showSiteInfoArea()
{
    StorePanelState(QStringLiteral("5"), m_settingsPath);
    LayOutSimpleWindow();
}

void frmSimple::LookUpServedSite()
{
    QPointer<DevToolsPage> page = servedPage();
    if (!page) {
        ui().messageBox(SiteLookupText::noServedBrowser(), SiteLookupText::noServedBrowser(), UiServices::Icon::None);
        return;
    }
    QPointer<frmSimple> self(this);
    showSiteInfoArea();
    QCoreApplication::processEvents();
    if (!self || !page || !m_store)
        return;
    const QString address = page->url();
    const QString root = SiteRoot(address);
    const QList<SiteRecord> sites = FindRegisteredSites(*m_store, address);
    if (sites.isEmpty()) {
        ui().messageBox(SiteLookupText::notFound(root), SiteLookupText::notFoundTitle(), UiServices::Icon::None);
        return;
    }
    for (int i = 1; i <= sites.size(); ++i) {
        const QString key = NodeKey::site(sites[i - 1].SiteID);
        m_siteInfo->ShowSiteInfo(key);
        SelectNode(m_treList, key);
        QCoreApplication::processEvents();
        if (!self)
            return;
        if (i == sites.size()) {
            ui().beep();
            return;
        }
        if (ui().messageBox(SiteLookupText::found(root, sites.size(), i), SiteLookupText::foundTitle(),
                            UiServices::Icon::None, UiServices::Buttons::YesNo)
            == UiServices::Answer::Yes)
            return;
    }
}

void frmSimple::FillPersonalForm()
{
    if (DevToolsPage *page = servedPage())
        ::FillPersonalForm(page, UserPaths::userInfo(Session::current().userId));
}

// ---- imports and dialogs ----

void frmSimple::siteBookImported()
{
    m_siteBook->rebuild();
    LayOutSimpleWindow();
}

void frmSimple::leaveTopForDialog(bool dialogOpens)
{
    if (ReadStaysOnTop(m_settingsPath))
        setStaysOnTop(!dialogOpens);
}

// ---- switching and closing ----

void frmSimple::SwitchToBrowserMode()
{
    SaveSimpleWindowState();
    m_closing = true;
    emit switchModeRequested(0);
}

void frmSimple::closeEvent(QCloseEvent *event)
{
    m_siteInfo->saveFocusedBox();
    m_timManag.stop();
    if (!m_closing)
        SaveSimpleWindowState();
    // The outside browser stays open; only our connection to it ends.
    m_store.reset();
    event->accept();
}
