// Link list of a page with 10,000 links, from the command to the file written, against
// one empty snapshot of the same page (the cost of asking the page anything at all).
#include "convert/linklist.h"
#include "convert/pageconversion.h"
#include "shell/windows/webenginebrowserpage.h"
#include "siteinfo/framedocuments.h"
#include "support/httpserver.h"
#include "support/windows/webenginetest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <cstdio>

namespace {

QByteArray pageWithLinks(int count)
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 4) {
        case 0: html += "<a href='/p" + n + ".html'>ページ " + n + "</a>"; break;
        case 1: html += "<a href='/i" + n + ".jpg'><img src='/t" + n + ".png'></a>"; break;
        case 2: html += "<a href='http://other.test/x" + n + "'>外部 " + n + "</a>"; break;
        default: html += "<a href='mailto:u" + n + "@a.test'>mail</a>"; break;
        }
    }
    return html + "</body></html>";
}

template <typename Run>
double bestOf(int rounds, Run run)
{
    double best = 1e12;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTest::prepareEnvironment();
    QApplication app(argc, argv);
    HttpServer server;
    QTemporaryDir folder;
    if (!server.listen() || !folder.isValid())
        return 1;
    server.addRoute("/links", pageWithLinks(10000));
    QWebEngineView view;
    WebEngineBrowserPage page(&view);
    if (!WebEngineTest::load(view, server.url(QStringLiteral("/links"))))
        return 1;

    const QString path = folder.filePath(QStringLiteral("linklist.html"));
    const double empty = bestOf(5, [&] { page.runScript(QStringLiteral("0")); });
    bool ok = true;
    const double list = bestOf(5, [&] { ok = MakeLinkList(page, path, LinkListMode::PageImages) && ok; });
    const double snapshot = bestOf(5, [&] { page.runScript(FrameDocumentsScript(PageLinksFunction())); });
    std::printf("of which the links snapshot: %.1f ms\n", snapshot);
    std::printf("link list of 10000 links: %.1f ms (goal <= 300 ms); empty snapshot: %.2f ms; ratio %.0fx\n", list,
                empty, list / std::max(empty, 0.01));
    return ok && list <= 300 ? 0 : 1;
}
