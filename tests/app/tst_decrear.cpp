#include "app/codepage.h"
#include "app/modDecrear.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class TestDecrear : public QObject
{
    Q_OBJECT

private slots:
    void clipToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString kanji3 = QStringLiteral("東京都");
        QTest::newRow("straddling double-byte") << kanji3 << 5 << QStringLiteral("東京");
        QTest::newRow("exact fit") << kanji3 << 6 << kanji3;
        QTest::newRow("zero") << kanji3 << 0 << QString();
        QTest::newRow("negative") << kanji3 << -3 << QString();
        QTest::newRow("one byte before kanji") << QStringLiteral("a東京") << 2 << QStringLiteral("a");
        QTest::newRow("half-width katakana is one byte") << QStringLiteral("ｱｲｳ") << 2 << QStringLiteral("ｱｲ");
        QTest::newRow("under the limit") << QStringLiteral("abc") << 1000 << QStringLiteral("abc");
        QTest::newRow("memo of 600 kanji") << QString(600, QChar(u'あ')) << 1000 << QString(500, QChar(u'あ'));
        QTest::newRow("ascii then 600 kanji") << "x" + QString(600, QChar(u'あ')) << 1000
                                              << "x" + QString(499, QChar(u'あ'));
        QTest::newRow("surrogate pair kept whole") << QStringLiteral("a😀") << 1 << QStringLiteral("a");
    }

    void clipToBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(ClipToBytes(text, limit), expected);
        QVERIFY(ByteLength(ClipToBytes(text, limit)) <= qMax(limit, 0));
    }

    void byteLength()
    {
        QCOMPARE(ByteLength(QString()), 0);
        QCOMPARE(ByteLength(QStringLiteral("aｱ東")), 4);
        QCOMPARE(ByteLength(QStringLiteral("～")), 2);
    }

    void ageInYears_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("birthday passed the day before") << "1980" << "1" << "1" << QDate(2020, 1, 2) << 40;
        QTest::newRow("birthday today") << "1980" << "6" << "15" << QDate(2020, 6, 15) << 40;
        QTest::newRow("later this month") << "1980" << "6" << "20" << QDate(2020, 6, 15) << 39;
        QTest::newRow("later month") << "1980" << "12" << "1" << QDate(2020, 6, 15) << 39;
        QTest::newRow("year not a number") << "平成" << "1" << "1" << QDate(2020, 6, 15) << 0;
        QTest::newRow("empty day") << "1980" << "1" << "" << QDate(2020, 6, 15) << 0;
    }

    void ageInYears()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(AgeInYears(year, month, day, today), age);
    }

    void waitKeepsEventsRunning()
    {
        bool fired = false;
        QTimer::singleShot(10, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        WaitWithEvents(60);
        QVERIFY(clock.elapsed() >= 60);
        QVERIFY(fired);
    }

    void baseFolderFollowsEnvironment()
    {
        qputenv("VENDRASEL_HOME", "/tmp/vd-home");
        QCOMPARE(BaseFolder(), QStringLiteral("/tmp/vd-home/"));
        QCOMPARE(UserPaths::settings("Taro1"), QStringLiteral("/tmp/vd-home/data/Taro1/setting.ini"));
        QCOMPARE(UserPaths::compactBuffer(), QStringLiteral("/tmp/vd-home/buf_data.vds"));
        qunsetenv("VENDRASEL_HOME");
        QVERIFY(BaseFolder().endsWith(QStringLiteral("/vendrasel/")));
    }
};

QTEST_GUILESS_MAIN(TestDecrear)
#include "tst_decrear.moc"
