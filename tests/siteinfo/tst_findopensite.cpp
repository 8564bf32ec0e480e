/*
 * Tests OpenSiteCandidates, which picks the stored sites that fit a page address, against a
 * temporary site book. The book is filled once with sites that differ in scheme, sub-domain, port,
 * letter case and host suffix, plus one with no URL. It also checks the question and title strings
 * shown when several sites match.
 */
#include "store/sitestore.h"
#include "support/tempsitebook.h"
#include "siteinfo/findopensite.h"

#include <QTest>

class TestFindOpenSite : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;

    // Inserts one SiteRecord with the given id, a name built from that id and the address as the
    // site URL; the type defaults to 1.
    void addSite(int id, const QString &address, int type = 1)
    {
        SiteRecord site;
        site.SiteID = id;
        site.Type = type;
        site.SiteName = QStringLiteral("site %1").arg(id);
        site.SiteURL = address;
        QVERIFY(m_book->store().insertSite(site));
    }

private slots:
    // One book for every case: making a database takes a while.
    void initTestCase()
    {
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
        addSite(5, QStringLiteral("https://www.example.com/login"));
        addSite(2, QStringLiteral("http://example.com/"));
        addSite(3, QStringLiteral("https://xample.com/"));
        addSite(4, QStringLiteral("https://login.example.com/members/"));
        addSite(6, QStringLiteral("https://example.com.evil.test/"));
        addSite(7, QStringLiteral("EXAMPLE.ORG/top"));
        addSite(8, QStringLiteral("https://example.org:8443/"));
        addSite(9, QString());
    }

    void cleanupTestCase() { m_book.reset(); }

    void candidates_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<int>>("ids");
        // Results come back in ascending id order, not insertion order. The www and sub-domain
        // sites of example.com match, while xample.com and example.com.evil.test do not.
        QTest::newRow("host and www") << "https://example.com/cart" << QList<int>{2, 4, 5};
        QTest::newRow("www page") << "https://www.example.com/" << QList<int>{2, 4, 5};
        QTest::newRow("not a suffix") << "https://xample.com/" << QList<int>{3};
        // An http page leaves out the sites stored with https, so only site 2 remains.
        QTest::newRow("http page, https sites left out") << "http://example.com/" << QList<int>{2};
        // A sub-domain page matches only the site on that sub-domain, not the sites of the parent
        // domain.
        QTest::newRow("sub-domain page") << "https://login.example.com/x" << QList<int>{4};
        // A stored URL with no scheme and in capitals still matches an http page of the same host.
        QTest::newRow("no scheme stored, letter case") << "http://example.org/a" << QList<int>{7};
        QTest::newRow("port") << "https://example.org:8443/b" << QList<int>{8};
        QTest::newRow("about:blank") << "about:blank" << QList<int>{};
        QTest::newRow("no site") << "https://nowhere.test/" << QList<int>{};
    }

    void candidates()
    {
        QFETCH(QString, page);
        QFETCH(QList<int>, ids);
        QCOMPARE(OpenSiteCandidates(m_book->store(), page), ids);
    }

    void question()
    {
        // The question is built from the candidate count 3 and the position 1.
        QCOMPARE(FindOpenSiteQuestion(3, 1), QStringLiteral("3件中 1件目\r\n\r\n次に一致するサイトへ移動しますか？"));
        QCOMPARE(FindOpenSiteTitle(), QStringLiteral("候補が複数あります。"));
    }
};

QTEST_APPLESS_MAIN(TestFindOpenSite)
#include "tst_findopensite.moc"
