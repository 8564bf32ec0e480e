#pragma once

class BrowserWindows;
class CommandRegistry;

// The page conversion button tcmdLinkList and its drop-down entries: modes 0 to 4 and 20
// on the current browser window; a list opens in a new window.
void RegisterPageConversionCommands(CommandRegistry &commands, BrowserWindows &windows);
