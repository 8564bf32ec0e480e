#pragma once

#include <QObject>

class BrowserWindows;
class CommandRegistry;
class QMenu;
class QTabBar;
class QTableWidget;
class QWidget;

// The three views of the browser windows that switch between them: the tab strip
// `tabMenu` with its close button, the window list grid `msgWindowList` and the window
// menu of the button tdwnWinList. All three are rebuilt together whenever the window
// list is (BrowserWindows::listChanged).
class WindowList : public QObject
{
    Q_OBJECT

public:
    WindowList(BrowserWindows &windows, QMenu *windowMenu, QObject *parent = nullptr);

    // The tab strip `fraTabStrip` and the grid; whoever lays out the window places them.
    QWidget *tabStrip() const { return m_tabStrip; }
    QTableWidget *grid() const { return m_msgWindowList; }
    QTabBar *tabBar() const { return m_tabMenu; }

    // Closes the current window, never the spare window 0 (the tab strip's close box).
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
    QWidget *m_tabStrip = nullptr;
    QTabBar *m_tabMenu = nullptr;
    QTableWidget *m_msgWindowList = nullptr;
    bool m_tabClickEnabled = true;
};
