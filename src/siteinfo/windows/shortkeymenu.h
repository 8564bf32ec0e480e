#pragma once

#include <functional>

class BrowserPage;
class QMenu;
class QMenuBar;
class SiteInfoPanel;

// The main window's short-cut key menu (mnuShortKeys) with the login entries: Shift+F1
// registers the shown site's auto-input, F2, F3, F4, F6, F7 and F8 paste one of its six
// login values into the page's focused input, F12 replays its auto-input pattern.
// `currentPage` gives the current browser window's page (null when none is current);
// `applyAutoInput` replays the pattern into it.
QMenu *AddShortKeyMenu(QMenuBar *bar, SiteInfoPanel &panel, std::function<BrowserPage *()> currentPage,
                       std::function<void()> applyAutoInput);
