#pragma once

#include "exchange/windows/exchangemenus.h"
#include "siteinfo/windows/sitebook.h"
#include "simple/simplewindowstate.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class DevToolsPage;
class ImageSavePanel;
class PersonalInfoGrid;
class OutsideBrowser;
class QAction;
class QToolBar;
class QTreeWidget;
class SiteStore;
struct ChromiumOptions;

// The simple version's window: the site tree and the site information panel beside the
// user's outside browser (Chromium), whose window last brought to the front is served:
// auto-input, the login form analysis, opening sites and finding the shown page's site
// go there.
class frmSimple : public QMainWindow, private SiteBookHost, private CurrentPage, private ExchangeHost
{
    Q_OBJECT

public:
    // The outside browser of the logged-in account. siteBookKey opens the user's site
    // database (as SQLCipher takes it) and is handed on to the windows this one opens.
    explicit frmSimple(const QByteArray &siteBookKey, QWidget *parent = nullptr);
    // The outside browser of the options (tests).
    frmSimple(const QByteArray &siteBookKey, const ChromiumOptions &browserOptions, QWidget *parent = nullptr);
    ~frmSimple() override;

    // The served browser's page; nullptr when none is served.
    DevToolsPage *servedPage() const;
    OutsideBrowser &outsideBrowser() { return *m_outside; }
    SiteInfoPanel *siteInfo() const { return m_siteInfo; }
    SiteStore *store() const { return m_store.get(); }
    QAction *button(const QString &key) const;

    void LayOutSimpleWindow();
    void SaveSimpleWindowState();
    // Runs the served browser tracking once (the timer's tick).
    void TrackServedBrowser();
    // Fills the served page from the shown site's pattern, only when the page is of that
    // site (site opened or found).
    void ApplyAutoInput();
    // tcmdIDPass: the fill the user asked for, asking first when the page is not of the site.
    void ApplyAutoInputOnRequest();
    // cmdSerchSiteInfo and tcmdSerchIDPass.
    void LookUpServedSite();
    // Switches to the browser version's window.
    void SwitchToBrowserMode();

    // At least this long between navigating to a site and entering its login data.
    static constexpr int SiteOpenWaitMs = 1000;
    static constexpr int SiteLoadWaitMs = 10000;

signals:
    // The user asked for the other window (0: the browser version); whoever opened this
    // window opens that one before this one closes.
    void switchModeRequested(int mode);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // SiteBookHost: the site book serves the outside browser.
    SiteStore *siteStore() override { return m_store.get(); }
    CurrentPage &pages() override { return *this; }
    void showSiteInfoArea() override;
    void beforeDialog() override { leaveTopForDialog(true); }
    void afterDialog() override { leaveTopForDialog(false); }
    // CurrentPage: the served browser.
    BrowserPage *currentPage() const override;
    void openAddress(const QString &address, bool newWindow = false) override;
    void showSpareWindow() override { openNewWindow(); }
    void openNewWindow() override;
    void navigateCurrent(const QString &address);
    void setIDPassEnabled(bool enabled);
    SiteStore *exchangeStore() override { return m_store.get(); }
    QByteArray siteBookKey() const override { return m_siteBookKey; }
    QTreeWidget *exchangeSiteTree() override { return m_treList; }
    void siteBookImported() override;
    void beforeImportDialog() override { leaveTopForDialog(true); }
    void afterImportDialog() override { leaveTopForDialog(false); }
    // While wintop is "1", a modal dialog would hide behind the window.
    void leaveTopForDialog(bool dialogOpens);
    void FillPersonalForm();

    void LoadSimpleWindow(const ChromiumOptions &browserOptions);
    void createMenus();
    void createToolbars();
    QAction *addButton(QToolBar *bar, const QString &key, const QString &image, const QString &tooltip,
                       bool checkable);
    void createPanels();
    void onButtonClick(const QString &key, bool pressed);
    void setStaysOnTop(bool onTop);
    void setShrunk(bool shrunk);
    void applyGeometry(const SimpleGeometry &geometry);
    SimpleGeometry currentGeometry() const;
    void setLookupImage(bool available);
    void showPanelState(SimplePanelState state);

    QString m_settingsPath;
    QByteArray m_siteBookKey;
    std::unique_ptr<SiteStore> m_store;
    OutsideBrowser *m_outside = nullptr;
    QTimer m_timManag;

    QToolBar *m_tobMenu0 = nullptr;
    QToolBar *m_tobMenu1 = nullptr;
    QWidget *m_panels = nullptr;
    SiteBook *m_siteBook = nullptr;
    // The site book's tree and panel.
    QTreeWidget *m_treList = nullptr;
    SiteInfoPanel *m_siteInfo = nullptr;
    PersonalInfoGrid *m_userInfo = nullptr;
    ImageSavePanel *m_picEdit = nullptr;
    bool m_closing = false;
};
