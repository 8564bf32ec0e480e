#pragma once

#include "tree/sitebookhost.h"

#include <QMainWindow>

#include <memory>

class AddressBar;
class BrowserWindows;
class CommandRegistry;
class MainExchangeHost;
class MainToolbar;
class NavigationCommands;
class PersonalInfoGrid;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QWebEngineProfile;
class SiteBook;
class SiteStore;
class StatusStrip;
class WindowList;

// The browser-version window: the site book, browser windows switched by tabs, a window
// list and a window menu, and the chrome of the current browser window. It builds and
// places the parts and wires them; what they do lives in the parts.
class frmMain : public QMainWindow, private SiteBookHost
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Rebuilds the site tree from the database (View menu).
    void ReloadSiteTree();
    // Shows the panes the settings ask for.
    void LayOutMainWindow();
    bool RightAreaShown() const;
    bool CenterAreaTabShown() const;

    BrowserWindows &browserWindows() const { return *m_windows; }
    CommandRegistry &commands() const { return *m_commands; }
    SiteBook *siteBook() const { return m_siteBook; }
    SiteStore *store() const { return m_store.get(); }
    QTreeWidget *siteTree() const;
    AddressBar *addressBar() const { return m_cboUrlHistory; }
    MainToolbar *toolbar() const { return m_tobMenu; }
    NavigationCommands *navigation() const { return m_navigation; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // SiteBookHost
    SiteStore *siteStore() override { return m_store.get(); }
    CurrentPage &pages() override;
    void showSiteInfoArea() override;

    void StartMainWindow();
    void openSiteStore();
    void createCentre();
    void createToolbar();
    void createMenus();
    void registerCommands();
    void BuildToolbar();
    QWidget *createLeftPane();
    QWidget *createRightPane();
    QWidget *createBottomPane();
    QWidget *createCentreColumn();
    void arrangePanes();
    void applySavedGeometry();
    void connectWindowEvents();
    void loadCurrentChrome();
    void fillPersonalForm();

    std::unique_ptr<SiteStore> m_store;
    QWebEngineProfile *m_profile = nullptr;
    CommandRegistry *m_commands = nullptr;
    BrowserWindows *m_windows = nullptr;
    NavigationCommands *m_navigation = nullptr;
    WindowList *m_windowList = nullptr;
    SiteBook *m_siteBook = nullptr;
    PersonalInfoGrid *m_personalGrid = nullptr;
    std::unique_ptr<MainExchangeHost> m_exchange;

    MainToolbar *m_tobMenu = nullptr;
    AddressBar *m_cboUrlHistory = nullptr;
    QStackedWidget *m_fraCenterArea = nullptr;
    StatusStrip *m_statusStrip = nullptr;

    QSplitter *m_outerSplit = nullptr;
    QSplitter *m_middleSplit = nullptr;
    QSplitter *m_upperSplit = nullptr;
    QWidget *m_fraLeftArea = nullptr;
    QWidget *m_fraBottomArea = nullptr;
    QWidget *m_fraRightArea = nullptr;
};
