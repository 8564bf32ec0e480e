#pragma once

class CommandRegistry;
class NavigationCommands;
class QMenu;
class QMenuBar;

// The main window's menu entries for the navigation commands, each running the
// registered command of its key.

// "ページ設定(&U)", "印刷プレビュー(&V)", "印刷(&P)" and "プロパティ(&R)".
void AddPrintEntries(QMenu *fileMenu, CommandRegistry &commands);
// The submenu "文字のサイズ(&X)" with its five entries.
void AddTextSizeMenu(QMenu *viewMenu, NavigationCommands &navigation);
// "移動(&G)": the toolbar's page commands, and "Googleキャッシュ(&C)".
void AddGoMenu(QMenuBar *bar, CommandRegistry &commands);
// "ツール(&T)": "インターネットオプション(&I)", "アドレスバーの履歴を編集(&A)",
// "ツールバーのカスタマイズ(&T)" and "Vendraselオプション(&O)".
QMenu *AddToolMenu(QMenuBar *bar, CommandRegistry &commands);
