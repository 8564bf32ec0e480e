/*
 * Tests how BuildSiteTree and BuildFolderTree turn store rows into QTreeWidget items, and how
 * FindNode and NodeKeyOf map between keys and items. Each test fills a new TempSiteBook through
 * fill, or through addFolder and addSite, and installs a ScriptedUi so messages are captured
 * rather than shown. It then builds into a widget and reads the items back. render flattens them
 * into a key:text string, and showsImage compares an item's icon with an ImageList picture at 16
 * pixels.
 */
#include "support/scriptedui.h"
#include "support/tempsitebook.h"
#include "app/windows/imagelist.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

// Rows as "id name parent-or-folder sort", separated by commas.
bool fill(TempSiteBook &book, const QString &folders, const QString &sites)
{
    // Each row needs all four fields. Folders are added before sites, and the first refused row
    // stops the fill with false.
    for (const QString &row : folders.split(',', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(' ', Qt::SkipEmptyParts);
        if (!book.addFolder(f[0].toInt(), f[1], f[2].toInt(), f[3].toInt()))
            return false;
    }
    for (const QString &row : sites.split(',', Qt::SkipEmptyParts)) {
        const QStringList s = row.split(' ', Qt::SkipEmptyParts);
        if (!book.addSite(s[0].toInt(), s[1], s[2].toInt(), s[3].toInt()))
            return false;
    }
    return true;
}

// "key:text" with children in brackets, from the items themselves.
QString render(QTreeWidgetItem *parent)
{
    // Recurses through every child, so the string covers the whole subtree. Items without children
    // get no brackets, so an empty folder and a site differ only in key and text.
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *item = parent->child(i);
        QString part = NodeKeyOf(item) + ':' + item->text(0);
        if (item->childCount() > 0)
            part += '[' + render(item) + ']';
        parts << part;
    }
    return parts.join(", ");
}

bool showsImage(QTreeWidgetItem *item, const QString &key)
{
    // Compares rendered 16-pixel images, since QIcon itself has no equality operator.
    return item->icon(0).pixmap(16).toImage() == ImageList::icon(key).pixmap(16).toImage();
}

} // namespace

class TestModTreeList : public QObject
{
    Q_OBJECT

private slots:
    void siteTreeItems_data()
    {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("sites");
        QTest::addColumn<QString>("tree");
        QTest::newRow("empty") << "" << "" << "";
        // At the top, A and D share sort 2, so ID decides and A comes first. Under A, C (sort 1)
        // precedes B (sort 5), then the sites s1 and s3, tied at sort 0, in ID order. The
        // bracketed count covers sub-folders and sites alike, so A shows 4.
        QTest::newRow("sub-folders before sites, by Sort then ID")
            << "1 A 0 2, 2 B 1 5, 3 C 1 1, 4 D 0 2"
            << "1 s1 1 0, 2 s2 0 0, 3 s3 1 0, 4 s4 3 1"
            << "UG1:A(4)[UG3:C(1)[US4:s4], UG2:B(0), US1:s1, US3:s3], UG4:D(0), US2:s2";
        // Orphan's parent 8 and lost's folder 9 do not exist, and X and Y name each other as
        // parents. All three cases end at the top level, where the X-Y loop is cut so that X holds
        // Y and Y still holds kept.
        QTest::newRow("broken references at the top level")
            << "1 A 0 0, 2 Orphan 8 1, 3 X 4 2, 4 Y 3 3"
            << "1 lost 9 0, 2 kept 4 0"
            << "UG1:A(0), UG2:Orphan(0), UG3:X(1)[UG4:Y(1)[US2:kept]], US1:lost";
    }

    void siteTreeItems()
    {
        QFETCH(QString, folders);
        QFETCH(QString, sites);
        QFETCH(QString, tree);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fill(book, folders, sites));
        ScriptedUi scripted;
        ScopedUi scope(scripted);
        QTreeWidget widget;
        // An item left in the widget beforehand must be gone after the build.
        widget.addTopLevelItem(new QTreeWidgetItem(QStringList("left from before")));

