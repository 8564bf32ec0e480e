#include "app/codepage.h"
#include "convert/linklist.h"
#include "convert/pageconversion.h"
#include "shell/windows/webenginebrowserpage.h"
#include "support/httpserver.h"
#include "support/scriptedui.h"
#include "support/windows/webenginetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <memory>

namespace {
const QString NotFound = QStringLiteral("見つかりません<BR>");
const QString SameSiteHtmlHeading = QStringLiteral("<hr><h2>同一ドメイン内のHTMLファイルへのリンク</h2>");
const QString SameSiteOtherHeading = QStringLiteral("<hr><h2>同一ドメイン内のその他へのリンク</h2>");
const QString SameSiteImageHeading = QStringLiteral("<hr><h2>同一ドメイン内の画像ファイルへのリンク</h2>");
const QString OtherSiteHtmlHeading = QStringLiteral("<hr><h2>外部ドメインのHTMLファイルへのリンク</h2>");

// The lines of one section: those after its heading up to the next heading.
QStringList section(const QStringList &lines, const QString &heading)
{
    const qsizetype start = lines.indexOf(heading);
    if (start < 0)
        return {QStringLiteral("no section")};
    QStringList body;
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1String("<hr>")); ++i)
        body << lines.at(i);
    return body;
}
}

class TestLinkListPages : public QObject
{
    Q_OBJECT

    HttpServer server;
    QTemporaryDir folder;
    std::unique_ptr<QWebEngineView> view;
    std::unique_ptr<WebEngineBrowserPage> page;

    QString address(const QString &path, HttpServer::Host host = HttpServer::Host::Ip) const
    {
        return server.url(path, host).toString();
    }

    QString listPath() const { return folder.filePath(QStringLiteral("linklist.html")); }

