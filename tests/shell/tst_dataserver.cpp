#include "shell/dataserver.h"
#include "siteinfo/siterecord.h"

#include <QTest>

class TestDataServer : public QObject
{
    Q_OBJECT

private slots:
    void siteInfoPageNumber_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("number");
        const QString own = QStringLiteral("qrc:/dataserver/");
        QTest::newRow("site 1234") << own << "qrc:/dataserver/ServerData/html/info12/info1234.html" << 1234;
        QTest::newRow("site 7") << own << "qrc:/dataserver/ServerData/html/info0/info7.html" << 7;
        QTest::newRow("any folder number") << own << "qrc:/dataserver/ServerData/html/info99/info5.html" << 5;
        QTest::newRow("query and fragment") << own << "qrc:/dataserver/ServerData/html/info0/info3.html?a=1#x" << 3;
        QTest::newRow("our own page") << own << "qrc:/dataserver/ServerData/html/gone.html?site=3" << -1;
        QTest::newRow("other file name") << own << "qrc:/dataserver/ServerData/html/info0/info3.htm" << -1;
        QTest::newRow("no number") << own << "qrc:/dataserver/ServerData/html/info/info.html" << -1;
        QTest::newRow("deeper path") << own << "qrc:/dataserver/ServerData/html/info0/x/info3.html" << -1;
        QTest::newRow("too many digits") << own << "qrc:/dataserver/ServerData/html/info0/info1234567890.html" << -1;
        QTest::newRow("another base") << own << "https://data.example/ServerData/html/info0/info3.html" << -1;
        QTest::newRow("server base")
            << "https://data.example/" << "https://data.example/ServerData/html/info0/info3.html" << 3;
    }

    void siteInfoPageNumber()
    {
        QFETCH(QString, base);
        QFETCH(QString, address);
        QFETCH(int, number);
        QCOMPARE(DataServer::SiteInfoPageNumber(QUrl(address), base), number);
    }

    void everyAddressTheSitePanelOpensIsAnswered()
    {
        const QString base = DataServer::baseAddress();
        QVERIFY(base.endsWith('/'));
        for (int id : { 1, 99, 100, 1234, 4999, 123456 })
            QCOMPARE(DataServer::SiteInfoPageNumber(QUrl(SiteInfoPageAddress(base, id)), base), id);
    }

    void goneSitePage()
    {
        QCOMPARE(DataServer::GoneSitePage("qrc:/dataserver/", 1234),
                 QUrl("qrc:/dataserver/ServerData/html/gone.html?site=1234"));
        QVERIFY(DataServer::isOwnResources("qrc:/dataserver/"));
        QVERIFY(!DataServer::isOwnResources("https://data.example/"));
    }
};

QTEST_GUILESS_MAIN(TestDataServer)
#include "tst_dataserver.moc"
