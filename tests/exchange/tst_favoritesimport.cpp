#include "support/exchangefiles.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "app/codepage.h"
#include "exchange/importtree.h"
#include "exchange/importwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "G0 Favorites{G1 A{S0 x.url} S1 y.url}"
QString describe(const ImportNode &node)
{
    QString text = node.key + QLatin1Char(' ') + node.text;
    if (!node.isFolder())
        return text;
    QStringList children;
    for (const ImportNode &child : node.children)
        children << describe(child);
    return text + QLatin1Char('{') + children.join(QLatin1Char(' ')) + QLatin1Char('}');
}

ImportNode *findNode(ImportNode &node, const QString &key)
{
    if (node.key == key)
        return &node;
    for (ImportNode &child : node.children)
        if (ImportNode *found = findNode(child, key))
            return found;
    return nullptr;
}

void tickAll(ImportNode &node, bool on)
{
    node.checked = on;
    for (ImportNode &child : node.children)
        tickAll(child, on);
}

const QStringList SampleFavorites = {
    "Shops/Books/kino.url=http://kino.example/",
    "Shops/amazon.url=http://amazon.example/",
    "Shops/Empty/",
    "Banks/mizuho.url=https://mizuho.example/",
    "top.url=http://top.example/",
};

} // namespace

class TestFavoritesImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TempSiteBook> m_book;

    QString folder() const { return m_dir.path() + QStringLiteral("/Favorites/"); }
    SiteStore &store() { return m_book->store(); }

    ImportNode sampleTree()
    {
        if (!ExchangeFiles::makeTree(folder(), SampleFavorites))
            qFatal("cannot make the favourites folder");
        return *LoadFavoritesTree(folder());
    }

    bool importTree(const ImportNode &root, const std::function<void(int)> &progress = {})
    {
        ImportWriter writer(store());
        const bool imported = ImportTickedTree(writer, root, {QStringLiteral("IEお気に入り(2026/12/13)")}, progress);
        return writer.commit() && imported;
    }

