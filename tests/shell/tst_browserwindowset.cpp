#include "shell/browserwindowset.h"

#include <QTest>

class TestBrowserWindowSet : public QObject
{
    Q_OBJECT

private slots:
    void lowestFreeIndexIsReused()
    {
        BrowserWindowSet set;
        QCOMPARE(set.nextFreeIndex(), 1);
        set.load(1);
        set.load(3);
        QCOMPARE(set.nextFreeIndex(), 2);
        set.load(2);
        QCOMPARE(set.nextFreeIndex(), 4);
        QCOMPARE(set.count(), 3);
    }

    void newRowsJoinAtTheEnd()
    {
        BrowserWindowSet set;
        set.load(1);
        set.load(3);
        set.refreshRows();
        QCOMPARE(set.rows(), QList<int>({1, 3}));
        set.load(2);
        set.refreshRows();
        QCOMPARE(set.rows(), QList<int>({1, 3, 2}));
        set.unload(3);
        set.refreshRows();
        QCOMPARE(set.rows(), QList<int>({1, 2}));
    }

    void closingPicksMostRecentlyActivated()
    {
        BrowserWindowSet set;
        for (int i : {1, 2, 3})
            set.load(i);
        set.refreshActivationOrder(1);
        set.refreshActivationOrder(3);
        set.refreshActivationOrder(2);
        QCOMPARE(set.activationOrder(), QList<int>({2, 3, 1}));
        set.unload(2);
        QCOMPARE(set.mostRecentlyActivated(), 3);
        set.refreshActivationOrder(3);
        QCOMPARE(set.activationOrder(), QList<int>({3, 1}));
    }

    // Windows opened before any refresh ordered them (the first page still loading).
    void closingBeforeAnyActivationPicksAnOpenWindow()
    {
        BrowserWindowSet set;
        for (int i : {1, 2, 3})
            set.load(i);
        set.unload(2);
        QVERIFY(set.activationOrder().isEmpty());
        QCOMPARE(set.mostRecentlyActivated(), 1);
        set.refreshActivationOrder(3);
        set.unload(3);
        QCOMPARE(set.mostRecentlyActivated(), 1);
        set.load(4);
        set.unload(1);
        QCOMPARE(set.mostRecentlyActivated(), 4); // listed ones gone, an unlisted one left
        set.unload(4);
        QCOMPARE(set.mostRecentlyActivated(), -1);
    }

    void spareWindowIsNeverListed()
    {
        BrowserWindowSet set;
        set.refreshActivationOrder(0);
        set.refreshRows();
        QVERIFY(set.activationOrder().isEmpty());
        QVERIFY(set.rows().isEmpty());
        QCOMPARE(set.mostRecentlyActivated(), -1);
        set.unload(0);
        QVERIFY(set.exists(0));
    }

    void reusedIndexFindsOldRecord()
    {
        BrowserWindowSet set;
        set.load(2);
        set.state(2).WindowTitle = QStringLiteral("old");
        set.unload(2);
        set.load(2);
        QCOMPARE(set.state(2).WindowTitle, QStringLiteral("old"));
        set.resetStates();
        QCOMPARE(set.state(2).WindowTitle, QString());
    }

    void fitTabWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tabWidth");
        QTest::newRow("ten tabs on 6000") << 6000 << 10 << 1375;
        QTest::newRow("all fit") << 6000 << 3 << 1833;
        QTest::newRow("narrow strip") << 1200 << 2 << 0;
        QTest::newRow("no tabs") << 6000 << 0 << 0;
    }

    void fitTabWidth()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, tabWidth);
        QCOMPARE(FitTabWidth(width, count), tabWidth);
    }
};

QTEST_GUILESS_MAIN(TestBrowserWindowSet)
#include "tst_browserwindowset.moc"
