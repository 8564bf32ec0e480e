#include "shell/toolbarlayout.h"

#include <QTest>

class TestToolbarLayout : public QObject
{
    Q_OBJECT

private slots:
    void toolbarNumbers_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("blank takes the default") << "  "
            << QList<int>{1, 2, 3, 99, 4, 99, 5, 99, 6, 7, 8, 9, 10, 99, 11, 99, 12, 13, 99, 14, 15, 99, 16, 99, 17, 18, 19};
        QTest::newRow("missing fixed buttons come first, highest leftmost") << "13,14"
            << QList<int>{12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 13, 14};
        QTest::newRow("present fixed buttons keep their place") << "5,13,1,2,3,4,6,7,8,9,10,12"
            << QList<int>{5, 13, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12};
        QTest::newRow("entries that are not numbers count as 0") << "1,2,3,4,5,6,7,8,9,10,x,12"
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 12};
        QTest::newRow("a non-number does not stand for a fixed button") << "1,2,3,4,5,6,7,8,9,10,12x"
            << QList<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
    }

    void toolbarNumbers()
    {
        QFETCH(QString, setting);
        QFETCH(QList<int>, expected);
        QCOMPARE(ToolbarLayout::toolbarNumbers(setting), expected);
    }

    void catalogue()
    {
        const auto home = ToolbarLayout::buttons(10);
        QCOMPARE(home.size(), 2);
        QCOMPARE(home[0].key, QStringLiteral("tcmdBrowHome"));
        QCOMPARE(home[0].picture, QStringLiteral("home2"));
        QCOMPARE(home[1].key, QStringLiteral("tcmdBrowHome2"));
        QCOMPARE(home[1].picture, QStringLiteral("tobBrowH"));
        QCOMPARE(home[1].tooltip, QStringLiteral("Homeに戻る"));
        QCOMPARE(ToolbarLayout::buttons(17).first().style, ToolbarLayout::Style::DropDown);
        QCOMPARE(ToolbarLayout::buttons(16).first().style, ToolbarLayout::Style::Check);
        QVERIFY(ToolbarLayout::buttons(99).isEmpty());
        QVERIFY(ToolbarLayout::buttons(0).isEmpty());
        QVERIFY(ToolbarLayout::buttons(20).isEmpty());
        for (int number = 1; number <= 19; ++number)
            QCOMPARE(ToolbarLayout::isFixed(number), number <= 10 || number == 12);
    }

    void fixedMenus()
    {
        const auto minus = ToolbarLayout::fixedMenu(QStringLiteral("tdwnURLMinus"));
        QStringList keys;
        for (const auto &entry : minus)
            keys.append(entry.key);
        QCOMPARE(keys, (QStringList{"tdwnURLMinus_C1", "", "tdwnURLMinus_C2", "", "tdwnURLMinus_C3", "tdwnURLMinus_C4"}));
        QCOMPARE(minus.first().text, QStringLiteral("桁を落として１減（例：100→99）(&Z)"));
        QCOMPARE(ToolbarLayout::fixedMenu(QStringLiteral("tcmdLinkList")).last().key, QStringLiteral("tcmdLinkList_C20"));
        QVERIFY(ToolbarLayout::fixedMenu(QStringLiteral("tdwnUpDir")).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestToolbarLayout)
#include "tst_toolbarlayout.moc"
