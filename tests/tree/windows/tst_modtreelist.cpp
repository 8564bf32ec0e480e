#include "support/scriptedui.h"
#include "support/tempsitebook.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

class TestModTreeList : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(tree.topLevelItemCount(), 2);
        QTreeWidgetItem *shops = tree.topLevelItem(0);
        QCOMPARE(shops->text(0), QStringLiteral("Shops(2)"));
        QCOMPARE(NodeKeyOf(shops->child(0)), QStringLiteral("UG2"));
        QCOMPARE(NodeKeyOf(tree.topLevelItem(1)), QStringLiteral("US2"));
        QCOMPARE(tree.currentItem(), shops);
        QCOMPARE(scripted.messages().size(), 1);
        QCOMPARE(scripted.messages().first().title, QStringLiteral("ツリー構造に矛盾がありました。"));
        QCOMPARE(scripted.messages().first().icon, UiServices::Icon::Warning);

        shops->setExpanded(true);
        BuildSiteTree(&tree, book.store());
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
        QCOMPARE(NodeKeyOf(tree.currentItem()), QStringLiteral("UG0"));
        QCOMPARE(tree.currentItem()->text(0), QStringLiteral("TOP"));
        QCOMPARE(NodeKeyOf(tree.currentItem()->child(0)), QStringLiteral("UG1"));
        QVERIFY(scripted.messages().isEmpty());
    }
};

QTEST_MAIN(TestModTreeList)
#include "tst_modtreelist.moc"