private slots:
    void init()
    {
        QDir(folder()).removeRecursively();
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
    }

    void cleanup() { m_book.reset(); }

    void loadsFoldersBeforeFilesByName_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("tree");

        QTest::newRow("folders first, then files, numbered depth first")
            << SampleFavorites
            << "G0 Favorites{G1 Banks{S0 mizuho.url} G2 Shops{G3 Books{S1 kino.url} S2 amazon.url} S3 top.url}";
        QTest::newRow("recycled in any letter case is left out")
            << QStringList{"RECYCLED/a.url=http://a/", "Recycled/b.url=http://b/", "keep/c.url=http://c/"}
            << "G0 Favorites{G1 keep{S0 c.url}}";
        QTest::newRow("folders holding only empty folders are left out")
            << QStringList{"Empty/", "Deep/Er/Est/", "Mixed/Empty/", "Mixed/m.url=http://m/"}
            << "G0 Favorites{G5 Mixed{S0 m.url}}";
        QTest::newRow("files of every kind are listed; hidden ones are not")
            << QStringList{"note.txt:hello", ".hidden.url=http://h/", "a.URL=http://a/"}
            << "G0 Favorites{S0 a.URL S1 note.txt}";
        QTest::newRow("names ordered ignoring letter case")
            << QStringList{"b.url=http://b/", "A.url=http://a/", "c.url=http://c/"}
            << "G0 Favorites{S0 A.url S1 b.url S2 c.url}";
    }

    void loadsFoldersBeforeFilesByName()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, tree);
        QVERIFY(ExchangeFiles::makeTree(folder(), entries));
        const std::optional<ImportNode> root = LoadFavoritesTree(folder());
        QVERIFY(root);
        QCOMPARE(describe(*root), tree);
    }

    void emptyOrMissingFolderGivesNoTree()
    {
        QVERIFY(ExchangeFiles::makeTree(folder(), {"Empty/", "Also/Empty/"}));
        QVERIFY(!LoadFavoritesTree(folder()));
        QVERIFY(!LoadFavoritesTree(m_dir.path() + QStringLiteral("/missing/")));
        QVERIFY(!LoadFavoritesTree(QStringLiteral("  ")));
    }

    void favoritesFolderFollowsTheEnvironment()
    {
        const QByteArray previous = qgetenv("VENDRASEL_FAVORITES");
        qputenv("VENDRASEL_FAVORITES", "/tmp/favs");
        QCOMPARE(FavoritesFolder(), QStringLiteral("/tmp/favs/"));
        qunsetenv("VENDRASEL_FAVORITES");
        QCOMPARE(FavoritesFolder(), QDir::homePath() + QStringLiteral("/Favorites/"));
        if (!previous.isNull())
            qputenv("VENDRASEL_FAVORITES", previous);
    }

    void readsTheUrlOfAShortcut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("url");

        QTest::newRow("plain") << QByteArray("[InternetShortcut]\r\nURL=http://a.example/x?y=1\r\n")
                               << "http://a.example/x?y=1";
        QTest::newRow("section and key in any case, blanks around")
            << QByteArray("[DEFAULT]\r\nBASEURL=http://no/\r\n[internetshortcut]\r\n  url = http://b/ \r\n")
            << "http://b/";
        QTest::newRow("Japanese code page") << QByteArray("[InternetShortcut]\r\nURL=http://c/\x93\xfa\x96\x7b\r\n")
                                            << "http://c/日本";
        QTest::newRow("no key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n") << "";
        QTest::newRow("not a shortcut") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "";
        QTest::newRow("too large to be a shortcut")
            << QByteArray("[InternetShortcut]\r\nURL=http://d/\r\n") + QByteArray(70000, ';') << "";
    }

    void readsTheUrlOfAShortcut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, url);
        const QString path = m_dir.path() + QStringLiteral("/one.url");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QCOMPARE(ReadShortcutUrl(path), url);
    }

    void importsEverythingTickedUnderTheDatedFolder()
    {
        ImportNode root = sampleTree();
        tickAll(root, true);
        QCOMPARE(CountTicked(root), 8); // Shops/Empty is not in the tree
        QList<int> steps;
        QVERIFY(importTree(root, [&](int done) { steps << done; }));
        // Folders 0, 1, 2 … in import order; sites their own 0, 1, 2 ….
        QCOMPARE(ExchangeFiles::outline(store()),
                 QStringLiteral("IEお気に入り(2026/12/13)/0{Banks/1{mizuho/0=https://mizuho.example/} "
                                "Shops/2{Books/3{kino/1=http://kino.example/} amazon/2=http://amazon.example/} "
                                "top/3=http://top.example/}"));
        QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        const SiteRecord site = store().userSites().constFirst();
        QCOMPARE(site.Type, 1);
        QVERIFY(site.Flg);
        QVERIFY(site.LastUpDate.isNull());
        for (const QString &field : {site.UserID, site.Password, site.Email, site.Other1, site.Other2,
                                     site.Other3, site.Comment, site.AutoInput}) {
            QVERIFY(!field.isNull());
            QVERIFY(field.isEmpty());
        }
    }

    void deepTickImportsExactlyTheChain()
    {
        ImportNode root = sampleTree();
        // What the tree's ticking leaves after ticking kino.url alone.
        for (const char *key : {"G0", "G2", "G3", "S1"})
            findNode(root, key)->checked = true;
        QCOMPARE(CountTicked(root), 4);
        QVERIFY(importTree(root));
        QCOMPARE(ExchangeFiles::outline(store()),
                 QStringLiteral("IEお気に入り(2026/12/13)/0{Shops/1{Books/2{kino/0=http://kino.example/}}}"));
    }

    void untickedSubtreeIsSkippedAndATickedFolderStaysEvenEmpty()
    {
        ImportNode root = sampleTree();
        tickAll(root, true);
        tickAll(*findNode(root, "G3"), false); // Books
        tickAll(*findNode(root, "S0"), false); // mizuho
        QVERIFY(importTree(root));
        QCOMPARE(ExchangeFiles::outline(store()),
                 QStringLiteral("IEお気に入り(2026/12/13)/0{Banks/1{} Shops/2{amazon/0=http://amazon.example/} "
                                "top/1=http://top.example/}"));
    }

    void siteNamesLoseEveryLowerCaseUrlEnding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "Shop.url" << "Shop";
        QTest::newRow("capitals kept") << "Shop.URL" << "Shop.URL";
        QTest::newRow("every one removed") << "a.url.url" << "a";
        QTest::newRow("inside the name too") << "my.urlbox.url" << "mybox";
    }

    void siteNamesLoseEveryLowerCaseUrlEnding()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QVERIFY(ExchangeFiles::makeTree(folder(), {file + QStringLiteral("=http://x/")}));
        ImportNode root = *LoadFavoritesTree(folder());
        tickAll(root, true);
        QVERIFY(importTree(root));
        QCOMPARE(store().userSites().constFirst().SiteName, name);
    }

    void filesWithoutUrlAreSkippedButCounted()
    {
        QVERIFY(ExchangeFiles::makeTree(folder(), {"a.url=http://a/", "b.txt:not a shortcut", "c.url="}));
        ImportNode root = *LoadFavoritesTree(folder());
        tickAll(root, true);
        int last = 0;
        QVERIFY(importTree(root, [&](int done) { last = done; }));
        QCOMPARE(last, 4);
        QCOMPARE(ExchangeFiles::outline(store()), QStringLiteral("IEお気に入り(2026/12/13)/0{a/0=http://a/}"));
    }

    void untickedRootWritesNothing()
    {
        ImportNode root = sampleTree();
        tickAll(root, true);
        root.checked = false;
        QVERIFY(!importTree(root));
        QCOMPARE(StoredTree::dump(store()), QString());
    }

    void takesTheFreeIdsAroundExistingRows()
    {
        QVERIFY(m_book->addFolder(1, "old") && m_book->addFolder(3, "old3"));
        QVERIFY(m_book->addSite(2, "s2"));
        QVERIFY(ExchangeFiles::makeTree(folder(), {"F/a.url=http://a/", "b.url=http://b/", "c.url=http://c/"}));
        ImportNode root = *LoadFavoritesTree(folder());
        tickAll(root, true);
        QVERIFY(importTree(root));
        QCOMPARE(StoredTree::dump(store()),
                 QStringLiteral("G1^0/0:old G2^0/0:IEお気に入り(2026/12/13) G3^0/0:old3 G4^2/1:F "
                                "S1^4/0:a S2^0/0:s2 S3^2/1:b S4^2/2:c"));
    }

    void aFailedWriteLeavesTheBookAsItWas()
    {
        QVERIFY(m_book->addFolder(1, "old"));
        const QString before = StoredTree::dump(store());
        ImportNode root = sampleTree();
        tickAll(root, true);
        // Another row takes the ID the import is about to use, so its insert fails.
        bool taken = false;
        const bool imported = importTree(root, [&](int done) {
            if (done == 3 && !taken)
                taken = m_book->addSite(2, "intruder");
        });
        QVERIFY(taken);
        QVERIFY(!imported);
        QCOMPARE(StoredTree::dump(store()), before);
    }
};

QTEST_GUILESS_MAIN(TestFavoritesImport)
#include "tst_favoritesimport.moc"
