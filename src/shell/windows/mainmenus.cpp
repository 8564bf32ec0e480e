#include "shell/windows/mainmenus.h"

#include "shell/textsize.h"
#include "shell/windows/navigationcommands.h"
#include "shell/windows/toolbardispatch.h"

#include <QMenu>
#include <QMenuBar>

namespace {

template <typename Slot>
QAction *addEntry(QMenu *menu, const QString &name, const QString &caption, Slot slot,
                  const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, menu, slot);
    return action;
}

} // namespace

void AddPrintEntries(QMenu *fileMenu, NavigationCommands &commands)
{
    using Print = NavigationCommands::PrintCommand;
    addEntry(fileMenu, QStringLiteral("mnuPageSetup"), QObject::tr("ページ設定(&U)"),
             [&commands] { commands.RunPrintCommand(Print::PageSetup); });
    addEntry(fileMenu, QStringLiteral("mnuPrintPreview"), QObject::tr("印刷プレビュー(&V)"),
             [&commands] { commands.RunPrintCommand(Print::PrintPreview); });
    addEntry(fileMenu, QStringLiteral("mnuPrint"), QObject::tr("印刷(&P)"),
             [&commands] { commands.RunPrintCommand(Print::Print); }, QKeySequence::Print);
    fileMenu->addSeparator();
    addEntry(fileMenu, QStringLiteral("mnuProperty"), QObject::tr("プロパティ(&R)"),
             [&commands] { commands.ShowPageProperties(); });
}

void AddTextSizeMenu(QMenu *viewMenu, NavigationCommands &commands)
{
    QMenu *sizes = viewMenu->addMenu(QObject::tr("文字のサイズ(&X)"));
    sizes->setObjectName(QStringLiteral("mnuTextSize"));
    for (int entry = 0; entry < TextSize::Entries; ++entry)
        sizes->addAction(commands.textSizeAction(entry));
}

void AddGoMenu(QMenuBar *bar, NavigationCommands &commands, ToolbarDispatch &toolbar)
{
    QMenu *go = bar->addMenu(QObject::tr("移動(&G)"));
    go->setObjectName(QStringLiteral("mnuGo"));
    // The same keys as the toolbar buttons, so that both do exactly the same.
    const auto button = [&toolbar](const char *key) {
        return [&toolbar, key] { toolbar.ButtonClick(QLatin1String(key), false); };
    };
    addEntry(go, QStringLiteral("mnuBrowBack"), QObject::tr("前のページへ(&B)"), button("tdwnBrowBack"),
             QKeySequence::Back);
    addEntry(go, QStringLiteral("mnuBrowNext"), QObject::tr("次のページへ(&F)"), button("tdwnBrowNext"),
             QKeySequence::Forward);
    addEntry(go, QStringLiteral("mnuBrowStop"), QObject::tr("中止(&S)"), button("tcmdBrowStop"));
    addEntry(go, QStringLiteral("mnuBrowReload"), QObject::tr("再読込み(&R)"), button("tcmdBrowReload"),
             QKeySequence(Qt::Key_F5));
    go->addSeparator();
    addEntry(go, QStringLiteral("mnuBrowHome"), QObject::tr("スタートページ(&T)"), button("tcmdBrowHome"));
    addEntry(go, QStringLiteral("mnuBrowHome2"), QObject::tr("ホームページ(&H)"), button("tcmdBrowHome2"));
    go->addSeparator();
    addEntry(go, QStringLiteral("mnuUpDir"), QObject::tr("一つ上の階層へ(&U)"), button("tdwnUpDir"));
    addEntry(go, QStringLiteral("mnuURLPlus"), QObject::tr("URLの末尾の数字を１増(&I)"), button("tdwnURLPlus"));
    addEntry(go, QStringLiteral("mnuURLMinus"), QObject::tr("URLの末尾の数字を１減(&D)"), button("tdwnURLMinus"));
    go->addSeparator();
    addEntry(go, QStringLiteral("mnuEngToJpn"), QObject::tr("英語ページを日本語に翻訳(&J)"), button("tcmdEngToJpn"));
    addEntry(go, QStringLiteral("mnuGoogleCache"), QObject::tr("Googleキャッシュ(&C)"),
             [&commands] { commands.OpenSearchCache(); });
}

QMenu *AddToolMenu(QMenuBar *bar, NavigationCommands &commands)
{
    QMenu *tool = bar->addMenu(QObject::tr("ツール(&T)"));
    tool->setObjectName(QStringLiteral("mnuTool"));
    addEntry(tool, QStringLiteral("mnuInternetOption"), QObject::tr("インターネットオプション(&I)"),
             [&commands] { commands.OpenInternetOptions(); });
    addEntry(tool, QStringLiteral("mnuEditURLHistory"), QObject::tr("アドレスバーの履歴を編集(&A)"),
             [&commands] { commands.EditAddressHistory(); });
    return tool;
}
