#include "shell/windows/mainmenus.h"

#include "app/windows/commandregistry.h"
#include "shell/textsize.h"
#include "shell/windows/navigationcommands.h"

#include <QMenu>
#include <QMenuBar>

void AddPrintEntries(QMenu *fileMenu, CommandRegistry &commands)
{
    commands.addMenuEntry(fileMenu, QStringLiteral("mnuPageSetup"), QObject::tr("ページ設定(&U)"),
                          QStringLiteral("mnuPageSetup"));
    commands.addMenuEntry(fileMenu, QStringLiteral("mnuPrintPreview"), QObject::tr("印刷プレビュー(&V)"),
                          QStringLiteral("mnuPrintPreview"));
    commands.addMenuEntry(fileMenu, QStringLiteral("mnuPrint"), QObject::tr("印刷(&P)"), QStringLiteral("mnuPrint"),
                          QKeySequence::Print);
    fileMenu->addSeparator();
    commands.addMenuEntry(fileMenu, QStringLiteral("mnuProperty"), QObject::tr("プロパティ(&R)"),
                          QStringLiteral("mnuProperty"));
}

void AddTextSizeMenu(QMenu *viewMenu, NavigationCommands &navigation)
{
    QMenu *sizes = viewMenu->addMenu(QObject::tr("文字のサイズ(&X)"));
    sizes->setObjectName(QStringLiteral("mnuTextSize"));
    for (int entry = 0; entry < TextSize::Entries; ++entry)
        sizes->addAction(navigation.textSizeAction(entry));
}

void AddGoMenu(QMenuBar *bar, CommandRegistry &commands)
{
    QMenu *go = bar->addMenu(QObject::tr("移動(&G)"));
    go->setObjectName(QStringLiteral("mnuGo"));
    // The toolbar's keys, so that both do exactly the same.
    const auto entry = [&](const char *name, const QString &caption, const char *key, const QKeySequence &shortcut = {}) {
        commands.addMenuEntry(go, QLatin1String(name), caption, QLatin1String(key), shortcut);
    };
    entry("mnuBrowBack", QObject::tr("前のページへ(&B)"), "tdwnBrowBack", QKeySequence::Back);
    entry("mnuBrowNext", QObject::tr("次のページへ(&F)"), "tdwnBrowNext", QKeySequence::Forward);
    entry("mnuBrowStop", QObject::tr("中止(&S)"), "tcmdBrowStop");
    entry("mnuBrowReload", QObject::tr("再読込み(&R)"), "tcmdBrowReload", QKeySequence(Qt::Key_F5));
    go->addSeparator();
    entry("mnuBrowHome", QObject::tr("スタートページ(&T)"), "tcmdBrowHome");
    entry("mnuBrowHome2", QObject::tr("ホームページ(&H)"), "tcmdBrowHome2");
    go->addSeparator();
    entry("mnuUpDir", QObject::tr("一つ上の階層へ(&U)"), "tdwnUpDir");
    entry("mnuURLPlus", QObject::tr("URLの末尾の数字を１増(&I)"), "tdwnURLPlus");
    entry("mnuURLMinus", QObject::tr("URLの末尾の数字を１減(&D)"), "tdwnURLMinus");
    go->addSeparator();
    entry("mnuEngToJpn", QObject::tr("英語ページを日本語に翻訳(&J)"), "tcmdEngToJpn");
    entry("mnuGoogleCache", QObject::tr("Googleキャッシュ(&C)"), "mnuGoogleCache");
}

QMenu *AddToolMenu(QMenuBar *bar, CommandRegistry &commands)
{
    QMenu *tool = bar->addMenu(QObject::tr("ツール(&T)"));
    tool->setObjectName(QStringLiteral("mnuTool"));
    commands.addMenuEntry(tool, QStringLiteral("mnuInternetOption"), QObject::tr("インターネットオプション(&I)"),
                          QStringLiteral("mnuInternetOption"));
    commands.addMenuEntry(tool, QStringLiteral("mnuEditURLHistory"), QObject::tr("アドレスバーの履歴を編集(&A)"),
                          QStringLiteral("mnuEditURLHistory"));
    tool->addSeparator();
    commands.addMenuEntry(tool, QStringLiteral("mnuToolToBarCustom"), QObject::tr("ツールバーのカスタマイズ(&T)"),
                          QStringLiteral("mnuToolToBarCustom"));
    commands.addMenuEntry(tool, QStringLiteral("mnuToolOption"), QObject::tr("Vendraselオプション(&O)"),
                          QStringLiteral("mnuToolOption"));
    return tool;
}
