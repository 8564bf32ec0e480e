#pragma once

#include <functional>

class CommandRegistry;
class CurrentPage;
class QMenu;
class QMenuBar;
class SiteInfoPanel;

// The login short-cut keys: Shift+F1 registers the shown site's auto-input, F2, F3, F4,
// F6, F7 and F8 paste one of its six login values into the current page's focused input,
// F12 replays its auto-input pattern (`applyAutoInput`).
void RegisterShortKeyCommands(CommandRegistry &commands, SiteInfoPanel &panel, CurrentPage &pages,
                              std::function<void()> applyAutoInput);

// The main window's short-cut key menu (mnuShortKeys) with those entries.
QMenu *AddShortKeyMenu(QMenuBar *bar, CommandRegistry &commands);
