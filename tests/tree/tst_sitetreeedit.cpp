/*
 * Tests the site tree edit layer against a sample store that every test gets afresh: init makes a
 * new TempSiteBook and fills it with StoredTree::fillSample, and cleanup drops it, so edits never
 * carry over between tests. Each test describes a node by building the tree from the store through
 * nodeInfo. It passes that description to a decision function that is given no store
 * (TargetFolder, CheckDrop, SelectionAfterDelete, EntryName, RenamedText), and then to the edit
 * that writes the store. Results are checked through StoredTree::dump for the whole store,
 * childrenOf for one folder's children with their sort numbers, or the stored records themselves.
 */
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "tree/nodekey.h"
#include "tree/sitetree.h"
#include "tree/sitetreeedit.h"

#include <QTest>

namespace {

// Depth-first search for key. Before looking at each node it pushes that node's sibling list and
// index, and pops both when neither the node nor its subtree matches. On success, levels and
// indexes hold the path from the roots down to the found node, one entry per depth. When the key
// is absent or nodes is empty it returns false with both lists as they were.
bool findPath(const QList<TreeNode> &nodes, const QString &key, QList<const QList<TreeNode> *> &levels,
              QList<int> &indexes)
{
    for (int i = 0; i < nodes.size(); ++i) {
        levels.append(&nodes);
        indexes.append(i);
        if (nodes[i].key == key || findPath(nodes[i].children, key, levels, indexes))
            return true;
        levels.removeLast();
        indexes.removeLast();
    }
    return false;
}

// The node as the tree built from the store shows it.
std::optional<TreeNodeInfo> nodeInfo(SiteStore &store, const QString &key)
{
    const TreeBuild build = BuildSiteTreeNodes(store);
    QList<const QList<TreeNode> *> levels;
    QList<int> indexes;
    if (!findPath(build.roots, key, levels, indexes))
        return std::nullopt;
    const QList<TreeNode> &siblings = *levels.last();
    const int at = indexes.last();
    const TreeNode &node = siblings[at];
    TreeNodeInfo info;
    info.key = node.key;
    info.text = node.text;
    // levels.last() is the node's own sibling list, so walking from the second-to-last level up to
    // the roots collects ancestors nearest first. For a node at roots[0].children[1], levels has
    // two entries, depth starts at 0, and ancestorKeys becomes just roots[0].key. A top-level node
    // gets no ancestors.
    for (int depth = int(levels.size()) - 2; depth >= 0; --depth)
        info.ancestorKeys.append(levels[depth]->at(indexes[depth]).key);
    // An empty key marks that there is no previous or next sibling, at the first or last place in
    // the list.
    info.previousSiblingKey = at > 0 ? siblings[at - 1].key : QString();
    info.nextSiblingKey = at + 1 < siblings.size() ? siblings[at + 1].key : QString();
    info.childCount = int(node.children.size());
    return info;
}

} // namespace

// Qt Test runs each private slot as a test, wrapped by init and cleanup; the _data slots feed rows
// to the slot of the same name.
class TestSiteTreeEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;
    SiteStore &store() { return m_book->store(); }
    // Only for keys present in the sample, since it dereferences nodeInfo's optional without a
    // check.
    TreeNodeInfo node(const QString &key) { return *nodeInfo(store(), key); }

