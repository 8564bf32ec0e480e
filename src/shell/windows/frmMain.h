#pragma once

#include "exchange/windows/exchangemenus.h"
#include "tree/sitebookhost.h"

#include <QMainWindow>

#include <memory>

class AddressBar;
class BrowserWindows;
class CommandRegistry;
class ImageSavePanel;
class MainPanes;
class MainToolbar;
class MainWindowLayout;
class NavigationCommands;
class PersonalInfoGrid;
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
class frmMain : public QMainWindow, private SiteBookHost, private ExchangeHost
{
    Q_OBJECT

public:
    // siteBookKey opens the user's site database (as SQLCipher takes it); it is known
    // only to this session and is handed on to every window that opens the site book.
    explicit frmMain(const QByteArray &siteBookKey, QWidget *parent = nullptr);
    ~frmMain() override;

    // Rebuilds the site tree from the database (View menu).
    void ReloadSiteTree();
    // Places the panes as the settings ask.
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
    MainWindowLayout *layout() const { return m_layout; }
    MainPanes *panes() const { return m_panes; }
    ImageSavePanel *imageSavePanel() const { return m_imageSave; }

signals:
    // The user asked for the other window (1: the simple version); whoever opened this
    // window opens that one before this one closes.
    void switchModeRequested(int mode);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // SiteBookHost
    SiteStore *siteStore() override { return m_store.get(); }
    CurrentPage &pages() override;
    void showSiteInfoArea() override;
    // ExchangeHost: imports rebuild the tree and show it in the left pane.
    SiteStore *exchangeStore() override { return m_store.get(); }
    QByteArray siteBookKey() const override { return m_siteBookKey; }
    QTreeWidget *exchangeSiteTree() override { return siteTree(); }
    void siteBookImported() override;

    void StartMainWindow();
    void openSiteStore();
    void createCentre();
    void createToolbar();
    void createMenus();
    void registerCommands();
    void registerPaneCommands();
    void BuildToolbar();
    void CustomizeToolbar();
    void fillPanes();
    QWidget *createPersonalPage();
    QWidget *createImagePage();
    void connectWindowEvents();
    void loadCurrentChrome();
    void fillPersonalForm();

    const QByteArray m_siteBookKey;
    std::unique_ptr<SiteStore> m_store;
    QWebEngineProfile *m_profile = nullptr;
    CommandRegistry *m_commands = nullptr;
    BrowserWindows *m_windows = nullptr;
    NavigationCommands *m_navigation = nullptr;
    WindowList *m_windowList = nullptr;
    SiteBook *m_siteBook = nullptr;

    MainPanes *m_panes = nullptr;
    MainWindowLayout *m_layout = nullptr;
    ImageSavePanel *m_imageSave = nullptr;
    MainToolbar *m_tobMenu = nullptr;
    AddressBar *m_cboUrlHistory = nullptr;
    StatusStrip *m_statusStrip = nullptr;
};
