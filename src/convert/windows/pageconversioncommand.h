#pragma once

#include <functional>

class CommandRegistry;
class CurrentPage;

// The page conversion button tcmdLinkList and its drop-down entries: modes 0 to 4 and 20
// on the current page, while hasWindow says a browser window is open; a list opens in a
// new window.
void RegisterPageConversionCommands(CommandRegistry &commands, CurrentPage &pages, std::function<bool()> hasWindow);