        BuildSiteTree(&widget, book.store());
        QCOMPARE(render(widget.invisibleRootItem()), tree);
        // The first top-level item is made current, or none at all for the empty row.
        QCOMPARE(widget.currentItem(), widget.topLevelItem(0));
        for (QTreeWidgetItemIterator it(&widget); *it; ++it) {
            QVERIFY(!(*it)->isExpanded());
            // Nothing starts expanded, so every folder, empty or not, shows the closed picture and
            // every site shows the site picture.
            QVERIFY(showsImage(*it, (*it)->childCount() || NodeKeyOf(*it).startsWith("UG") ? "FClose" : "Site"));
            // FindNode returns each item for its own key, so every key appears once in the widget.
            QCOMPARE(FindNode(&widget, NodeKeyOf(*it)), *it);
        }
    }

    void foldersShowTheOpenPictureWhileExpanded()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fill(book, "1 A 0 0, 2 B 1 0", "1 s 2 0"));
        ScriptedUi scripted;
        ScopedUi scope(scripted);
        QTreeWidget widget;
        BuildSiteTree(&widget, book.store());
        // The three pictures tell apart, so comparing them means something.
        const auto image = [](const char *key) { return ImageList::icon(key).pixmap(16).toImage(); };
        QVERIFY(!image("FOpen").isNull());
        QVERIFY(image("FOpen") != image("FClose"));
        QVERIFY(image("Site") != image("FClose"));
        QTreeWidgetItem *a = FindNode(&widget, "UG1");
        QTreeWidgetItem *b = FindNode(&widget, "UG2");
        QVERIFY(a && b);
        QVERIFY(!FindNode(&widget, "UG3"));
        QVERIFY(!FindNode(&widget, "US2"));
        // Key lookup is case-sensitive.
        QVERIFY(!FindNode(&widget, "ug1"));

        a->setExpanded(true);
        b->setExpanded(true);
        QVERIFY(showsImage(a, "FOpen"));
        QVERIFY(showsImage(b, "FOpen"));
        QVERIFY(showsImage(FindNode(&widget, "US1"), "Site"));
        b->setExpanded(false);
        QVERIFY(showsImage(b, "FClose"));
        QVERIFY(showsImage(a, "FOpen"));
    }

    void siteTreeFillsTheWidgetAndWarnsOnce()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(book.addFolder(1, "Shops"));
        QVERIFY(book.addFolder(2, "Books", 1));
        QVERIFY(book.addSite(1, "Amazon", 1));
        QVERIFY(book.addSite(2, "Lost", 99)); // its folder does not exist
        ScriptedUi scripted;
        ScopedUi scope(scripted);
        QTreeWidget tree;

        BuildSiteTree(&tree, book.store());
        // Books sits under Shops, and the site whose folder 99 is missing falls to the top level
        // after Shops, so there are two top-level items.
        QCOMPARE(tree.topLevelItemCount(), 2);
        QTreeWidgetItem *shops = tree.topLevelItem(0);
        // The count 2 covers Books and Amazon.
        QCOMPARE(shops->text(0), QStringLiteral("Shops(2)"));
        QCOMPARE(NodeKeyOf(shops->child(0)), QStringLiteral("UG2"));
        QCOMPARE(NodeKeyOf(tree.topLevelItem(1)), QStringLiteral("US2"));
        QCOMPARE(tree.currentItem(), shops);
        // The missing folder raises exactly one warning message through the installed UI.
        QCOMPARE(scripted.messages().size(), 1);
        QCOMPARE(scripted.messages().first().title, QStringLiteral("ツリー構造に矛盾がありました。"));
        QCOMPARE(scripted.messages().first().icon, UiServices::Icon::Warning);

        shops->setExpanded(true);
        BuildSiteTree(&tree, book.store());
        // Rebuilding from the same store adds no second warning and resets expansion, since the
        // build replaces every item.
        QCOMPARE(scripted.messages().size(), 1);
        QVERIFY(!tree.topLevelItem(0)->isExpanded());
        QCOMPARE(FindNode(&tree, "US1")->text(0), QStringLiteral("Amazon"));
    }

    void folderChooserHasTopSelected()
    {
        TempSiteBook book;
        QVERIFY(book.addFolder(1, "Shops"));
        ScriptedUi scripted;
        ScopedUi scope(scripted);
        QTreeWidget tree;
        BuildFolderTree(&tree, book.store());
        // The folder chooser adds a TOP root keyed UG0, selects it and places the folders below
        // it; a consistent store raises no message.
        QCOMPARE(NodeKeyOf(tree.currentItem()), QStringLiteral("UG0"));
        QCOMPARE(tree.currentItem()->text(0), QStringLiteral("TOP"));
        QCOMPARE(NodeKeyOf(tree.currentItem()->child(0)), QStringLiteral("UG1"));
        QVERIFY(scripted.messages().isEmpty());
    }
};

QTEST_MAIN(TestModTreeList)
#include "tst_modtreelist.moc"
