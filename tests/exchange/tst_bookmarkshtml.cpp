#include "support/exchangefiles.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "exchange/bookmarkshtml.h"
#include "exchange/importwriter.h"
#include "tree/sitetree.h"

#include <QTest>

namespace {

// "G0 Bookmarks{G1 Bar{S0 News=https://n/}}"
QString describe(const ImportNode &node)
{
    if (!node.isFolder())
        return node.key + QLatin1Char(' ') + node.text + QLatin1Char('=') + node.url;
    QStringList children;
    for (const ImportNode &child : node.children)
        children << describe(child);
    return node.key + QLatin1Char(' ') + node.text + QLatin1Char('{') + children.join(QLatin1Char(' ')) + QLatin1Char('}');
}

void tickAll(ImportNode &node)
{
    node.checked = true;
    for (ImportNode &child : node.children)
        tickAll(child);
}

// Names and URLs below a folder, without sort numbers or IDs.
QString shape(SiteStore &store, int folderId)
{
    QStringList parts;
    for (const FolderRecord &f : store.foldersInFolder(folderId))
        parts << f.FolderName + QLatin1Char('{') + shape(store, f.FolderID) + QLatin1Char('}');
    for (const SiteRecord &s : store.sitesInFolder(folderId))
        parts << s.SiteName + QLatin1Char('=') + s.SiteURL;
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestBookmarksHtml : public QObject
{
    Q_OBJECT

private slots:
    void readsBrowserFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tree");
        QTest::newRow("Chromium")
            << "bookmarks_chromium.html"
            << "G0 Bookmarks{G1 Bookmarks bar{S0 News & Views=https://news.example/?a=1&b=2 "
               "G2 買い物{S1 ショップ=https://shop.example/} G3 Empty{}} S2 Other <one>=https://other.example/}";
        QTest::newRow("Firefox")
            << "bookmarks_firefox.html"
            << "G0 Bookmarks Menu{S0 Mozilla=https://www.mozilla.org/about/ G1 Bookmarks Toolbar{"
               "S1 Single quoted=https://single.example/ S2 Most Visited=place:sort=8&maxResults=10}}";
    }

    void readsBrowserFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, tree);
        const BookmarksDocument document = ReadBookmarksFile(ExchangeFiles::fixture(file));
        QVERIFY2(document.ok(), qPrintable(document.error));
        QCOMPARE(describe(document.root), tree);
    }

    void refusesWhatIsNoBookmarksFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray header = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n";
        QTest::newRow("ordinary page") << QByteArray("<!DOCTYPE html><html><body><a href='x'>x</a></body></html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0\x08\0", 8);
        QTest::newRow("header then binary") << header + QByteArray("<DL><p>\0\x01\x02</DL>", 13);
        QTest::newRow("invalid UTF-8") << header + QByteArray("<DL><p><DT><A HREF=\"x\">\xff\xfe</A></DL>");
        QTest::newRow("truncated") << header + QByteArray("<DL><p>\n<DT><H3>F</H3>\n<DL><p>\n<DT><A HREF=\"http://a/\">a</A>\n");
        QTest::newRow("cut inside a tag") << header + QByteArray("<DL><p>\n<DT><A HREF=\"http://a/");
        QTest::newRow("no list at all") << header;
        QTest::newRow("closes more than it opens") << header + QByteArray("<DL><p></DL></DL>");
        QTest::newRow("nested too deep") << header + QByteArray("<DL>").repeated(300) + QByteArray("</DL>").repeated(300);
    }

    void refusesWhatIsNoBookmarksFile()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!ReadBookmarksHtml(bytes).ok());
    }

    void escapesForHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "<script>alert('x')</script>" << "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;";
        QTest::newRow("attribute quote and ampersand") << "a\"b&c" << "a&quot;b&amp;c";
        QTest::newRow("line break") << "a\nb" << "a&#10;b";
        QTest::newRow("Japanese as it is") << "日本" << "日本";
    }

    void escapesForHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(HtmlEscaped(text), escaped);
    }

    void writesTheNetscapeFormat()
    {
        TempSiteBook book;
        QVERIFY(book.addFolder(1, "F&<") && book.addSite(1, "s\"1", 1) && book.addSite(2, "none"));
        QVERIFY(book.store().setSiteField(1, QStringLiteral("SiteURL"), QStringLiteral("http://a/?x=1&y=\"2\"")));
        QVERIFY(book.store().setSiteField(1, QStringLiteral("Password"), QStringLiteral("never-written")));
        const QByteArray html = BookmarksHtml(book.store(), BuildSiteTreeNodes(book.store()).roots);
        QCOMPARE(html, QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                  "<!-- This is an automatically generated file.\n"
                                  "     It will be read and overwritten.\n"
                                  "     DO NOT EDIT! -->\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                                  "<TITLE>Bookmarks</TITLE>\n"
                                  "<H1>Bookmarks</H1>\n"
                                  "<DL><p>\n"
                                  "    <DT><H3>F&amp;&lt;</H3>\n"
                                  "    <DL><p>\n"
                                  "        <DT><A HREF=\"http://a/?x=1&amp;y=&quot;2&quot;\">s&quot;1</A>\n"
                                  "    </DL><p>\n"
                                  "</DL><p>\n"));
    }

    void exportedFileReadsBackIntoTheSameTree()
    {
        TempSiteBook book;
        QVERIFY(StoredTree::fillSample(book));
        for (int id = 1; id <= 5; ++id)
            QVERIFY(book.store().setSiteField(id, QStringLiteral("SiteURL"),
                                              QStringLiteral("https://site%1.example/?q=<&>\"'").arg(id)));
        QVERIFY(book.store().setSiteName(3, QStringLiteral("名前 <b>&amp;</b>")));
        QVERIFY(book.store().setFolderName(5, QStringLiteral("  spaced  name ")));
        const QString before = shape(book.store(), 0);
        const QByteArray html = BookmarksHtml(book.store(), BuildSiteTreeNodes(book.store()).roots);

        BookmarksDocument document = ReadBookmarksHtml(html);
        QVERIFY2(document.ok(), qPrintable(document.error));
        tickAll(document.root);
        ImportWriter writer(book.store());
        QVERIFY(ImportTickedTree(writer, document.root, {QStringLiteral("ブックマーク(2026/12/13)"), true}));
        QVERIFY(writer.commit());
        const FolderRecord imported = book.store().foldersInFolder(0).constFirst(); // Sort 0
        QCOMPARE(imported.FolderName, QStringLiteral("ブックマーク(2026/12/13)"));
        QCOMPARE(shape(book.store(), imported.FolderID), before);
    }
};

QTEST_GUILESS_MAIN(TestBookmarksHtml)
#include "tst_bookmarkshtml.moc"
