#include "shell/urlnumber.h"

#include <QTest>

class TestUrlNumber : public QObject
{
    Q_OBJECT

private slots:
    void stepsTheNumber_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");

        const QString site = QStringLiteral("http://www.example.com/");
        QTest::newRow("add 1 keeps the zeros") << 0 << site + "pic009.jpg" << site + "pic010.jpg";
        QTest::newRow("subtract 1 keeps the width") << 10 << site + "page100.html" << site + "page099.html";
        QTest::newRow("subtract 1 dropping a digit") << 11 << site + "page100.html" << site + "page99.html";
        QTest::newRow("dropping only when the digits shrink") << 11 << site + "page101.html" << site + "page100.html";
        QTest::newRow("add 10") << 2 << site + "a95.htm" << site + "a105.htm";
        QTest::newRow("subtract 10") << 12 << site + "a95.htm" << site + "a85.htm";
        QTest::newRow("subtract 10 stops at 0") << 12 << site + "a05.htm" << site + "a00.htm";
        QTest::newRow("eight digits step their last four")
            << 0 << site + "12345678.html" << site + "12345679.html";
        QTest::newRow("not below 0") << 10 << site + "p0.html" << site + "p0.html";
        QTest::newRow("php unchanged") << 0 << site + "list5.php" << site + "list5.php";
        QTest::newRow("trailing slash unchanged") << 0 << site + "dir5/" << site + "dir5/";
        QTest::newRow("ending checked without case") << 0 << site + "IMG_0042.JPEG" << site + "IMG_0043.JPEG";
        QTest::newRow("number before the last, add")
            << 3 << site + "vol12/page05.html" << site + "vol13/page05.html";
        QTest::newRow("number before the last, subtract")
            << 13 << site + "vol10/page05.html" << site + "vol09/page05.html";
        QTest::newRow("number before the last, dropping a digit")
            << 14 << site + "vol10/page05.html" << site + "vol9/page05.html";
        QTest::newRow("no number before the last uses the last")
            << 3 << "http://example.com/page05.html" << "http://example.com/page06.html";
        QTest::newRow("no number at all") << 0 << site + "index.html" << site + "index.html";
        QTest::newRow("blanks around are trimmed") << 0 << "  " + site + "p1.html " << site + "p2.html";
        QTest::newRow("unknown mode changes nothing") << 7 << site + "p1.html" << site + "p1.html";
    }

    void stepsTheNumber()
    {
        QFETCH(int, mode);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(StepUrlNumber(mode, address), expected);
    }

    void upLevelAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("page in folders") << "http://www.example.com/a/b/c.html"
            << QStringList{"http://www.example.com/a/b/", "http://www.example.com/a/", "http://www.example.com/"};
        QTest::newRow("folder address") << "http://www.example.com/a/b/"
            << QStringList{"http://www.example.com/a/", "http://www.example.com/"};
        QTest::newRow("host root") << "http://www.example.com/" << QStringList{};
        QTest::newRow("host without slash") << "http://www.example.com" << QStringList{};
        QTest::newRow("backslashes") << "http://www.example.com\\a\\b.html"
            << QStringList{"http://www.example.com/a/", "http://www.example.com/"};
        QTest::newRow("short text") << "abc" << QStringList{};
        QTest::newRow("no slash at all") << "abcdefghijklmn" << QStringList{};
        QTest::newRow("blank") << "   " << QStringList{};
    }

    void upLevelAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, expected);
        QCOMPARE(UpLevelAddresses(address), expected);
    }
};

QTEST_APPLESS_MAIN(TestUrlNumber)
#include "tst_urlnumber.moc"
