#pragma once

#include "shell/mainlayout.h"

#include <QObject>

class MainPanes;
class MainToolbar;
class QMainWindow;
class QMenu;
class UserSettings;

// The main window's pane layout as the user drives it: laying the panes out from the
// settings, the show and hide commands of the toolbar and the menus, the layout
// chooser, the saved window geometry and the start-up placement.
class MainWindowLayout : public QObject
{
    Q_OBJECT

public:
    MainWindowLayout(QMainWindow &window, MainPanes &panes, MainToolbar &toolbar, UserSettings &settings);

    // Reads the pane settings and places the panes; presses the left pane's toggle of
    // the page shown. A left pane whose page is "0" closes.
    void LayOutMainWindow();

    // Toolbar commands: tchkLeftMenu2 to 4, tchkSizeH and tdwnWinList.
    void LeftMenuCommand(const QString &page, bool pressed);
    void SiteInfoAreaCommand(bool pressed);
    void WindowListCommand();
    // Menu commands: Ctrl+Q, Ctrl+W, Ctrl+E and "画面レイアウトの変更(&V)".
    void ToggleLeftArea();
    void ToggleSiteInfoArea();
    void ChooseLayout();
    // picAreaClose(0).
    void CloseLeftPane();
    // The four entries of the view menu.
    void AddViewMenuEntries(QMenu *view);

    // The pane sizes and the window's size and state from the settings: the panes kept
    // within their limits, the window on the screen, maximised once it is mapped.
    void ApplySavedGeometry();
    // Writes the pane sizes, the window state and, in the normal state only, its size.
    void SaveMainWindowState();

private:
    MainLayout::PaneSettings readPaneSettings() const;
    void pressLeftMenuToggles(const MainLayout::PaneSettings &settings);

    QMainWindow &m_window;
    MainPanes &m_panes;
    MainToolbar &m_toolbar;
    UserSettings &m_settings;
};
