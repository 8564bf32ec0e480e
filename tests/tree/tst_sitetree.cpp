#include "support/tempsitebook.h"

#include "tree/nodekey.h"
#include "tree/sitetree.h"

#include <QTest>

namespace {

// Rows as "id name parent-or-folder sort [type]", separated by commas.
QList<QStringList> rowsOf(const QString &text)
{
    QList<QStringList> rows;
    for (const QString &row : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        rows << row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

bool fill(SiteStore &store, const QString &folders, const QString &sites)
{
    for (const QStringList &f : rowsOf(folders)) {
        FolderRecord folder;
        folder.FolderID = f[0].toInt();
        folder.FolderName = f[1];
        folder.Parent = f[2].toInt();
        folder.Sort = f[3].toInt();
        folder.Type = f.size() > 4 ? f[4].toInt() : 1;
        if (!store.insertFolder(folder))
            return false;
    }
    for (const QStringList &s : rowsOf(sites)) {
        SiteRecord site;
        site.SiteID = s[0].toInt();
        site.SiteName = s[1];
        site.FolderID = s[2].toInt();
        site.Sort = s[3].toInt();
        site.Type = s.size() > 4 ? s[4].toInt() : 1;
        if (!store.insertSite(site))
            return false;
    }
    return true;
}

// "key:text" with children in brackets.
QString render(const QList<TreeNode> &nodes)
{
    QStringList parts;
    for (const TreeNode &node : nodes) {
        QString part = node.key + QLatin1Char(':') + node.text;
        if (!node.children.isEmpty())
            part += QLatin1Char('[') + render(node.children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// Every folder's Parent and every site's FolderID: "F2^1 S3@0".
QString references(SiteStore &store)
{
    QStringList parts;
    Sql::Statement folders = store.connection().prepare("SELECT FolderID, Parent FROM TBFolderData ORDER BY FolderID");
    while (folders.next())
        parts << QStringLiteral("F%1^%2").arg(folders.integer(0)).arg(folders.integer(1));
    Sql::Statement sites = store.connection().prepare("SELECT SiteID, FolderID FROM TBSiteData ORDER BY SiteID");
    while (sites.next())
        parts << QStringLiteral("S%1@%2").arg(sites.integer(0)).arg(sites.integer(1));
    return parts.join(QLatin1Char(' '));
}

// Images and parent keys agree with each node's kind and place.
void checkNodes(const QList<TreeNode> &nodes, const QString &parentKey)
{
    for (const TreeNode &node : nodes) {
        QCOMPARE(node.parentKey, parentKey);
        if (NodeKey::isUserSite(node.key)) {
            QCOMPARE(node.image, QStringLiteral("Site"));
            QVERIFY(node.expandedImage.isEmpty());
            QVERIFY(node.children.isEmpty());
        } else {
            QCOMPARE(node.image, QStringLiteral("FClose"));
            QCOMPARE(node.expandedImage, QStringLiteral("FOpen"));
        }
        checkNodes(node.children, node.key);
    }
}

} // namespace

class TestSiteTree : public QObject
{
    Q_OBJECT

private slots:
    void siteTree_data()
    {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("sites");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("repaired");
        QTest::addColumn<QString>("storedAfter");

        QTest::newRow("empty book") << "" << "" << "" << false << "";
        QTest::newRow("sub-folder before sites")
            << "1 Shops 0 0, 2 Books 1 5" << "1 Alpha 1 0, 2 Beta 1 1"
            << "UG1:Shops(3)[UG2:Books(0), US1:Alpha, US2:Beta]" << false << "F1^0 F2^1 S1@1 S2@1";
        QTest::newRow("empty folder") << "1 Empty 0 0" << "" << "UG1:Empty(0)" << false << "F1^0";
        QTest::newRow("equal Sort by ID")
            << "5 E 0 1, 3 C 0 1, 4 D 0 0" << "9 z 0 2, 7 x 0 2"
            << "UG4:D(0), UG3:C(0), UG5:E(0), US7:x, US9:z" << false << "F3^0 F4^0 F5^0 S7@0 S9@0";
        QTest::newRow("top-level sites after top-level folders")
            << "9 Late 0 50" << "1 First 0 0" << "UG9:Late(0), US1:First" << false << "F9^0 S1@0";
        QTest::newRow("nested order kept")
            << "1 A 0 0, 2 B 1 2, 3 C 1 1, 4 D 3 0, 5 E 0 1" << "1 s 4 0, 2 t 3 9, 3 u 3 1"
            << "UG1:A(2)[UG3:C(3)[UG4:D(1)[US1:s], US3:u, US2:t], UG2:B(0)], UG5:E(0)"
            << false << "F1^0 F2^1 F3^1 F4^3 F5^0 S1@4 S2@3 S3@3";
        QTest::newRow("site in deleted folder")
            << "1 Kept 0 0" << "1 Lost 7 0, 2 Home 1 0"
            << "UG1:Kept(1)[US2:Home], US1:Lost" << true << "F1^0 S1@0 S2@1";
        QTest::newRow("folder with missing parent")
            << "1 A 0 0, 2 Orphan 8 1" << ""
            << "UG1:A(0), UG2:Orphan(0)" << true << "F1^0 F2^0";
        QTest::newRow("folder is its own parent")
            << "3 Self 3 0" << "1 in 3 0"
            << "UG3:Self(1)[US1:in]" << true << "F3^0 S1@3";
        QTest::newRow("two folders name each other")
            << "1 First 2 0, 2 Second 1 1" << ""
            << "UG1:First(1)[UG2:Second(0)]" << true << "F1^0 F2^1";
        QTest::newRow("two folders name each other, query order by Sort")
            << "1 Later 2 9, 2 Earlier 1 0" << ""
            << "UG2:Earlier(1)[UG1:Later(0)]" << true << "F1^2 F2^0";
        QTest::newRow("three-folder cycle")
            << "1 A 3 0, 2 B 1 1, 3 C 2 2" << ""
            << "UG1:A(1)[UG2:B(1)[UG3:C(0)]]" << true << "F1^0 F2^1 F3^2";
        QTest::newRow("preset rows are not shown")
            << "1 Mine 0 0, 2 Preset 0 0 0" << "1 s 1 0, 2 p 0 0 0"
            << "UG1:Mine(1)[US1:s]" << false << "F1^0 F2^0 S1@1 S2@0";
    }

    void siteTree()
    {
        QFETCH(QString, folders);
        QFETCH(QString, sites);
        QFETCH(QString, tree);
        QFETCH(bool, repaired);
        QFETCH(QString, storedAfter);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fill(book.store(), folders, sites));

        const TreeBuild first = BuildSiteTreeNodes(book.store());
        QCOMPARE(render(first.roots), tree);
        QCOMPARE(first.repaired, repaired);
        QCOMPARE(first.selectedKey, first.roots.isEmpty() ? QString() : first.roots.first().key);
        checkNodes(first.roots, QString());
        QCOMPARE(references(book.store()), storedAfter);

        // The repair is in the database: the next build shows the same tree, no warning.
        const TreeBuild second = BuildSiteTreeNodes(book.store());
        QCOMPARE(render(second.roots), tree);
        QVERIFY(!second.repaired);
        QCOMPARE(references(book.store()), storedAfter);
    }

    void emptySiteTreeSelectsNothing()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        const TreeBuild build = BuildSiteTreeNodes(book.store());
        QVERIFY(build.roots.isEmpty());
        QVERIFY(build.selectedKey.isEmpty());
    }

    void folderTree_data()
    {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("tree");

        QTest::newRow("no folders") << "" << "UG0:TOP";
        QTest::newRow("folders only, counts without sites")
            << "1 Shops 0 0, 2 Books 1 0, 3 Music 0 1"
            << "UG0:TOP[UG1:Shops(1)[UG2:Books(0)], UG3:Music(0)]";
        QTest::newRow("order by Sort then ID")
            << "4 D 0 1, 2 B 0 1, 3 C 0 0" << "UG0:TOP[UG3:C(0), UG2:B(0), UG4:D(0)]";
        QTest::newRow("missing parent goes under TOP")
            << "1 A 0 0, 2 Orphan 8 1" << "UG0:TOP[UG1:A(0), UG2:Orphan(0)]";
        QTest::newRow("cycle goes under TOP")
            << "1 First 2 0, 2 Second 1 1" << "UG0:TOP[UG1:First(1)[UG2:Second(0)]]";
    }

    void folderTree()
    {
        QFETCH(QString, folders);
        QFETCH(QString, tree);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fill(book.store(), folders, "1 site 1 0, 2 top 0 0"));
        const QString storedBefore = references(book.store());

        const TreeBuild build = BuildFolderTreeNodes(book.store());
        QCOMPARE(render(build.roots), tree);
        QCOMPARE(build.selectedKey, QStringLiteral("UG0"));
        QVERIFY(!build.repaired);
        checkNodes(build.roots, QString());
        // The chooser never writes.
        QCOMPARE(references(book.store()), storedBefore);
    }

    void nodeKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("userFolder");
        QTest::addColumn<bool>("userSite");
        QTest::addColumn<bool>("anyFolder");
        QTest::newRow("folder") << NodeKey::folder(12) << 12 << true << false << true;
        QTest::newRow("site") << NodeKey::site(4999) << 4999 << false << true << false;
        QTest::newRow("top") << NodeKey::top() << 0 << true << false << true;
        QTest::newRow("preset folder") << "OG3" << 3 << false << false << true;
        QTest::newRow("preset site") << "OS8" << 8 << false << false << false;
    }

    void nodeKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, id);
        QFETCH(bool, userFolder);
        QFETCH(bool, userSite);
        QFETCH(bool, anyFolder);
        QCOMPARE(NodeKey::recordId(key), id);
        QCOMPARE(NodeKey::isUserFolder(key), userFolder);
        QCOMPARE(NodeKey::isUserSite(key), userSite);
        QCOMPARE(NodeKey::isFolder(key), anyFolder);
    }
};

QTEST_GUILESS_MAIN(TestSiteTree)
#include "tst_sitetree.moc"
