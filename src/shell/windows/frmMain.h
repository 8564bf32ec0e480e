#pragma once

#include "shell/browserwindowset.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "tree/windows/sitetreeeditor.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>

class AddressBar;
class ImageSavePanel;
class MainPanes;
class MainWindowLayout;
class BrowserPage;
class BrowserWindow;
class MainToolbar;
class NavigationCommands;
class ToolbarDispatch;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTreeWidget;
class QWebEngineProfile;
class SiteStore;
class MainExchangeHost;

// The browser-version window: the site tree, browser windows switched by tabs, a window
// list and a window menu, and the chrome of the current browser window.
class frmMain : public QMainWindow, private SiteInfoHost, private SiteTreeHost
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    int CurrentWindow() const { return m_currentWindow; }
    int NewBrowserWindow();
    bool BrowserWindowExists(int index) const;
    void CloseBrowserWindow(int index);
    void RefreshWindowList();
    int CountBrowserWindows() const;
    // Opens an address in the current window, or in a new one when asked or when none is current.
    void OpenAddress(const QString &address, bool newWindow = false);
    // Fills the current window's page from the shown site's auto-input pattern; nothing
    // when no window is current.
    void ApplyAutoInput();
    // Brings window index to the front and makes it current.
    void ActivateWindow(int index);
    // Rebuilds the site tree from the database (View menu).
    void ReloadSiteTree();
    // Shows the spare browser window 0 and makes it current, for opening a site when no
    // window is current.
    void ShowSpareWindow();

    // Places the panes as the settings ask.
    void LayOutMainWindow();
    bool RightAreaShown() const;
    bool CenterAreaTabShown() const;
    MainWindowLayout *layout() const { return m_layout; }
    MainPanes *panes() const { return m_panes; }
    ImageSavePanel *imageSavePanel() const { return m_imageSave; }

    BrowserWindow *browserWindow(int index) const;
    BrowserPage *currentPage() const;
    SiteStore *store() const { return m_store.get(); }
    QTreeWidget *siteTree() const { return m_treList; }
    SiteInfoPanel *siteInfo() const { return m_siteInfo; }
    const BrowserWindowSet &windowSet() const { return m_windows; }
    AddressBar *addressBar() const { return m_cboUrlHistory; }
    MainToolbar *toolbar() const { return m_tobMenu; }
    NavigationCommands *navigation() const { return m_navigation; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The site information panel's and the site tree editor's view of this window.
    SiteStore *siteStore() override { return m_store.get(); }
    BrowserPage *pastePage() override { return currentPage(); }
    BrowserPage *pageToAdd() override { return currentPage(); }
    void setIDPassEnabled(bool enabled) override;
    bool hasCurrentWindow() override { return m_currentWindow != -1; }
    void showSpareWindow() override { ShowSpareWindow(); }
    void openNewWindow() override;
    void navigateCurrent(const QString &address) override { OpenAddress(address); }
    QString dataServerAddress() override;
    void showSiteInfoArea() override;
    void createSiteInfoArea();
    void createTreeEditor();

    void StartMainWindow();
    void createMenus();
    void createToolbar();
    void BuildToolbar();
    void createCentre();
    QWidget *createTreePage();
    QWidget *createPersonalPage();
    QWidget *createImagePage();
    QWidget *createWindowList();

    BrowserWindow *createBrowserWindow(int index);
    void connectBrowserEvents(BrowserWindow *window);
    BrowserWindow *openPopupWindow();
    void bringToFront(int index);
    void focusCurrentWindow();

    void fillWindowList();
    void fillTabsAndMenu();
    void fitTabs();
    void loadCurrentChrome();
    QString windowText(int index) const;

    void onStatusTextChange(int index, const QString &text);
    void onProgressChange(int index, int progress, int maximum);
    void onCommandStateChange(int index, int command, bool enable);
    void onTitleChange(int index, const QString &text);
    void onSecureLockIcon(int index, int level);
    void onBeforeNavigate(int index, const QString &url);
    void onDocumentComplete(int index, const QString &url);
    void onTabChanged(int tab);
    void onTabContextMenu(const QPoint &pos);
    void onWindowListPressed(int row, int column);

    std::unique_ptr<SiteStore> m_store;
    QWebEngineProfile *m_profile = nullptr;

    BrowserWindowSet m_windows;
    std::map<int, QPointer<BrowserWindow>> m_webMain;
    int m_currentWindow = -1;
    bool m_tabClickEnabled = true;
    bool m_spareVisible = false;

    NavigationCommands *m_navigation = nullptr;
    MainToolbar *m_tobMenu = nullptr;
    ToolbarDispatch *m_toolbarDispatch = nullptr;
    AddressBar *m_cboUrlHistory = nullptr;

    MainPanes *m_panes = nullptr;
    MainWindowLayout *m_layout = nullptr;
    ImageSavePanel *m_imageSave = nullptr;
    QTreeWidget *m_treList = nullptr;
    std::unique_ptr<MainExchangeHost> m_exchange;
    SiteTreeEditor *m_treeEditor = nullptr;
    SiteInfoPanel *m_siteInfo = nullptr;
    QTabBar *m_tabMenu = nullptr;
    QStackedWidget *m_fraCenterArea = nullptr;
    QLabel *m_imgSecurlockIcon = nullptr;
    QProgressBar *m_prgWebLoading = nullptr;
    QLineEdit *m_txtWebStatus = nullptr;
    QTableWidget *m_msgWindowList = nullptr;
};
