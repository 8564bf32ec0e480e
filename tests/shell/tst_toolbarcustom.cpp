#include "shell/toolbarcustom.h"

#include <QTest>

using namespace ToolbarCustom;

class TestToolbarCustom : public QObject
{
    Q_OBJECT

private slots:
    void currentList_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<int>>("list");
        QTest::newRow("blank is the default")
            << "  " << QList<int>{1, 2, 3, 99, 4, 99, 5, 99, 6, 7, 8, 9, 10, 99, 11, 99, 12, 13, 99, 14, 15, 99, 16, 99, 17, 18, 19};
        QTest::newRow("only 13 and 14") << "13,14" << QList<int>{13, 14};
        QTest::newRow("blanks around entries") << " 1 , 99 ,2" << QList<int>{1, 99, 2};
        QTest::newRow("other entries left out") << "1,x,0,20,,98,2" << QList<int>{1, 2};
        QTest::newRow("a button once") << "11,99,11,99" << QList<int>{11, 99, 99};
    }

    void currentList()
    {
        QFETCH(QString, setting);
        QFETCH(QList<int>, list);
        QCOMPARE(CurrentList(setting), list);
    }

    void availableListHoldsTheRest()
    {
        QCOMPARE(AvailableList({13, 99, 14}),
                 (QList<int>{99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19}));
        QCOMPARE(AvailableList(CurrentList(QString())), QList<int>{99});
    }

    void nodeKeys()
    {
        const QList<int> list{1, 99, 11, 99, 99, 12};
        QStringList keys;
        for (int i = 0; i < list.size(); ++i)
            keys << CurrentKey(list, i);
        QCOMPARE(keys, (QStringList{"key_1", "key1_99", "key_11", "key2_99", "key3_99", "key_12"}));
        QCOMPARE(AvailableKey(99), QStringLiteral("key_99"));
        QCOMPARE(NumberOfKey(QStringLiteral("key12_99")), 99);
        QCOMPARE(NumberOfKey(QStringLiteral("key_17")), 17);
    }

    void captionsAndPictures()
    {
        QCOMPARE(Caption(99), QStringLiteral("区切り"));
        QCOMPARE(Picture(99), QString());
        QCOMPARE(Caption(10), QStringLiteral("Homeに戻る"));
        QCOMPARE(Picture(10), QStringLiteral("tobBrowH"));
        QCOMPARE(Caption(11), QStringLiteral("お気に入りに追加"));
        QCOMPARE(Picture(11), QStringLiteral("addbm"));
        QCOMPARE(ToSetting({1, 99, 13}), QStringLiteral("1,99,13"));
    }

    void add_data()
    {
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<int>>("result");
        QTest::newRow("after the first") << QList<int>{1, 2, 3} << 0 << 11 << QList<int>{1, 11, 2, 3};
        QTest::newRow("after the last") << QList<int>{1, 2} << 1 << 99 << QList<int>{1, 2, 99};
        QTest::newRow("into an empty list") << QList<int>{} << -1 << 13 << QList<int>{13};
    }

    void add()
    {
        QFETCH(QList<int>, list);
        QFETCH(int, after);
        QFETCH(int, number);
        QFETCH(QList<int>, result);
        QCOMPARE(Add(list, after, number), result);
    }

    void remove_data()
    {
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("result"); // empty: refused
        QTest::newRow("between separators") << QList<int>{1, 99, 11, 99, 12} << 2 << QList<int>{1, 99, 12};
        QTest::newRow("a separator") << QList<int>{1, 99, 12} << 1 << QList<int>{1, 12};
        QTest::newRow("last one") << QList<int>{1, 99, 13} << 2 << QList<int>{1, 99};
        QTest::newRow("fixed button") << QList<int>{1, 99, 13} << 0 << QList<int>{};
        QTest::newRow("fixed 12") << QList<int>{12, 13} << 0 << QList<int>{};
        QTest::newRow("no node") << QList<int>{13} << -1 << QList<int>{};
    }

    void remove()
    {
        QFETCH(QList<int>, list);
        QFETCH(int, index);
        QFETCH(QList<int>, result);
        const std::optional<QList<int>> removed = Remove(list, index);
        QCOMPARE(removed.has_value(), !result.isEmpty());
        if (removed)
            QCOMPARE(*removed, result);
    }

    void move()
    {
        const QList<int> list{1, 99, 13};
        QCOMPARE(MoveUp(list, 2), (QList<int>{1, 13, 99}));
        QCOMPARE(MoveDown(list, 0), (QList<int>{99, 1, 13})); // fixed buttons move too
        QVERIFY(!MoveUp(list, 0));
        QVERIFY(!MoveDown(list, 2));
        QVERIFY(!MoveUp(list, -1));
    }

    void fixedButtonMessage()
    {
        QCOMPARE(FixedButtonMessage(QStringLiteral("お気に入り")), QStringLiteral("お気に入り は外すことができません。"));
        QCOMPARE(FixedButtonTitle(), QStringLiteral("固定ボタン"));
    }
};

QTEST_APPLESS_MAIN(TestToolbarCustom)
#include "tst_toolbarcustom.moc"
