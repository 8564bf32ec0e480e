#include "shell/imagedrop.h"

#include <QMimeData>
#include <QTest>

using ImageDrop::Source;

Q_DECLARE_METATYPE(Source::Kind)

class TestImageDrop : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("imageData");
        QTest::addColumn<Source::Kind>("kind");
        QTest::addColumn<QString>("where");
        using K = Source::Kind;

        QTest::newRow("a file manager's file") << QStringList{"file:///home/u/cat.jpg"} << "" << false
            << K::LocalFile << "/home/u/cat.jpg";
        QTest::newRow("our page's image drag: markup and the engine's file")
            << QStringList{"file:///tmp/engine-x/cat.png"}
            << "<img id=\"i\" src=\"http://127.0.0.1:4000/cat.png\" width=\"200\">" << false
            << K::LocalFile << "/tmp/engine-x/cat.png";
        QTest::newRow("the first local file counts") << QStringList{"http://a.example/x.png", "file:///p/b.gif", "file:///p/c.gif"}
            << "" << false << K::LocalFile << "/p/b.gif";
        QTest::newRow("picture data") << QStringList() << "" << true << K::ImageData << "";
        QTest::newRow("an <img> named by its address") << QStringList{"http://a.example/img/cat.png"}
            << "<IMG alt=x SRC='http://a.example/img/cat.png'>" << false << K::Address << "http://a.example/img/cat.png";
        QTest::newRow("a relative source") << QStringList{"https://a.example/img/cat.png?s=1&t=2"}
            << "<img src=\"cat.png?s=1&amp;t=2\">" << false << K::Address << "https://a.example/img/cat.png?s=1&t=2";
        QTest::newRow("an image inside a link names the link") << QStringList{"http://a.example/big.html"}
            << "<a href=\"http://a.example/big.html\"><img src=\"http://a.example/thumb.png\"></a>" << false
            << K::None << "";
        QTest::newRow("a link without markup") << QStringList{"http://a.example/page.html"} << "" << false << K::None << "";
        QTest::newRow("a text link") << QStringList{"http://a.example/page.html"}
            << "<a href=\"http://a.example/page.html\">page</a>" << false << K::None << "";
        QTest::newRow("not a web address") << QStringList{"javascript:alert(1)"}
            << "<img src=\"javascript:alert(1)\">" << false << K::None << "";
        QTest::newRow("nothing") << QStringList() << "" << false << K::None << "";
    }

    void classify()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, html);
        QFETCH(bool, imageData);
        QFETCH(Source::Kind, kind);
        QFETCH(QString, where);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(QUrl::fromStringList(urls));
        if (!html.isEmpty())
            data.setHtml(html);
        data.setText(QStringLiteral("a caption"));
        if (imageData)
            data.setData(QStringLiteral("application/x-qt-image"), QByteArray("\x89PNG"));
        const Source source = ImageDrop::Classify(data);
        QCOMPARE(source.kind, kind);
        if (kind == Source::Kind::LocalFile)
            QCOMPARE(source.path, where);
        if (kind == Source::Kind::Address)
            QCOMPARE(source.address, QUrl(where));
    }

    void fileNameForAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://a.example/img/cat.png?x=1" << "cat.png";
        QTest::newRow("encoded") << "http://a.example/%E7%8C%AB.jpg" << "猫.jpg";
        QTest::newRow("no name") << "http://a.example/" << "image";
        QTest::newRow("unsafe characters") << "http://a.example/a%3Ab%7Cc%2A.gif" << "abc.gif";
        QTest::newRow("hidden file") << "http://a.example/..png" << "png";
    }

    void fileNameForAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(ImageDrop::FileNameForAddress(QUrl(address)), name);
    }
};

QTEST_APPLESS_MAIN(TestImageDrop)
#include "tst_imagedrop.moc"
