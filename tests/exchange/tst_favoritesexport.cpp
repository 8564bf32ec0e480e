#include "support/exchangefiles.h"
#include "support/tempsitebook.h"

#include "exchange/favoritesexport.h"
#include "tree/sitetree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below the folder, relative, sorted: "A/", "A/x.url".
QStringList listing(const QString &folder)
{
    QStringList entries;
    const QDir root(folder);
    QList<QString> pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (info.isDir() && !info.isSymLink()) {
                entries << root.relativeFilePath(info.filePath()) + QLatin1Char('/');
                pending << info.filePath();
            } else {
                entries << root.relativeFilePath(info.filePath());
            }
        }
    }
    entries.sort();
    return entries;
}

void setUrl(SiteStore &store, int siteId, const QString &url)
{
    store.setSiteField(siteId, QStringLiteral("SiteURL"), url);
}

} // namespace

class TestFavoritesExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TempSiteBook> m_book;
    SiteStore &store() { return m_book->store(); }
    QString exportFolder() const { return m_dir.path() + QStringLiteral("/Favorites/Vendrasel(20261213)/"); }

    FavoritesExportResult exportBook()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/Favorites"));
        return ExportFavorites(store(), BuildSiteTreeNodes(store()).roots, exportFolder());
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
    }

    void cleanup() { m_book.reset(); }

    void shortcutFileHasBothSections()
    {
        QCOMPARE(ShortcutFileBytes(QStringLiteral("http://a.example/?q=1")),
                 QByteArray("[Default]\r\nBASEURL=http://a.example/?q=1\r\n"
                            "[InternetShortcut]\r\nURL=http://a.example/?q=1\r\n"));
        // 日本 in the Japanese code page: 93 FA 96 7B.
        QCOMPARE(ShortcutFileBytes(QStringLiteral("http://b/日本")),
                 QByteArray("[Default]\r\nBASEURL=http://b/\x93\xfa\x96\x7b\r\n"
                            "[InternetShortcut]\r\nURL=http://b/\x93\xfa\x96\x7b\r\n"));
    }

    void shortcutUrlStaysOneLineInTheCodePage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "http://a/b?c=d#e" << "http://a/b?c=d#e";
        QTest::newRow("line break cannot add a key") << "http://a/\r\nURL=http://evil/" << "http://a/%0D%0AURL=http://evil/";
        QTest::newRow("Hangul is not in the code page") << "http://k/한" << "http://k/%ED%95%9C";
        QTest::newRow("outside the BMP") << "http://e/\U0001F600" << "http://e/%F0%9F%98%80";
    }

    void shortcutUrlStaysOneLineInTheCodePage()
    {
        QFETCH(QString, url);
        QFETCH(QString, line);
        QCOMPARE(ShortcutUrl(url), line);
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("slash, question mark, star") << "a/b?c*d" << "a／b？c0d";
        QTest::newRow("parent folder") << ".." << "．．";
        QTest::newRow("this folder") << "." << "．";
        QTest::newRow("empty") << "" << "_";
        QTest::newRow("NUL") << QString("a") + QChar(0) + QString("b") << "a_b";
        QTest::newRow("dots inside are kept") << "a..b" << "a..b";
        QTest::newRow("long names are cut to the name limit") << QString(300, QChar(0x3042)) << QString(83, QChar(0x3042));
    }

    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
    }

    void writesFoldersAndShortcutsOfTheTree()
    {
        QVERIFY(m_book->addFolder(1, "Shops") && m_book->addFolder(2, "Books", 1) && m_book->addFolder(3, "Deep", 2)
                && m_book->addFolder(4, "Empty"));
        QVERIFY(m_book->addSite(1, "kino/kuniya?*", 3) && m_book->addSite(2, "top") && m_book->addSite(3, "nourl", 1));
        setUrl(store(), 1, QStringLiteral("http://kino.example/"));
        setUrl(store(), 2, QStringLiteral("http://top.example/"));
        setUrl(store(), 3, QStringLiteral("   "));
        const FavoritesExportResult result = exportBook();
        QCOMPARE(result.written, 2);
        QCOMPARE(result.skipped, 1);
        // Folders by their names, not the tree's "(n)" counts; an empty folder too.
        QCOMPARE(listing(exportFolder()),
                 (QStringList{"Empty/", "Shops/", "Shops/Books/", "Shops/Books/Deep/",
                              "Shops/Books/Deep/kino／kuniya？0.url", "top.url"}));
        QCOMPARE(readFile(exportFolder() + QStringLiteral("top.url")),
                 QByteArray("[Default]\r\nBASEURL=http://top.example/\r\n[InternetShortcut]\r\nURL=http://top.example/\r\n"));
    }

    void sameNamedSitesShareOneFileWithTheLastUrl()
    {
        QVERIFY(m_book->addSite(1, "twin", 0, 1) && m_book->addSite(2, "twin", 0, 2));
        setUrl(store(), 1, QStringLiteral("http://first/"));
        setUrl(store(), 2, QStringLiteral("http://second/"));
        QCOMPARE(exportBook().written, 2);
        QCOMPARE(listing(exportFolder()), QStringList{"twin.url"});
        QVERIFY(readFile(exportFolder() + QStringLiteral("twin.url")).contains("URL=http://second/"));
    }

    void namesCannotLeaveTheExportFolder_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("siteName");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("dot-dot folder") << ".." << "x" << QStringList{"．．/", "．．/x.url"};
        QTest::newRow("path in a folder name") << "../../etc" << "passwd" << QStringList{"..／..／etc/", "..／..／etc/passwd.url"};
        QTest::newRow("empty names") << "" << "" << QStringList{"_/", "_/_.url"};
        QTest::newRow("dot site") << "f" << "." << QStringList{"f/", "f/．.url"};
    }

    void namesCannotLeaveTheExportFolder()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, siteName);
        QFETCH(QStringList, entries);
        QVERIFY(m_book->addFolder(1, folderName) && m_book->addSite(1, siteName, 1));
        setUrl(store(), 1, QStringLiteral("http://x/"));
        QCOMPARE(exportBook().written, 1);
        QCOMPARE(listing(exportFolder()), entries);
        QCOMPARE(listing(m_dir.path()).size(), entries.size() + 2); // Favorites/ and the export folder
    }

    void reExportUpdatesAndKeepsWhatIsThere()
    {
        QVERIFY(m_book->addSite(1, "a") && m_book->addSite(2, "b"));
        setUrl(store(), 1, QStringLiteral("http://a1/"));
        setUrl(store(), 2, QStringLiteral("http://b/"));
        exportBook();
        // The user added a key of their own to a.url; the site changes and b is deleted.
        QFile a(exportFolder() + QStringLiteral("a.url"));
        QVERIFY(a.open(QIODevice::Append));
        a.write("IconIndex=3\r\n");
        a.close();
        setUrl(store(), 1, QStringLiteral("http://a2/"));
        QVERIFY(store().deleteSite(2));
        QVERIFY(m_book->addSite(3, "c"));
        setUrl(store(), 3, QStringLiteral("http://c/"));
        exportBook();
        QCOMPARE(listing(exportFolder()), (QStringList{"a.url", "b.url", "c.url"}));
        QCOMPARE(readFile(exportFolder() + QStringLiteral("a.url")),
                 QByteArray("[Default]\r\nBASEURL=http://a2/\r\n[InternetShortcut]\r\nURL=http://a2/\r\nIconIndex=3\r\n"));
    }

    void linksAreNeverFollowed()
    {
        QVERIFY(m_book->addFolder(1, "F") && m_book->addSite(1, "s", 1) && m_book->addSite(2, "t"));
        setUrl(store(), 1, QStringLiteral("http://s/"));
        setUrl(store(), 2, QStringLiteral("http://t/"));
        const QString outside = m_dir.path() + QStringLiteral("/outside");
        QDir().mkpath(outside);
        QFile::remove(outside + QStringLiteral("/t.url"));
        QDir().mkpath(exportFolder());
        QVERIFY(QFile::link(outside, exportFolder() + QStringLiteral("F")));
        QVERIFY(QFile::link(outside + QStringLiteral("/t.url"), exportFolder() + QStringLiteral("t.url")));
        const FavoritesExportResult result = exportBook();
        QCOMPARE(result.written, 0);
        QCOMPARE(listing(outside), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFavoritesExport)
#include "tst_favoritesexport.moc"
