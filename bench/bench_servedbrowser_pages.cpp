// The served browser on a real, headless Chromium: the CPU time the program spends on
// the 100 ms tracking tick with 10 pages open, against an idle tick of the same timer;
// and the automatic input into a served page, against a replay that changes nothing.
#include "siteinfo/autoinput.h"
#include "siteinfo/siteorigin.h"
#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"
#include "simple/servedbrowsertracker.h"
#include "support/chromiumtest.h"
#include "support/httpserver.h"
#include "support/pageengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr int PageCount = 10;
constexpr int Ticks = 100;
constexpr int Rounds = 15;
const LoginValues Values{"user", "pw", "", "", "", ""};
const QString Pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// CPU milliseconds per tick of a 100 ms timer running `tick`, events handled throughout.
double cpuPerTick(const std::function<void()> &tick)
{
    QTimer timer;
    timer.setInterval(100);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        tick();
        ++ticks;
    });
    const double start = processCpuMs();
    timer.start();
    if (!QTest::qWaitFor([&] { return ticks >= Ticks; }, Ticks * 1000))
        std::fprintf(stderr, "only %d ticks ran\n", ticks);
    timer.stop();
    QTest::qWait(200); // answers of the last tick
    return (processCpuMs() - start) / ticks;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one ApplyAutoInput, the inputs set to `start` before each round.
double autoInputMs(DevToolsPage &page, const QString &start)
{
    QList<double> times;
    for (int round = 0; round < Rounds; ++round) {
        page.runScript(QStringLiteral("document.getElementsByName('loginid')[0].value = '%1';"
                                      "document.getElementsByName('passwd')[0].value = '%2'; 1")
                           .arg(start.isEmpty() ? QString() : Values[0], start.isEmpty() ? QString() : Values[1]));
        QElapsedTimer clock;
        clock.start();
        ApplyAutoInput(&page, Pattern, Values, PageOrigin(QUrl(page.url())));
        times << clock.nsecsElapsed() / 1e6;
    }
    return median(times);
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    HttpServer server;
    ChromiumFixture chromium;
    if (!server.listen() || !chromium.start()) {
        std::fprintf(stderr, "cannot start the page server or Chromium\n");
        return 1;
    }
    DevToolsBrowser &browser = chromium.browser();
    QList<DevToolsPage *> pages;
    for (int i = 0; i < PageCount; ++i) {
        DevToolsPage *page = browser.openWindow(QStringLiteral("about:blank"));
        if (!page || !LoadPage(*page, server.url(QStringLiteral("/autoinput_form.html"))))
            return 1;
        pages << page;
    }
    ServedBrowserTracker tracker(browser);
    if (!QTest::qWaitFor([&] { return tracker.allPagesKnown(); }, 30000))
        std::fprintf(stderr, "not every page reported; the tick measures polls as well\n");

    const double idle = cpuPerTick([] {});
    const double tracking = cpuPerTick([&] { tracker.track(); });
    std::printf("tracking tick, %d pages: %.3f ms CPU per tick; idle tick %.3f ms; difference %.3f ms (goal <= 2 ms)\n",
                PageCount, tracking, idle, tracking - idle);

    autoInputMs(*pages.first(), QString()); // warms the page and the connection up
    const double unchanged = autoInputMs(*pages.first(), QStringLiteral("filled"));
    const double filling = autoInputMs(*pages.first(), QString());
    std::printf("auto-input on a served page: %.1f ms (goal <= 100 ms); replay changing nothing %.1f ms; ratio %.2f\n",
                filling, unchanged, filling / unchanged);
    return 0;
}
