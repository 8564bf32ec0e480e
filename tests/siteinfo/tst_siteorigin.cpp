#include "siteinfo/siteorigin.h"

#include <QTest>

class TestSiteOrigin : public QObject
{
    Q_OBJECT

private slots:
    void matchesPageToSite_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("match");

        QTest::newRow("same host") << "http://example.com/login" << "http://example.com/" << true;
        QTest::newRow("other path and query") << "https://example.com/a/b?c=d#e" << "https://example.com/top" << true;
        QTest::newRow("www. page, site without") << "http://www.example.com/" << "http://example.com/" << true;
        QTest::newRow("page without, site with www.") << "http://example.com/" << "http://www.example.com/" << true;
        QTest::newRow("both with www.") << "https://www.example.com/" << "https://www.example.com/x" << true;
        QTest::newRow("site on a sub-domain of the page") << "https://example.com/" << "https://login.example.com/" << true;
        QTest::newRow("www. page, site on a sub-domain") << "https://www.example.com/" << "https://login.example.com/" << true;
        QTest::newRow("letter case of the host") << "http://example.com/" << "http://Example.COM/" << true;
        QTest::newRow("http site, https page") << "https://example.com/" << "http://example.com/" << true;
        QTest::newRow("explicit default port") << "http://example.com/" << "http://example.com:80/" << true;
        QTest::newRow("same port") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/login" << true;
        QTest::newRow("http and https on their own ports") << "https://example.com:8443/" << "http://example.com:8443/" << true;

        QTest::newRow("bare substring of the host") << "http://rasel.test/" << "http://vendrasel.test/" << false;
        QTest::newRow("bare substring, shorter") << "http://xample.com/" << "http://example.com/" << false;
        QTest::newRow("host only in the query") << "http://evil.test/" << "http://example.com/?next=http://evil.test/" << false;
        QTest::newRow("host only in the path") << "http://evil.test/" << "http://example.com/evil.test/" << false;
        QTest::newRow("host only in the user info") << "http://evil.test/" << "http://evil.test@example.com/" << false;
        QTest::newRow("page on a sub-domain of the site") << "http://login.example.com/" << "http://example.com/" << false;
        QTest::newRow("site host longer at the front only") << "http://ample.com/" << "http://example.com/" << false;
        QTest::newRow("a top-level domain is no site") << "http://www.com/" << "http://example.com/" << false;
        QTest::newRow("an address is no domain") << "http://0.0.1/" << "http://127.0.0.1/" << false;
        QTest::newRow("https site, http page") << "http://example.com/" << "https://example.com/" << false;
        QTest::newRow("port only in the page") << "http://127.0.0.1:8080/" << "http://127.0.0.1/" << false;
        QTest::newRow("port only in the site") << "http://127.0.0.1/" << "http://127.0.0.1:8080/" << false;
        QTest::newRow("other port") << "http://example.com:8081/" << "http://example.com:8080/" << false;
        QTest::newRow("https default port against http's") << "https://example.com:80/" << "http://example.com/" << false;
        QTest::newRow("local file") << "file:///tmp/a.html" << "http://example.com/" << false;
        QTest::newRow("local file, file site") << "file:///tmp/a.html" << "file:///tmp/a.html" << false;
        QTest::newRow("blank page") << "about:blank" << "http://example.com/" << false;
        QTest::newRow("data page") << "data:text/html,x" << "http://example.com/" << false;
        QTest::newRow("ftp page") << "ftp://example.com/" << "http://example.com/" << false;
        QTest::newRow("ftp site") << "http://example.com/" << "ftp://example.com/" << false;
        QTest::newRow("empty site") << "http://example.com/" << "" << false;
        QTest::newRow("empty page") << "" << "http://example.com/" << false;
    }

    void matchesPageToSite()
    {
        QFETCH(QString, page);
        QFETCH(QString, stored);
        QFETCH(bool, match);
        QCOMPARE(PageMatchesSite(QUrl(page), QUrl(stored)), match);
    }

    void readsTheStoredAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("match");

        QTest::newRow("full address") << "https://example.com/login" << "https://example.com/" << true;
        QTest::newRow("blanks around") << "  https://example.com/login \t" << "https://example.com/" << true;
        QTest::newRow("no scheme means http") << "example.com/login" << "http://example.com/" << true;
        QTest::newRow("no scheme, with port") << "localhost:8080/login" << "http://localhost:8080/" << true;
        QTest::newRow("no scheme, other port") << "localhost:8080/login" << "http://localhost/" << false;
        QTest::newRow("empty") << "" << "http://example.com/" << false;
    }

    void readsTheStoredAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, page);
        QFETCH(bool, match);
        QCOMPARE(PageMatchesSite(QUrl(page), StoredSiteUrl(text)), match);
    }

    void givesTheOriginAsThePageSeesIt_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("origin");

        QTest::newRow("https") << "https://Example.com/a?b#c" << "https://example.com";
        QTest::newRow("default port dropped") << "http://example.com:80/" << "http://example.com";
        QTest::newRow("other port kept") << "http://127.0.0.1:8080/x" << "http://127.0.0.1:8080";
        QTest::newRow("user info dropped") << "http://u:p@example.com/" << "http://example.com";
        QTest::newRow("IPv6") << "http://[::1]:8080/" << "http://[::1]:8080";
        QTest::newRow("international name") << "https://bücher.example/" << "https://xn--bcher-kva.example";
        QTest::newRow("local file") << "file:///tmp/a.html" << "";
        QTest::newRow("blank page") << "about:blank" << "";
    }

    void givesTheOriginAsThePageSeesIt()
    {
        QFETCH(QString, page);
        QFETCH(QString, origin);
        QCOMPARE(PageOrigin(QUrl(page)), origin);
    }
};

QTEST_GUILESS_MAIN(TestSiteOrigin)
#include "tst_siteorigin.moc"
