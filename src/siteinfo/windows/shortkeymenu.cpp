#include "siteinfo/windows/shortkeymenu.h"

#include "app/windows/commandregistry.h"
#include "page/currentpage.h"
#include "siteinfo/autoinput.h"
#include "siteinfo/windows/siteinfopanel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
struct KeyedEntry
{
    const char *caption;
    QKeySequence key;
};

// In the order of the panel's login boxes; F5 stays with the browser.
const KeyedEntry KeyedEntries[] = {
    {"web上のフォーカス位置に　ID", QKeySequence(Qt::Key_F2)},
    {"web上のフォーカス位置に　パスワード", QKeySequence(Qt::Key_F3)},
    {"web上のフォーカス位置に　E-Mail", QKeySequence(Qt::Key_F4)},
    {"web上のフォーカス位置に　Other１", QKeySequence(Qt::Key_F6)},
    {"web上のフォーカス位置に　Other２", QKeySequence(Qt::Key_F7)},
    {"web上のフォーカス位置に　Other３", QKeySequence(Qt::Key_F8)},
};

const QString LearnKey = QStringLiteral("mnuShortKey_AutoInput");
const QString ReplayKey = QStringLiteral("mnuShortKey_AutoInputIDPass");

QString pasteKey(int index)
{
    return QStringLiteral("mnuShortKey_AutoIdPass(%1)").arg(index);
}
} // namespace

void RegisterShortKeyCommands(CommandRegistry &commands, SiteInfoPanel &panel, CurrentPage &pages,
                              std::function<void()> applyAutoInput)
{
    commands.add(LearnKey, [&panel] { panel.GetAutoSet(); });
    for (int i = 0; i < int(std::size(KeyedEntries)); ++i)
        commands.add(pasteKey(i), [&panel, &pages, i] { PasteLoginValue(pages.currentPage(), panel.loginData(i)); });
    commands.add(ReplayKey, std::move(applyAutoInput));
}

QMenu *AddShortKeyMenu(QMenuBar *bar, CommandRegistry &commands)
{
    QMenu *menu = bar->addMenu(QStringLiteral("ショートカットキー一覧(&K)"));
    menu->setObjectName(QStringLiteral("mnuShortKeys"));
    commands.addMenuEntry(menu, LearnKey, QStringLiteral("自動入力登録"), LearnKey, QKeySequence(Qt::SHIFT | Qt::Key_F1));
    for (int i = 0; i < int(std::size(KeyedEntries)); ++i)
        commands.addMenuEntry(menu, pasteKey(i), QString::fromUtf8(KeyedEntries[i].caption), pasteKey(i),
                              KeyedEntries[i].key);
    commands.addMenuEntry(menu, ReplayKey, QStringLiteral("登録しているIDを自動入力"), ReplayKey,
                          QKeySequence(Qt::Key_F12));
    return menu;
}
