#include "personal/userinforecord.h"

#include <QTest>

using MonthDay = std::optional<std::pair<int, int>>;
Q_DECLARE_METATYPE(MonthDay)

class TestUserInfoRecord : public QObject
{
    Q_OBJECT

private slots:
    void sections()
    {
        QCOMPARE(UserInfoRecord::sectionName(0), QStringLiteral("User1"));
        QCOMPARE(UserInfoRecord::sectionName(2), QStringLiteral("User3"));
    }

    void yearItemsWithTheirEra()
    {
        const QStringList items = UserInfoRecord::yearItems(2026);
        QCOMPARE(items.size(), 2026 - 1926 + 1);
        QCOMPARE(items.first(), QStringLiteral("1926年(昭和1年)"));
        QCOMPARE(items.at(1988 - 1926), QStringLiteral("1988年(昭和63年)"));
        QCOMPARE(items.at(1989 - 1926), QStringLiteral("1989年(平成1年)"));
        QCOMPARE(items.at(2018 - 1926), QStringLiteral("2018年(平成30年)"));
        QCOMPARE(items.at(2019 - 1926), QStringLiteral("2019年(令和1年)"));
        QCOMPARE(items.last(), QStringLiteral("2026年(令和8年)"));
        QCOMPARE(UserInfoRecord::yearItems(2000).last(), QStringLiteral("2000年(平成12年)"));
        QCOMPARE(items.at(UserInfoRecord::defaultYearIndex(items.size())).left(4), QStringLiteral("2002"));
    }

    void listsOfTheWindow()
    {
        QCOMPARE(UserInfoRecord::monthItems().size(), 12);
        QCOMPARE(UserInfoRecord::monthItems().last(), QStringLiteral("12月"));
        QCOMPARE(UserInfoRecord::dayItems().size(), 31);
        QCOMPARE(UserInfoRecord::dayItems().first(), QStringLiteral("1日"));
        const QStringList prefectures = UserInfoRecord::prefectures();
        QCOMPARE(prefectures.size(), 47);
        QCOMPARE(prefectures.first(), QStringLiteral("北海道"));
        QCOMPARE(prefectures.at(4), QStringLiteral("宮城県"));
        QCOMPARE(prefectures.at(12), QStringLiteral("東京都"));
        QCOMPARE(prefectures.at(30), QStringLiteral("島根県"));
        QCOMPARE(prefectures.last(), QStringLiteral("沖縄県"));
    }

    void yearIndex_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("index");
        QTest::newRow("first year") << "1926" << 0;
        QTest::newRow("Heisei year") << "1990" << 64;
        QTest::newRow("empty matches the first") << "" << 0;
        QTest::newRow("a prefix matches") << "19" << 0;
        QTest::newRow("before the list") << "1925" << -1;
        QTest::newRow("after the list") << "2030" << -1;
    }

    void yearIndex()
    {
        QFETCH(QString, year);
        QFETCH(int, index);
        QCOMPARE(UserInfoRecord::yearIndexFor(UserInfoRecord::yearItems(2026), year), index);
    }

    void monthAndDay_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<MonthDay>("positions");
        QTest::newRow("usual") << "5" << "9" << MonthDay(std::make_pair(4, 8));
        QTest::newRow("31 February") << "2" << "31" << MonthDay(std::make_pair(1, 30));
        QTest::newRow("month 13") << "13" << "1" << MonthDay();
        QTest::newRow("month 0") << "0" << "1" << MonthDay();
        QTest::newRow("day 32") << "1" << "32" << MonthDay();
        QTest::newRow("missing day") << "1" << "" << MonthDay();
        QTest::newRow("not a number") << "x" << "1" << MonthDay();
    }

    void monthAndDay()
    {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(MonthDay, positions);
        QCOMPARE(UserInfoRecord::monthDayPositions(month, day), positions);
    }
};

QTEST_GUILESS_MAIN(TestUserInfoRecord)
#include "tst_userinforecord.moc"