private slots:
    void init()
    {
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
        QVERIFY(StoredTree::fillSample(*m_book));
    }
    void cleanup() { m_book.reset(); }

    void targetFolder_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("target");
        // Expected ids follow the sample. Nothing selected gives the top (0), and a folder gives
        // itself. A site gives the folder it sits in, so US5 under UG3 gives 3 and the top-level
        // US1 gives 0.
        QTest::newRow("nothing selected") << QString() << 0;
        QTest::newRow("top-level folder") << "UG2" << 2;
        QTest::newRow("nested folder") << "UG3" << 3;
        QTest::newRow("site in a folder") << "US5" << 3;
        QTest::newRow("top-level site") << "US1" << 0;
    }
    void targetFolder()
    {
        QFETCH(QString, selected);
        QFETCH(int, target);
        QCOMPARE(TargetFolder(selected.isEmpty() ? std::nullopt : nodeInfo(store(), selected)), target);
    }

    void newFolderGoesLastAndRenumbers()
    {
        // Sorts 7 and 9 are set first so that the expected 1 and 2 prove AddFolder renumbers the
        // top-level folders 1 to n, with the new folder last at 3. Site numbering (S1/1) is
        // separate and untouched.
        QVERIFY(store().setFolderSort(1, 7));
        QVERIFY(store().setFolderSort(2, 9));
        // The name is passed with spaces around it. The stored FolderName is trimmed, and the node
        // text adds the child count, (0) for a new folder.
        const std::optional<TreeNode> added = AddFolder(store(), 0, QStringLiteral(" NewGroup "));
        QVERIFY(added);
        QCOMPARE(added->key, QStringLiteral("UG6"));
        QCOMPARE(added->text, QStringLiteral("NewGroup(0)"));
        QCOMPARE(added->parentKey, QString());
        QCOMPARE(added->image, QStringLiteral("FClose"));
        QCOMPARE(added->expandedImage, QStringLiteral("FOpen"));
        QCOMPARE(StoredTree::childrenOf(store(), 0), QStringLiteral("G1/1 G2/2 G6/3 S1/1"));
        const FolderRecord folder = *store().folder(6);
        QCOMPARE(folder.FolderName, QStringLiteral("NewGroup"));
        QCOMPARE(folder.Type, 1);
        QCOMPARE(folder.Flg, true);
    }

    void newFolderInsideTheSelectedSitesFolder()
    {
        // A site selected inside folder 1 makes folder 1 the target, so the new folder becomes the
        // third sub-folder of A rather than a sibling of the site.
        const int target = TargetFolder(nodeInfo(store(), QStringLiteral("US3")));
        const std::optional<TreeNode> added = AddFolder(store(), target, QStringLiteral("Inner"));
        QVERIFY(added);
        QCOMPARE(added->parentKey, QStringLiteral("UG1"));
        QCOMPARE(StoredTree::childrenOf(store(), 1), QStringLiteral("G3/1 G4/2 G6/3 S2/1 S3/2 S4/3"));
    }

    void newSiteHasEmptyFieldsAndNoDate()
    {
        // Folder 3 holds only S5, so the new site becomes S6 with sort 2, and its node text is the
        // bare name with no count.
        const std::optional<TreeNode> added =
            AddSite(store(), 3, QStringLiteral("Shop"), QStringLiteral("https://shop.example/"));
        QVERIFY(added);
        QCOMPARE(added->key, QStringLiteral("US6"));
        QCOMPARE(added->text, QStringLiteral("Shop"));
        QCOMPARE(added->parentKey, QStringLiteral("UG3"));
        QCOMPARE(added->image, QStringLiteral("Site"));
        QCOMPARE(StoredTree::childrenOf(store(), 3), QStringLiteral("S5/1 S6/2"));
        const SiteRecord site = *store().site(6);
        QCOMPARE(site.SiteURL, QStringLiteral("https://shop.example/"));
        QCOMPARE(site.Type, 1);
        QCOMPARE(site.Flg, true);
        // Every optional text field must be an empty string, not a null QString; the two QVERIFYs
        // tell those two apart.
        for (const QString &field : {site.UserID, site.Password, site.Email, site.Other1, site.Other2,
                                     site.Other3, site.Comment, site.AutoInput}) {
            QVERIFY(field.isEmpty());
            QVERIFY(!field.isNull());
        }
        QVERIFY(site.LastUpDate.isNull());
    }

    void blankNamesCreateNothing()
    {
        const QString before = StoredTree::dump(store());
        QVERIFY(!AddFolder(store(), 0, QStringLiteral("  \u3000 ")));
        QVERIFY(!AddSite(store(), 1, QString(), QStringLiteral("https://x.example/")));
        QVERIFY(!RenameEntry(store(), QStringLiteral("UG1"), QStringLiteral("   ")));
        QCOMPARE(StoredTree::dump(store()), before);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("startName");
        QTest::addColumn<QString>("newText");
        // text overrides the built node text to reach cases the sample lacks. For folders,
        // EntryName drops only the last bracketed count, so B(x)(1) gives B(x); site text is taken
        // whole. RenamedText trims the new name and puts the old count back, so A(5) with " New "
        // gives New(5).
        QTest::newRow("folder") << "UG1" << "A(5)" << "A" << "New(5)";
        QTest::newRow("folder with brackets in its name") << "UG2" << "B(x)(1)" << "B(x)" << "New(1)";
        QTest::newRow("site keeps brackets") << "US1" << "s(1)" << "s(1)" << "New";
    }
    void rename()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, startName);
        QFETCH(QString, newText);
        TreeNodeInfo info = node(key);
        info.text = text;
        QCOMPARE(EntryName(info), startName);
        QVERIFY(RenameEntry(store(), key, QStringLiteral(" New ")));
        QCOMPARE(RenamedText(info, QStringLiteral(" New ")), newText);
        // The record itself holds the trimmed name, read back through the key's record id from the
        // folder or the site table.
        const QString stored = NodeKey::isFolder(key) ? store().folder(NodeKey::recordId(key))->FolderName
                                                      : store().site(NodeKey::recordId(key))->SiteName;
        QCOMPARE(stored, QStringLiteral("New"));
    }

    void renameOrDeleteOfAMissingRowChangesNothing()
    {
        const QString before = StoredTree::dump(store());
        // The sample has no folder or site 9, so each call reports failure and the dump stays
        // identical.
        QVERIFY(!RenameEntry(store(), QStringLiteral("UG9"), QStringLiteral("x")));
        QVERIFY(!RenameEntry(store(), QStringLiteral("US9"), QStringLiteral("x")));
        QVERIFY(!DeleteEntry(store(), QStringLiteral("UG9")));
        QVERIFY(!DeleteEntry(store(), QStringLiteral("US9")));
        QCOMPARE(StoredTree::dump(store()), before);
    }

    void deleteRemovesEverythingBelow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("selectAfter");
        // remaining is the whole dump after the delete; deleting UG1 also removes G3, G4 and every
        // site below them. selectAfter shows the choice: the previous sibling when there is one
        // (US3 gives US2, UG2 gives UG1), else the next sibling (UG1 gives UG2), else the parent
        // (US5, the only child of UG3, gives UG3).
        QTest::newRow("folder with nested folders") << "UG1" << "G5^2/1:B1 G2^0/2:B S1^0/1:s1" << "UG2";
        QTest::newRow("second folder") << "UG2"
                                       << "G1^0/1:A G3^1/1:A1 G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 S5^3/1:s5 S3^1/2:s3 S4^1/3:s4"
                                       << "UG1";
        QTest::newRow("only child") << "US5"
                                    << "G1^0/1:A G3^1/1:A1 G5^2/1:B1 G2^0/2:B G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 S3^1/2:s3 S4^1/3:s4"
                                    << "UG3";
        QTest::newRow("site between sites") << "US3"
                                            << "G1^0/1:A G3^1/1:A1 G5^2/1:B1 G2^0/2:B G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 S5^3/1:s5 S4^1/3:s4"
                                            << "US2";
    }
    void deleteRemovesEverythingBelow()
    {
        QFETCH(QString, key);
        QFETCH(QString, remaining);
        QFETCH(QString, selectAfter);
        const TreeNodeInfo info = node(key);
        // Checked before the delete, because the choice is made from the node's old neighbours.
        QCOMPARE(SelectionAfterDelete(info), selectAfter);
        QVERIFY(DeleteEntry(store(), key));
        QCOMPARE(StoredTree::dump(store()), remaining);
    }

    void deletingAFolderWhoseRowIsGoneDeletesItsContents()
    {
        // Another window deleted the row of A alone; its contents still hang below it.
        QVERIFY(store().deleteFolder(1));
        // With the row of folder 1 already gone, DeleteEntry still reports success. It removes G3,
        // G4 and the sites under them, leaving the same dump as deleting UG1 whole.
        QVERIFY(DeleteEntry(store(), QStringLiteral("UG1")));
        QCOMPARE(StoredTree::dump(store()), QStringLiteral("G5^2/1:B1 G2^0/2:B S1^0/1:s1"));
    }

    // An edit that cannot have its own transaction (here: one is open on the connection
    // already) writes nothing and says so, even when the outer transaction commits.
    void editsWithoutTheirOwnTransactionWriteNothing_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("new folder") << "folder";
        QTest::newRow("new site") << "site";
        QTest::newRow("delete folder") << "delete";
        QTest::newRow("move") << "move";
    }

    void editsWithoutTheirOwnTransactionWriteNothing()
    {
        QFETCH(QString, edit);
        const QString before = StoredTree::dump(store());
        const TreeNodeInfo source = node(QStringLiteral("US3"));
        const TreeNodeInfo target = node(QStringLiteral("US1"));
        // The outer transaction stays open across the edit. Committing it afterwards and still
        // finding the dump unchanged shows the refused edit left no pending writes for that commit
        // to keep.
        Sql::Transaction outer = store().transaction();
        QVERIFY(outer.isActive());
        if (edit == "folder")
            QVERIFY(!AddFolder(store(), 1, QStringLiteral("new")));
        else if (edit == "site")
            QVERIFY(!AddSite(store(), 1, QStringLiteral("new"), QStringLiteral("https://a.example/")));
        else if (edit == "delete")
            QVERIFY(!DeleteEntry(store(), QStringLiteral("UG1")));
        else
            QCOMPARE(MoveEntry(store(), source, target, false), MoveOutcome::Failed);
        QVERIFY(outer.commit());
        QCOMPARE(StoredTree::dump(store()), before);
    }

    void dropsThatMoveNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("no target") << "US1" << QString();
        QTest::newRow("onto itself") << "UG1" << "UG1";
        QTest::newRow("folder onto its own sub-folder") << "UG1" << "UG3";
        QTest::newRow("folder onto a folder deeper below") << "UG1" << "US5";
        QTest::newRow("folder onto its own parent") << "UG3" << "UG1";
        QTest::newRow("site onto its own folder") << "US2" << "UG1";
        QTest::newRow("site onto a node with the same text") << "US6" << "US3";
    }
    void dropsThatMoveNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        // Adds site 6, named s3, to folder 2 with sort 1, so it shows the same text as US3; only
        // the last row uses it.
        QVERIFY(m_book->addSite(6, "s3", 2, 1));
        const std::optional<TreeNodeInfo> targetInfo = target.isEmpty() ? std::nullopt : nodeInfo(store(), target);
        // CheckDrop refuses every row with Ignore: no target, the node itself, a node below the
        // dragged folder, the folder that already holds the source, or a node showing the same
        // text.
        QCOMPARE(CheckDrop(node(source), targetInfo), DropCheck::Ignore);
    }

    void moves_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("into");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("expected");
        // expected is the destination folder's children with their sort numbers. A site dropped on
        // a site goes just after the target, and later sites move up by one without closing the
        // gap: US2 onto US3 gives S3/2 S2/3 S4/4.
        QTest::newRow("site onto a site of its folder") << "US2" << "US3" << false << 1
                                                        << "G3/1 G4/2 S3/2 S2/3 S4/4";
        QTest::newRow("site onto a site elsewhere") << "US1" << "US3" << false << 1
                                                    << "G3/1 G4/2 S2/1 S3/2 S1/3 S4/4";
        QTest::newRow("site onto the last site") << "US1" << "US4" << false << 1
                                                 << "G3/1 G4/2 S2/1 S3/2 S4/3 S1/4";
        // into answers AskIntoOrBeside. True puts UG2 inside UG1 with sort 1. False puts UG4
        // beside UG2 among the top-level folders, after it with sort 3.
        QTest::newRow("folder into a folder (Yes)") << "UG2" << "UG1" << true << 1 << "G2/1 G3/1 G4/2 S2/1 S3/2 S4/3";
        QTest::newRow("folder beside a folder (No)") << "UG4" << "UG2" << false << 0 << "G1/1 G2/2 G4/3 S1/1";
        // A folder dropped on a site goes into that site's folder (folder 1) with sort 1. A site
        // dropped on a folder goes inside it, so destination is the target folder itself.
        QTest::newRow("folder onto a site") << "UG5" << "US3" << false << 1 << "G3/1 G5/1 G4/2 S2/1 S3/2 S4/3";
        QTest::newRow("site onto a folder") << "US1" << "UG2" << false << 2 << "G5/1 S1/1";
        QTest::newRow("site onto a nested folder") << "US2" << "UG3" << false << 3 << "S2/1 S5/1";
    }
    void moves()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, into);
        QFETCH(int, destination);
        QFETCH(QString, expected);
        const TreeNodeInfo sourceInfo = node(source);
        const TreeNodeInfo targetInfo = node(target);
        const bool bothFolders = NodeKey::isFolder(source) && NodeKey::isFolder(target);
        // Only a folder dropped on a folder asks whether to go into it or beside it; every other
        // pair in the table moves at once.
        QCOMPARE(CheckDrop(sourceInfo, targetInfo), bothFolders ? DropCheck::AskIntoOrBeside : DropCheck::Move);
        QCOMPARE(MoveEntry(store(), sourceInfo, targetInfo, into), MoveOutcome::Moved);
        QCOMPARE(StoredTree::childrenOf(store(), destination), expected);
        const int id = NodeKey::recordId(source);
        // The record's own parent field is checked as well, not only the sort listing.
        QCOMPARE(NodeKey::isFolder(source) ? store().folder(id)->Parent : store().site(id)->FolderID, destination);
        // The rebuilt tree finds the moved entry under its new folder.
        const std::optional<TreeNodeInfo> moved = nodeInfo(store(), source);
        QVERIFY(moved);
        // A top-level entry has an empty parent key; any other has the folder key of destination.
        QCOMPARE(moved->parentKey(), destination == 0 ? QString() : NodeKey::folder(destination));
    }

    void aFolderNeverGoesIntoItself()
    {
        const QString before = StoredTree::dump(store());
        // MoveEntry refuses on its own, without CheckDrop, to put a folder beside its descendant
        // or into itself, and it writes nothing.
        QCOMPARE(MoveEntry(store(), node("UG1"), node("UG3"), false), MoveOutcome::DestinationIsSource);
        QCOMPARE(MoveEntry(store(), node("UG1"), node("UG1"), true), MoveOutcome::DestinationIsSource);
        QCOMPARE(StoredTree::dump(store()), before);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough since this file
// makes no widgets.
QTEST_GUILESS_MAIN(TestSiteTreeEdit)
#include "tst_sitetreeedit.moc"