    // Opens the page, makes the list and reads it back.
    QStringList listOf(const QString &path, int mode)
    {
        if (!WebEngineTest::load(*view, server.url(path)))
            return {QStringLiteral("page did not load")};
        if (!MakeLinkList(*page, listPath(), mode))
            return {QStringLiteral("no list")};
        QFile file(listPath());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("no file")};
        return CodePage::decodeLines(file.readAll());
    }

    QString inPage(const QString &script) { return WebEngineTest::runInMainWorld(*view, script).toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY(server.listen());
        server.addRoute("/nolinks", "<html><body><p>text only</p></body></html>");
        server.addRoute("/links.html", "<html><body><a href='/a.html'>A</a></body></html>");
        const QString otherSite = address("/links.html", HttpServer::Host::Localhost);
        server.addRoute("/framed", QStringLiteral(
            "<html><body><a href='/own.html'>own</a>"
            "<iframe name='same' src='/links.html'></iframe>"
            "<iframe name='cross' src='%1'></iframe>"
            "<iframe src='/links.html'></iframe></body></html>").arg(otherSite).toUtf8());
        server.addRoute("/frameset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='left' src='/links.html'>"
            "<frame name='right' src='%1'></frameset></html>").arg(otherSite).toUtf8());
        server.addRoute("/kinds", "<html><body>"
            "<a href='mailto:me@b.test'>mail</a><a href='javascript:void(0)'>script</a>"
            "<a href='/PIC.JPG'>capitals</a><a href='/pic.png?size=2'>query</a><a href='/p.html#top'>fragment</a>"
            "<a name='anchor'>no address</a><a href='http://b.test/page.html'>outside</a>"
            "</body></html>");
        server.addRoute("/pictures", "<html><body>"
            "<a href='/big.jpg'><img src='/small.jpg'></a><a href='/big.jpg'><img src='/small.jpg'></a>"
            "<a href='/p.html'>p</a><a href='/p.html'>p</a><a href='/b.gif'>b</a>"
            "</body></html>");
        server.addRoute("/hostile", QStringLiteral(
            "<html><body><a href='/x.html?q=\"onmouseover=\"ran=1'>&lt;script&gt;window.ran=1&lt;/script&gt;\"</a>"
            "<a href='/sushi.html'>\U0001F363 café</a></body></html>").toUtf8());
        server.addRoute("/convert", QStringLiteral(
            "<html><body><p>head</p>"
            "<div id='same'><iframe src='/links.html'></iframe></div>"
            "<div id='cross'><iframe src='%1'></iframe></div>"
            "<a id='imagelink' href='/big.jpg'>big</a>"
            "<a id='quoted' href='/x.jpg?\"onerror=\"window.bad=1;//.jpg'>q</a>"
            "<a id='wrapped' href='/page.html'><img src='/small.jpg'></a>"
            "<a id='wrappedout' href='/page.html'><img src='%2'></a>"
            "<span id='plain'><img src='/plain.png'></span>"
            "</body></html>").arg(otherSite, address("/x.png", HttpServer::Host::Localhost)).toUtf8());
    }

    void init()
    {
        view = std::make_unique<QWebEngineView>();
        page = std::make_unique<WebEngineBrowserPage>(view.get());
    }

    void cleanup()
    {
        page.reset();
        view.reset();
    }

    void pageWithoutLinks()
    {
        const QStringList lines = listOf(QStringLiteral("/nolinks"), LinkListMode::PageImages);
        QCOMPARE(lines.count(NotFound), 6);
        QCOMPARE(lines.last(), QStringLiteral("<hr></body></html>"));
        QCOMPARE(lines.at(7), QStringLiteral("<hr><b>ドメイン:%1</b>").arg(address("/")));
    }

    void frameUrlList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("no frames") << "/nolinks" << QStringList{};
        QTest::newRow("frameset, other site's frame listed too")
            << "/frameset" << QStringList{address("/links.html"), address("/links.html", HttpServer::Host::Localhost)};
    }

    void frameUrlList()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, frames);
        QStringList expected = {address(path) + QStringLiteral("<BR>に含まれるフレームページ<BR><HR>")};
        for (const QString &frame : frames)
            expected << QStringLiteral("<a href=\"%1\" target=\"_blank\">%1</a><BR>").arg(frame);
        QCOMPARE(listOf(path, LinkListMode::FrameUrls), expected);
    }

    // Links of same-site named frames come first; another site's frame and an unnamed one
    // are not read.
    void sameSiteFramesBeforeThePage()
    {
        const QStringList lines = listOf(QStringLiteral("/framed"), LinkListMode::PageImages);
        QCOMPARE(section(lines, SameSiteHtmlHeading),
                 (QStringList{QStringLiteral("<a href=\"%1\" target=\"_blank\">【A】</a>%1<br>").arg(address("/a.html")),
                              QStringLiteral("<a href=\"%1\" target=\"_blank\">【own】</a>%1<br>").arg(address("/own.html"))}));
    }

    void addressesThatAreNoPlainFiles()
    {
        const QStringList lines = listOf(QStringLiteral("/kinds"), LinkListMode::PageImages);
        const QStringList other = section(lines, SameSiteOtherHeading);
        QCOMPARE(other.size(), 5);
        QVERIFY(other.at(0).contains(QLatin1String("href=\"mailto:me@b.test\"")));
        QCOMPARE(other.at(1), QStringLiteral("【script】javascript:void(0)<br>"));
        QVERIFY(other.at(2).contains(QLatin1String("PIC.JPG")));
        QVERIFY(other.at(3).contains(QLatin1String("pic.png?size=2")));
        QVERIFY(other.at(4).contains(QLatin1String("p.html#top")));
        QCOMPARE(section(lines, SameSiteImageHeading), QStringList{NotFound});
        QCOMPARE(section(lines, OtherSiteHtmlHeading).size(), 1);
    }

    void pictureLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("bigLine");
        const QString big = address("/big.jpg");
        QTest::newRow("0: the page's picture") << 0 << QStringLiteral(
            "<a href=\"%1\" target=\"_blank\"><img src=\"%2\"></a>\u3000\u3000").arg(big, address("/small.jpg"));
        QTest::newRow("1: the target") << 1 << QStringLiteral(
            "<img src=\"%1\">\u3000<a href=\"%1\" target=\"_blank\">←</a>\u3000\u3000").arg(big);
        QTest::newRow("2: text") << 2 << QStringLiteral("<a href=\"%1\" target=\"_blank\">【】</a>%1<br>").arg(big);
    }

    // Adjacent identical picture lines are written once, identical text links twice.
    void pictureLines()
    {
        QFETCH(int, mode);
        QFETCH(QString, bigLine);
        const QStringList lines = listOf(QStringLiteral("/pictures"), mode);
        const QStringList pictures = section(lines, SameSiteImageHeading);
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.first(), bigLine);
        QCOMPARE(section(lines, SameSiteHtmlHeading).size(), 2);
    }

    // The list opens from the local disk: nothing a page wrote into it may run there, and
    // characters the code page lacks come through.
    void listShowsPageTextAsText()
    {
        const QStringList lines = listOf(QStringLiteral("/hostile"), LinkListMode::PageImages);
        QVERIFY(!lines.isEmpty());
        QVERIFY(WebEngineTest::load(*view, QUrl::fromLocalFile(listPath())));
        QCOMPARE(inPage(QStringLiteral("document.title")), QStringLiteral("[リンクリスト]linklist.html"));
        // The HTML section comes before the other section.
        QCOMPARE(inPage(QStringLiteral("document.links[0].innerText")), QStringLiteral("【\U0001F363 café】"));
        QCOMPARE(inPage(QStringLiteral("document.links[1].innerText")),
                 QStringLiteral("【<script>window.ran=1</script>\"】"));
        QCOMPARE(inPage(QStringLiteral("String(document.links[1].getAttribute('onmouseover'))")), QStringLiteral("null"));
        QCOMPARE(inPage(QStringLiteral("String(window.ran)")), QStringLiteral("undefined"));
        QCOMPARE(inPage(QStringLiteral("document.scripts.length")).toInt(), 0);
    }

    void failureWritesNothing()
    {
        QVERIFY(WebEngineTest::load(*view, server.url(QStringLiteral("/nolinks"))));
        const QString missingFolder = folder.filePath(QStringLiteral("missing/linklist.html"));
        QVERIFY(!MakeLinkList(*page, missingFolder, LinkListMode::PageImages));
        QVERIFY(!QFile::exists(missingFolder));
    }

    // The command opens the list only once the whole file is written, and says so when it
    // could not write it.
    void commandOpensOnlyAWrittenList()
    {
        ScriptedUi ui;
        ScopedUi installed(ui);
        QVERIFY(WebEngineTest::load(*view, server.url(QStringLiteral("/nolinks"))));
        QStringList opened;
        const auto open = [&](const QString &address) { opened << address; };
        RunPageConversion(*page, LinkListMode::TextOnly, folder.filePath(QStringLiteral("missing/linklist.html")), open);
        QCOMPARE(opened, QStringList{});
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.messages().first().icon, UiServices::Icon::Warning);

        RunPageConversion(*page, LinkListMode::TextOnly, listPath(), open);
        QCOMPARE(opened, QStringList{QUrl::fromLocalFile(listPath()).toString()});
        QCOMPARE(ui.messages().size(), 1);
    }

    void replaceImageLinks()
    {
        QVERIFY(WebEngineTest::load(*view, server.url(QStringLiteral("/convert"))));
        QVERIFY(ConvertPageInPlace(*page, LinkListMode::ReplaceImageLinks));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('same').innerHTML")),
                 QStringLiteral("<a href=\"%1\" target=\"_blank\">【IFrame】</a>").arg(address("/links.html")));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('cross').innerText")), QStringLiteral("【外部IFrame】"));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('imagelink').innerHTML")),
                 QStringLiteral("<img src=\"%1\">").arg(address("/big.jpg")));
        // A quote in the address stays inside the src attribute.
        QCOMPARE(inPage(QStringLiteral("document.getElementById('quoted').firstChild.attributes.length")).toInt(), 1);
        QCOMPARE(inPage(QStringLiteral("String(window.bad)")), QStringLiteral("undefined"));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('plain').innerHTML")), QStringLiteral("<img src=\"/plain.png\">"));
        QVERIFY(inPage(QStringLiteral("document.body.firstChild.textContent"))
                    .startsWith(QStringLiteral("※フレームページが含まれている場合は")));
    }

    void textOnlyPage()
    {
        QVERIFY(WebEngineTest::load(*view, server.url(QStringLiteral("/convert"))));
        QVERIFY(ConvertPageInPlace(*page, LinkListMode::TextOnlyPage));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('cross').innerText")), QStringLiteral("【IFrame】"));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('wrapped').innerHTML")), QStringLiteral("【画像】"));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('wrappedout').innerHTML")), QStringLiteral("【外部画像】"));
        QCOMPARE(inPage(QStringLiteral("document.getElementById('plain').innerHTML")),
                 QStringLiteral("<a href=\"%1\" target=\"_blank\">画像</a>").arg(address("/plain.png")));
        QCOMPARE(inPage(QStringLiteral("document.images.length")).toInt(), 0);
        QCOMPARE(inPage(QStringLiteral("document.body.children[0].tagName")), QStringLiteral("BR"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestLinkListPages)
#include "tst_linklistpages.moc"
