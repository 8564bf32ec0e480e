#include "shell/dataserver.h"
#include "shell/windows/dataserverpages.h"
#include "siteinfo/siterecord.h"
#include "support/windows/webenginetest.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

// The information page of a site that the site book no longer holds, as the site panel
// opens it, in the real browser engine.
class TestDataServerPages : public QObject
{
    Q_OBJECT

    QVariant run(QWebEnginePage &page, const QString &script)
    {
        QVariant result;
        bool done = false;
        page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 15000); }();
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(DataServer::isOwnResources(DataServer::baseAddress())); }

    void pageSaysTheSiteIsGone_data()
    {
        QTest::addColumn<int>("siteId");
        QTest::newRow("1234") << 1234;
        QTest::newRow("7") << 7;
    }

    void pageSaysTheSiteIsGone()
    {
        QFETCH(int, siteId);
        QWebEngineProfile profile;
        ServeOwnDataServerPages(&profile);
        QWebEnginePage page(&profile);
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(QUrl(SiteInfoPageAddress(DataServer::baseAddress(), siteId)));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QCOMPARE(loaded.last().first().toBool(), true);
        QCOMPARE(page.url(), DataServer::GoneSitePage(DataServer::baseAddress(), siteId));
        const QString text = run(page, "document.body.innerText").toString();
        QVERIFY2(text.contains(QStringLiteral("サイト番号 %1 の情報").arg(siteId)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("サイト帳にもう登録されていません")), qPrintable(text));
    }

    void numberIsShownAsTextOnly()
    {
        QWebEngineProfile profile;
        ServeOwnDataServerPages(&profile);
        QWebEnginePage page(&profile);
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        QUrl address = DataServer::GoneSitePage(DataServer::baseAddress(), 1);
        address.setQuery(QStringLiteral("site=%3Cb%3E1%3C/b%3E"));
        page.load(address);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QCOMPARE(run(page, "document.getElementById('number').textContent").toString(), QStringLiteral("?"));
        QCOMPARE(run(page, "document.getElementsByTagName('b').length").toInt(), 0);
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestDataServerPages)
#include "tst_dataserverpages.moc"
