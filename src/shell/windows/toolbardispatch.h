#pragma once

#include <QObject>
#include <QStringList>

class MainToolbar;
class NavigationCommands;
class frmMain;

// What the main toolbar's buttons and drop-down entries do: each click is handed to the
// main window's pane settings, its window list or the navigation commands.
class ToolbarDispatch : public QObject
{
    Q_OBJECT

public:
    ToolbarDispatch(frmMain &main, MainToolbar &toolbar, NavigationCommands &commands);

    // Buttons whose commands the program does not have yet; they stay disabled.
    static const QStringList &KeysWithoutCommand();

    void ButtonClick(const QString &key, bool pressed);
    void ButtonMenuClick(const QString &key, const QString &text);

private:
    void stepAddressBarNumber(int mode);
    void convertPage(int mode);

    frmMain &m_main;
    MainToolbar &m_toolbar;
    NavigationCommands &m_commands;
};
