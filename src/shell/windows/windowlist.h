#pragma once

#include <QObject>
#include <QPointer>

class BrowserWindows;
class CommandRegistry;
class QMenu;
class QTabBar;
class QTableWidget;
class QWidget;

// The three views of the browser windows that switch between them: the tabs `tabMenu`,
// the window list grid `msgWindowList` and the window menu of the button tdwnWinList. All three are rebuilt together whenever the window
// list is (BrowserWindows::listChanged).
class WindowList : public QObject
{
    Q_OBJECT

public:
    WindowList(BrowserWindows &windows, QMenu *windowMenu, QObject *parent = nullptr);

    // Whoever lays out the window places the tabs and the grid.
    QTabBar *tabBar() const { return m_tabMenu; }
    QTableWidget *grid() const { return m_msgWindowList; }

    // Closes the current window, never the spare window 0 (the tab strip's close box
    // and the tabs' context menu).
    void closeCurrentWindow();

    // The window menu's entries activate their window (tdwnWinList_C + index).
    void registerCommands(CommandRegistry &commands);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTabStrip();
    void createGrid();
    void rebuild();
    void fillGrid();
    void fillTabsAndMenu();
    void fitTabs();
    void onTabChanged(int tab);
    void onTabContextMenu(const QPoint &pos);
    void onGridPressed(int row, int column);

    BrowserWindows &m_windows;
    QMenu *m_windowMenu;
    QTabBar *m_tabMenu = nullptr;
    QTableWidget *m_msgWindowList = nullptr;
    QPointer<QWidget> m_gridViewport; // watched for presses; may go before the tab strip
    bool m_tabClickEnabled = true;
};
