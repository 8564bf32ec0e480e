#include "simple/devtoolsbrowser.h"
#include "simple/devtoolsconnection.h"
#include "simple/devtoolspage.h"
#include "simple/outsidebrowser.h"
#include "simple/servedbrowsertracker.h"
#include "support/chromiumtest.h"
#include "support/httpserver.h"

#include <QTest>
#include <QTimer>

#include <memory>

// Which window is served, with Chromium's windows on an X display with a window manager,
// where bringing a window to the front moves the focus as a user's click would.
class TestServedBrowserFocus : public QObject
{
    Q_OBJECT

    HttpServer server;
    std::unique_ptr<XDisplay> display;
    std::unique_ptr<ChromiumFixture> chromium;
    std::unique_ptr<OutsideBrowser> outside;
    QTimer timManag;

    // What the window manager does when the user clicks the window.
    void activate(DevToolsPage *page)
    {
        outside->browser().connection().send(QStringLiteral("Target.activateTarget"),
                                             {{QStringLiteral("targetId"), page->targetId()}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.addRoute("/home.html", "<html><head><title>Home</title></head><body>home</body></html>");
        server.addRoute("/second.html", "<html><head><title>Second</title></head><body>second</body></html>");
        display = std::make_unique<XDisplay>();
        QVERIFY2(display->error().isEmpty(), qPrintable(display->error()));
        chromium = std::make_unique<ChromiumFixture>(ChromiumFixture::Mode::Windowed);
        outside = std::make_unique<OutsideBrowser>(chromium->options(), server.url("/home.html").toString());
        connect(&timManag, &QTimer::timeout, &outside->tracker(), &ServedBrowserTracker::track);
        timManag.start(100);
    }

    void cleanupTestCase()
    {
        timManag.stop();
        outside.reset();
        chromium.reset();
        display.reset();
    }

    void servesTheWindowBroughtToTheFront()
    {
        outside->start();
        QTRY_VERIFY_WITH_TIMEOUT(outside->served(), 60000);
        DevToolsPage *first = outside->served();

        DevToolsPage *second = outside->browser().openWindow(server.url("/second.html").toString());
        QVERIFY(second);
        activate(second);
        QTRY_COMPARE_WITH_TIMEOUT(outside->served(), second, 15000);

        activate(first);
        QTRY_COMPARE_WITH_TIMEOUT(outside->served(), first, 15000);
        // Both stay known as windows showing a page.
        QVERIFY(outside->tracker().showsHtml(first));
        QVERIFY(outside->tracker().showsHtml(second));
    }
};

QTEST_GUILESS_MAIN(TestServedBrowserFocus)
#include "tst_servedbrowserfocus.moc"
