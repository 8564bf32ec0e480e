#include "siteinfo/windows/shortkeymenu.h"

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

QAction *addEntry(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
}
}

QMenu *AddShortKeyMenu(QMenuBar *bar, SiteInfoPanel &panel, std::function<BrowserPage *()> currentPage,
                       std::function<void()> applyAutoInput)
{
    QMenu *menu = bar->addMenu(QStringLiteral("ショートカットキー一覧(&K)"));
    menu->setObjectName(QStringLiteral("mnuShortKeys"));

    QAction *learn = addEntry(menu, QStringLiteral("mnuShortKey_AutoInput"), QStringLiteral("自動入力登録"),
                              QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QObject::connect(learn, &QAction::triggered, &panel, &SiteInfoPanel::GetAutoSet);

    for (int i = 0; i < int(std::size(KeyedEntries)); ++i) {
        QAction *paste = addEntry(menu, QStringLiteral("mnuShortKey_AutoIdPass(%1)").arg(i),
                                  QString::fromUtf8(KeyedEntries[i].caption), KeyedEntries[i].key);
        QObject::connect(paste, &QAction::triggered, &panel, [&panel, currentPage, i] {
            PasteLoginValue(currentPage(), panel.loginData(i));
        });
    }

    QAction *replay = addEntry(menu, QStringLiteral("mnuShortKey_AutoInputIDPass"),
                               QStringLiteral("登録しているIDを自動入力"), QKeySequence(Qt::Key_F12));
    QObject::connect(replay, &QAction::triggered, &panel, [applyAutoInput] { applyAutoInput(); });
    return menu;
}
