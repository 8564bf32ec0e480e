#include "app/windows/commandregistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>

class TestCommandRegistry : public QObject
{
    Q_OBJECT

private slots:
    void keyWithoutCommandIsGreyUntilRegistered()
    {
        CommandRegistry commands;
        QAction button(QStringLiteral("tcmdLinkList"));
        commands.bind(&button, button.text());
        QVERIFY(!button.isEnabled());
        commands.run(QStringLiteral("tcmdLinkList")); // nothing to run, nothing happens

        int runs = 0;
        commands.add(QStringLiteral("tcmdLinkList"), [&runs] { ++runs; });
        QVERIFY(button.isEnabled());
        commands.run(QStringLiteral("tcmdLinkList"));
        QCOMPARE(runs, 1);
    }

    void enablingRuleDecidesWhetherItRuns()
    {
        CommandRegistry commands;
        bool hasWindow = false;
        int runs = 0;
        commands.add(QStringLiteral("tcmdBrowReload"), [&runs] { ++runs; }, [&hasWindow] { return hasWindow; });
        QMenu menu;
        QAction *entry = commands.addMenuEntry(&menu, QStringLiteral("mnuBrowReload"), QStringLiteral("再読込み(&R)"),
                                               QStringLiteral("tcmdBrowReload"), QKeySequence(Qt::Key_F5));
        QCOMPARE(entry->objectName(), QStringLiteral("mnuBrowReload"));
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(!entry->isEnabled());
        commands.run(QStringLiteral("tcmdBrowReload"));
        QCOMPARE(runs, 0);

        hasWindow = true;
        QVERIFY(!entry->isEnabled()); // shown as it was until asked again
        commands.refresh();
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(runs, 1);
    }

    void togglesKeepOrFollowTheirState()
    {
        CommandRegistry commands;
        QList<bool> clicks;
        commands.addToggle(QStringLiteral("tchkNewWin"), [&clicks](bool pressed) { clicks << pressed; });
        bool bottomShown = true;
        commands.addToggle(QStringLiteral("tchkSizeH"), [](bool) {}, [&bottomShown] { return bottomShown; });
        QAction newWin;
        newWin.setCheckable(true);
        QAction sizeH;
        sizeH.setCheckable(true);
        commands.bind(&newWin, QStringLiteral("tchkNewWin"));
        commands.bind(&sizeH, QStringLiteral("tchkSizeH"));
        QVERIFY(!newWin.isChecked());
        QVERIFY(sizeH.isChecked());

        commands.run(QStringLiteral("tchkNewWin"), true);
        QVERIFY(commands.isChecked(QStringLiteral("tchkNewWin")));
        QVERIFY(newWin.isChecked());
        commands.run(QStringLiteral("tchkNewWin"), false);
        QVERIFY(!commands.isChecked(QStringLiteral("tchkNewWin")));
        QCOMPARE(clicks, (QList<bool>{true, false}));
        // Pressed without a click: the state is the button's, and stays through a refresh.
        QAction menuEntry;
        menuEntry.setCheckable(true);
        commands.bind(&menuEntry, QStringLiteral("tchkNewWin"));
        newWin.setChecked(true);
        commands.refresh();
        QVERIFY(commands.isChecked(QStringLiteral("tchkNewWin")));
        QVERIFY(menuEntry.isChecked());
        QCOMPARE(clicks.size(), 2);

        // A click that the command turns down leaves the state its rule gives.
        commands.run(QStringLiteral("tchkSizeH"), false);
        QVERIFY(sizeH.isChecked());
        bottomShown = false;
        commands.refresh();
        QVERIFY(!sizeH.isChecked());
        QVERIFY(!commands.isChecked(QStringLiteral("tcmdBrowReload"))); // no such command
    }

    void dropDownEntriesGoToTheirButton()
    {
        CommandRegistry commands;
        QStringList chosen;
        commands.addEntries(QStringLiteral("tdwnUpDir"), [&chosen](const QString &key, const QString &text) {
            chosen << key + QLatin1Char('=') + text;
        });
        commands.runEntry(QStringLiteral("tdwnUpDir_C2"), QStringLiteral("http://a.example/b/"));
        commands.runEntry(QStringLiteral("tdwnURLPlus_C2"), QStringLiteral("+2")); // no handler
        commands.runEntry(QStringLiteral("tdwnUpDir"), QStringLiteral("no entry number"));
        QCOMPARE(chosen, QStringList{QStringLiteral("tdwnUpDir_C2=http://a.example/b/")});
    }

    void forgetsDeletedActions()
    {
        CommandRegistry commands;
        auto *button = new QAction;
        commands.bind(button, QStringLiteral("tcmdBrowStop"));
        delete button;
        commands.add(QStringLiteral("tcmdBrowStop"), [] {});
        commands.refresh();
        QVERIFY(commands.isEnabled(QStringLiteral("tcmdBrowStop")));
    }
};

QTEST_MAIN(TestCommandRegistry)
#include "tst_commandregistry.moc"
