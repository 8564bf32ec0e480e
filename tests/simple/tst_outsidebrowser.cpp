#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"
#include "simple/outsidebrowser.h"
#include "simple/servedbrowsertracker.h"
#include "support/chromiumtest.h"
#include "support/httpserver.h"
#include "support/pageengine.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// The outside browser of simple mode on a real, headless Chromium.
class TestOutsideBrowser : public QObject
{
    Q_OBJECT

    HttpServer server;
    std::unique_ptr<ChromiumFixture> chromium;
    std::unique_ptr<OutsideBrowser> outside;
    QTimer timManag;

    QString home() const { return server.url("/home.html").toString(); }

    OutsideBrowser &makeOutside()
    {
        outside = std::make_unique<OutsideBrowser>(chromium->options(), home());
        connect(&timManag, &QTimer::timeout, &outside->tracker(), &ServedBrowserTracker::track);
        return *outside;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.addRoute("/home.html", "<html><head><title>Home</title></head><body>home</body></html>");
        server.addRoute("/picture.png", QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="),
            "image/png");
        timManag.setInterval(100);
    }

    void init()
    {
        chromium = std::make_unique<ChromiumFixture>();
    }

    void cleanup()
    {
        timManag.stop();
        outside.reset();
        chromium.reset();
    }

    void startsOnTheHomePageAndServesIt()
    {
        OutsideBrowser &browser = makeOutside();
        QSignalSpy served(&browser.tracker(), &ServedBrowserTracker::servedChanged);
        browser.start();
        QVERIFY(served.wait(60000));
        QVERIFY(browser.served());
        QTRY_COMPARE_WITH_TIMEOUT(browser.served()->url(), home(), 30000);
        QCOMPARE(browser.browser().pages().size(), 1);
    }

    void opensTheHomePageWhenNoPageShowsHtml_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pagesAfter");
        QTest::newRow("an image alone") << "/picture.png" << 2;
        QTest::newRow("an HTML page") << "/home.html" << 1;
    }

    void opensTheHomePageWhenNoPageShowsHtml()
    {
        QFETCH(QString, shown);
        QFETCH(int, pagesAfter);
        // A browser of the account runs already, showing one page.
        QVERIFY(chromium->start());
        DevToolsPage *first = chromium->browser().pages().value(0);
        QVERIFY(first);
        QVERIFY(LoadPage(*first, server.url(shown)));

        OutsideBrowser &browser = makeOutside();
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.browser().isConnected(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(browser.browser().pages().size(), pagesAfter, 30000);
        // Give a mistaken second window the time to appear.
        QTest::qWait(OutsideBrowser::DocumentReportWaitMs + 500);
        QCOMPARE(browser.browser().pages().size(), pagesAfter);
        if (pagesAfter == 2)
            QCOMPARE(browser.served()->url(), home());
    }

    void closingEveryPageEmptiesTheServedBrowser()
    {
        OutsideBrowser &browser = makeOutside();
        QSignalSpy available(&browser.tracker(), &ServedBrowserTracker::lookupAvailable);
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.served(), 60000);
        timManag.start();
        QVERIFY(browser.openServedWindow(server.url("/home.html").toString()));
        QCOMPARE(browser.browser().pages().size(), 2);

        for (DevToolsPage *page : browser.browser().pages())
            page->close();
        QTRY_COMPARE_WITH_TIMEOUT(browser.tracker().rememberedHandle(), ServedHandle::None, 30000);
        QVERIFY(!browser.served());
        QVERIFY(!available.isEmpty());
        QCOMPARE(available.last().first().toBool(), false);
    }

    void aKilledBrowserIsReportedAndStartedAgain()
    {
        OutsideBrowser &browser = makeOutside();
        QSignalSpy failed(&browser, &OutsideBrowser::failed);
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.served(), 60000);
        timManag.start();

        QVERIFY(chromium->kill());
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
        QCOMPARE(failed.last().first().toString(), OutsideBrowserText::connectionLost());
        QTRY_COMPARE_WITH_TIMEOUT(browser.tracker().rememberedHandle(), ServedHandle::None, 10000);

        // The next command that needs a window starts the browser again.
        DevToolsPage *page = browser.openServedWindow(home());
        QVERIFY(page);
        QCOMPARE(browser.served(), page);
        QCOMPARE(failed.size(), 1);
    }

    void reportsABrowserThatCannotStart()
    {
        ChromiumOptions options = chromium->options();
        options.executable = QStringLiteral("/nonexistent/chromium");
        outside = std::make_unique<OutsideBrowser>(options, home());
        QSignalSpy failed(outside.get(), &OutsideBrowser::failed);
        outside->start();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
        QCOMPARE(failed.last().first().toString(), OutsideBrowserText::startFailed());
        QVERIFY(!outside->openServedWindow(home()));
        QVERIFY(!outside->served());
        QCOMPARE(failed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOutsideBrowser)
#include "tst_outsidebrowser.moc"
