#include "convert/linklist.h"

#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(LinkBucket)

namespace {
const QString Root = QStringLiteral("http://a.test/");
}

class TestLinkList : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<LinkBucket>("bucket");
        QTest::newRow("same-site picture") << "http://a.test/x/pic.jpg" << SameSiteImage;
        QTest::newRow("tiff") << "http://a.test/scan.tiff" << SameSiteImage;
        QTest::newRow("capital extension is other") << "http://a.test/PIC.JPG" << SameSiteOther;
        QTest::newRow("query after the extension") << "http://a.test/pic.png?size=2" << SameSiteOther;
        QTest::newRow("html") << "http://a.test/index.htm" << SameSiteHtml;
        QTest::newRow("html with a fragment is other") << "http://a.test/page.html#top" << SameSiteOther;
        QTest::newRow("mail link counts as same site") << "mailto:me@b.test" << SameSiteOther;
        QTest::newRow("script link counts as same site") << "javascript:go('b.html')" << SameSiteOther;
        QTest::newRow("ftp is not http") << "ftp://b.test/file.zip" << SameSiteOther;
        QTest::newRow("other site html") << "http://b.test/page.html" << OtherSiteHtml;
        QTest::newRow("https is another root") << "https://a.test/x.gif" << OtherSiteImage;
        QTest::newRow("other site other") << "http://b.test/" << OtherSiteOther;
    }

    void classify()
    {
        QFETCH(QString, href);
        QFETCH(LinkBucket, bucket);
        QCOMPARE(ClassifyLink(href, Root), bucket);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        const QString big = QStringLiteral("http://a.test/big.jpg");
        QTest::newRow("text link") << "http://a.test/p.html" << "Top" << "" << 0
                                   << "<a href=\"http://a.test/p.html\" target=\"_blank\">【Top】</a>http://a.test/p.html<br>";
        QTest::newRow("mode 0 shows the page's picture")
            << big << "t" << "http://a.test/s.jpg" << 0
            << "<a href=\"http://a.test/big.jpg\" target=\"_blank\"><img src=\"http://a.test/s.jpg\"></a>\u3000\u3000";
        QTest::newRow("mode 0 without a picture shows the text")
            << big << "大" << "" << 0 << "<a href=\"http://a.test/big.jpg\" target=\"_blank\">大</a>\u3000\u3000";
        QTest::newRow("mode 1 shows the target")
            << big << "t" << "http://a.test/s.jpg" << 1
            << "<img src=\"http://a.test/big.jpg\">\u3000<a href=\"http://a.test/big.jpg\" target=\"_blank\">←</a>\u3000\u3000";
        QTest::newRow("mode 2 makes text of pictures")
            << big << "t" << "http://a.test/s.jpg" << 2
            << "<a href=\"http://a.test/big.jpg\" target=\"_blank\">【t】</a>http://a.test/big.jpg<br>";
        QTest::newRow("page text and quotes escaped")
            << "http://a.test/a\"onclick=\"x.html" << "<script>alert('x')</script>" << "" << 0
            << "<a href=\"http://a.test/a&quot;onclick=&quot;x.html\" target=\"_blank\">【&lt;script&gt;alert('x')&lt;/script&gt;】</a>"
               "http://a.test/a&quot;onclick=&quot;x.html<br>";
        QTest::newRow("script link is plain text") << "javascript:alert(1)" << "run" << "" << 0
                                                   << "【run】javascript:alert(1)<br>";
        QTest::newRow("script picture link is plain text") << "javascript:x.gif" << "p" << "" << 1
                                                           << "【p】javascript:x.gif<br>";
        QTest::newRow("mail link stays a link") << "mailto:me@a.test" << "me" << "" << 0
                                                << "<a href=\"mailto:me@a.test\" target=\"_blank\">【me】</a>mailto:me@a.test<br>";
    }

    void lines()
    {
        QFETCH(QString, href);
        QFETCH(QString, text);
        QFETCH(QString, image);
        QFETCH(int, mode);
        QFETCH(QString, line);
        QCOMPARE(LinkLine({href, text, image}, ClassifyLink(href, Root), mode), line);
    }

    // Runs of the same picture line are written once; text links are all written.
    void adjacentDuplicates()
    {
        const PageLink picture{QStringLiteral("http://a.test/a.gif"), QStringLiteral("a"), QString()};
        const PageLink other{QStringLiteral("http://a.test/b.gif"), QStringLiteral("b"), QString()};
        const PageLink page{QStringLiteral("http://a.test/p.html"), QStringLiteral("p"), QString()};
        const LinkBuckets buckets = SortLinks({{picture, picture, other, picture}, {page, page}}, Root, 0);
        const QStringList lines = LinkListLines(QStringLiteral("linklist.html"), Root, buckets);
        const QString a = LinkLine(picture, SameSiteImage, 0);
        const QString b = LinkLine(other, SameSiteImage, 0);
        const QString p = LinkLine(page, SameSiteHtml, 0);
        const qsizetype first = lines.indexOf(a);
        QCOMPARE(lines.mid(first, 6), (QStringList{a, b, a, QStringLiteral("<hr><h2>同一ドメイン内のHTMLファイルへのリンク</h2>"), p, p}));
    }

    void blankAddressesAreLeftOut()
    {
        const LinkBuckets buckets = SortLinks({{{QStringLiteral("  "), QStringLiteral("x"), QString()}}}, Root, 0);
        for (const QStringList &bucket : buckets)
            QVERIFY(bucket.isEmpty());
    }

    // The whole file for one small page, as worked out from the rules by hand.
    void wholeFile()
    {
        const PageLink big{QStringLiteral("http://a.test/big.jpg"), QStringLiteral("x"), QStringLiteral("http://a.test/small.jpg")};
        const PageLink photo{QStringLiteral("http://a.test/b.png"), QStringLiteral("写真"), QString()};
        const PageLink top{QStringLiteral("http://a.test/p.html"), QStringLiteral("トップ\U0001F600"), QString()};
        const PageLink script{QStringLiteral("javascript:go(\"x\")"), QStringLiteral("<b>"), QString()};
        const PageLink query{QStringLiteral("https://b.test/q?a=1&b=2"), QStringLiteral("café"), QString()};
        const LinkBuckets buckets = SortLinks({{big, big, top}, {photo, top, script, query}}, Root, 0);

        QFile golden(QStringLiteral(VENDRASEL_FIXTURES "/convert/linklist.html"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(EncodeHtmlLines(LinkListLines(QStringLiteral("linklist.html"), Root, buckets)), golden.readAll());
    }

    void frameUrlList()
    {
        const QStringList lines = FrameUrlLines(QStringLiteral("http://a.test/f.html"),
                                                {QStringLiteral("http://b.test/x\".html"), QStringLiteral("javascript:1")});
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("http://a.test/f.html<BR>に含まれるフレームページ<BR><HR>"),
                            QStringLiteral("<a href=\"http://b.test/x&quot;.html\" target=\"_blank\">http://b.test/x&quot;.html</a><BR>"),
                            QStringLiteral("javascript:1<BR>"),
                        }));
    }
};

QTEST_GUILESS_MAIN(TestLinkList)
#include "tst_linklist.moc"
