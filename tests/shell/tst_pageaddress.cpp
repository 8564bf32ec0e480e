#include "shell/pageaddress.h"

#include <QTest>

class TestPageAddress : public QObject
{
    Q_OBJECT

private slots:
    void sameAddress_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << "http://example.jp/serch.html" << "http://example.jp/serch.html" << true;
        QTest::newRow("host without final slash") << "http://example.jp" << "http://example.jp/" << true;
        QTest::newRow("default port written out") << "http://example.jp:80/serch.html" << "http://example.jp/serch.html" << true;
        QTest::newRow("https default port") << "https://example.jp:443/" << "https://example.jp/" << true;
        QTest::newRow("letter case of scheme and host") << "HTTP://Example.JP/serch.html" << "http://example.jp/serch.html" << true;
        QTest::newRow("dot segments") << "http://example.jp/a/../serch.html" << "http://example.jp/serch.html" << true;
        QTest::newRow("blanks around") << "  http://example.jp/serch.html " << "http://example.jp/serch.html" << true;
        QTest::newRow("other port") << "http://example.jp:8080/" << "http://example.jp/" << false;
        QTest::newRow("other path") << "http://example.jp/serch.html" << "http://example.jp/found.html" << false;
        QTest::newRow("path case counts") << "http://example.jp/Serch.html" << "http://example.jp/serch.html" << false;
        QTest::newRow("folder and page differ") << "http://example.jp/dir" << "http://example.jp/dir/" << false;
        QTest::newRow("https is not http") << "https://example.jp/" << "http://example.jp/" << false;
        QTest::newRow("query counts") << "http://example.jp/s?a=1" << "http://example.jp/s" << false;
        QTest::newRow("nothing configured") << "" << "" << false;
    }

    void sameAddress()
    {
        QFETCH(QString, configured);
        QFETCH(QString, loaded);
        QFETCH(bool, same);
        QCOMPARE(SameAddress(configured, loaded), same);
        QCOMPARE(SameAddress(loaded, configured), same);
    }
};

QTEST_APPLESS_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
