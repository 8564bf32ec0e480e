#pragma once

class NavigationCommands;
class QMenu;
class QMenuBar;
class ToolbarDispatch;

// The main window's menu entries for the navigation commands.

// "ページ設定(&U)", "印刷プレビュー(&V)", "印刷(&P)" and "プロパティ(&R)".
void AddPrintEntries(QMenu *fileMenu, NavigationCommands &commands);
// The submenu "文字のサイズ(&X)" with its five entries.
void AddTextSizeMenu(QMenu *viewMenu, NavigationCommands &commands);
// "移動(&G)": the toolbar's page commands, and "Googleキャッシュ(&C)".
void AddGoMenu(QMenuBar *bar, NavigationCommands &commands, ToolbarDispatch &toolbar);
// "ツール(&T)": "インターネットオプション(&I)" and "アドレスバーの履歴を編集(&A)".
QMenu *AddToolMenu(QMenuBar *bar, NavigationCommands &commands);
