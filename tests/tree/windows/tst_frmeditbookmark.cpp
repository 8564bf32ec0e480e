/*
 * Tests the bookmark dialog by running its modal GetEdit call for real and scripting clicks and
 * typing from inside the dialog's event loop. getEdit queues the acting lambda on a zero-delay
 * timer before GetEdit blocks. The lambda therefore runs once the dialog is the active modal
 * widget, and the string GetEdit returns is checked afterwards together with the store. Each test
 * gets a fresh sample book made for the session user tester and a fresh ScriptedUi. The ScriptedUi
 * answers input boxes from inputAnswers and records the calls for later checks.
 */
#include "app/modDecrear.h"
#include "support/scriptedui.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"
#include "tree/windows/frmEditBookMark.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// The dialog runs modally through GetEdit; each test acts inside it once it is up.
class TestFrmEditBookMark : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scoped;

    SiteStore &store() { return m_book->store(); }

    // Runs GetEdit; inside the dialog, act runs and then the dialog is closed by its close
    // box unless act closed it.
    QString getEdit(const std::function<void(frmEditBookMark &)> &act,
                    const QString &name = QStringLiteral(" Page title "),
                    const QString &address = QStringLiteral(" https://shop.example/login "))
    {
        frmEditBookMark dialog(m_book->key());
        bool acted = false;
        // The timer fires only once the modal loop inside GetEdit is running. If some other window
        // is modal, the activeModalWidget check skips acting, and acted then turns the result into
        // "not shown" so every comparison fails.
        QTimer::singleShot(0, this, [&] {
            if (QApplication::activeModalWidget() != &dialog)
                return;
            acted = true;
            act(dialog);
            // A lambda that already closed the dialog, for instance by registering a site, does
            // not get it closed twice.
            if (dialog.isVisible())
                dialog.close();
        });
        // Every test passes 0 here, and each dialog opens with TOP chosen.
        const QString result = dialog.GetEdit(0, name, address);
        if (!acted)
            qWarning("the dialog was not shown modally");
        return acted ? result : QStringLiteral("not shown");
    }

    static void click(frmEditBookMark &dialog, const char *name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(name), Qt::LeftButton);
    }

    static void clickFolder(frmEditBookMark &dialog, const QString &key)
    {
        // Ancestors are expanded first because a collapsed item is not laid out in the viewport,
        // so it has no point to click. A real mouse click goes through the tree's own selection
        // handling, unlike setting the current item in code.
        auto *tree = dialog.findChild<QTreeWidget *>("treList");
        QTreeWidgetItem *node = FindNode(tree, key);
        QVERIFY(node);
        for (QTreeWidgetItem *above = node->parent(); above; above = above->parent())
            above->setExpanded(true);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    static QString text(frmEditBookMark &dialog, const char *name)
    {
        return dialog.findChild<QLineEdit *>(name)->text();
    }

private slots:
    void initTestCase()
    {
        // Set once for all tests, matching the user the book is made for in init.
        Session::current().userId = QStringLiteral("tester");
    }

    void init()
    {
        m_book = std::make_unique<TempSiteBook>(QStringLiteral("tester"));
        QVERIFY(StoredTree::fillSample(*m_book));
        // Assigning a fresh ScriptedUi clears queued answers and recorded calls from the previous
        // test before ScopedUi is made with it.
        m_ui = ScriptedUi();
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup()
    {
        // The scope is ended before the book is dropped, the reverse of their creation in init.
        m_scoped.reset();
        m_book.reset();
    }

    void opensOnTheFolderChooserAtTop()
    {
        const QString before = StoredTree::dump(store());
        const QString result = getEdit([](frmEditBookMark &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("お気に入りの編集"));
            // Name and address were passed with spaces around them and show trimmed; only the name
            // field is editable.
            QCOMPARE(text(dialog, "txtAddSite(0)"), QStringLiteral("Page title"));
            QCOMPARE(text(dialog, "txtAddSite(1)"), QStringLiteral("https://shop.example/login"));
            QVERIFY(dialog.findChild<QLineEdit *>("txtAddSite(1)")->isReadOnly());
            QVERIFY(!dialog.findChild<QLineEdit *>("txtAddSite(0)")->isReadOnly());
            QVERIFY(dialog.findChild<QLineEdit *>("txtGroupName")->isReadOnly());
            QCOMPARE(text(dialog, "txtGroupName"), QStringLiteral("TOP"));
            auto *key = dialog.findChild<QLabel *>("lblAddKey");
            // The hidden lblAddKey label carries the key of the chosen folder, UG0 for TOP.
            QCOMPARE(key->text(), QStringLiteral("UG0"));
            QVERIFY(!key->isVisible());
            QCOMPARE(dialog.findChild<QPushButton *>("cmdAddSite(0)")->text(), QStringLiteral("サイトの登録"));
            QCOMPARE(dialog.findChild<QPushButton *>("cmdAddSite(1)")->text(), QStringLiteral("フォルダ追加"));
            auto *tree = dialog.findChild<QTreeWidget *>("treList");
            QCOMPARE(NodeKeyOf(tree->currentItem()), QStringLiteral("UG0"));
            // Only folders are listed, so A shows the count of its two sub-folders rather than all
            // its children.
            QCOMPARE(FindNode(tree, "UG1")->text(0), QStringLiteral("A(2)"));
            QVERIFY(!FindNode(tree, "US1")); // folders only
        });
        // Closing by the close box with no action returns an empty string and writes nothing.
        QCOMPARE(result, QString()); // closed at once
        QCOMPARE(StoredTree::dump(store()), before);
    }

    // "サイトの登録" on the target folder: the rows that come back, and the result.
    void registerSite_data()
    {
        QTest::addColumn<QString>("folderKey"); // clicked first; "" keeps TOP
        QTest::addColumn<int>("folderId");
        QTest::newRow("top") << "" << 0;
        QTest::newRow("folder") << "UG3" << 3;
    }

    void registerSite()
    {
        QFETCH(QString, folderKey);
        QFETCH(int, folderId);
        // Registering trims the typed name and files the site, keyed US6, into the clicked folder
        // or into TOP; the record is then compared field by field.
        const QString result = getEdit([&](frmEditBookMark &dialog) {
            if (!folderKey.isEmpty())
                clickFolder(dialog, folderKey);
            dialog.findChild<QLineEdit *>("txtAddSite(0)")->setText(QStringLiteral("  My shop  "));
            click(dialog, "cmdAddSite(0)");
            QVERIFY(!dialog.isVisible()); // registering closes the dialog
        });
        QCOMPARE(result, QStringLiteral("US6"));
        const std::optional<SiteRecord> site = store().site(6);
        QVERIFY(site);
        SiteRecord expected;
        expected.SiteID = 6;
        expected.Type = 1;
        expected.FolderID = folderId;
        expected.SiteName = QStringLiteral("My shop");
        expected.SiteURL = QStringLiteral("https://shop.example/login");
        // Optional fields are expected as empty, non-null strings, with the date left null.
        const QString empty = QStringLiteral("");
        expected.UserID = expected.Password = expected.Email = empty;
        expected.Other1 = expected.Other2 = expected.Other3 = empty;
        expected.Comment = expected.AutoInput = empty;
        expected.Sort = 1;
        expected.Flg = true;
        QCOMPARE(*site, expected);
        QVERIFY(site->LastUpDate.isNull());
    }

    void emptyNameIsRegistered()
    {
        const QString result = getEdit([](frmEditBookMark &dialog) {
            // Clearing the name still registers the site, with an empty name. Blank folder names,
            // checked at the end of this file, add nothing.
            dialog.findChild<QLineEdit *>("txtAddSite(0)")->clear();
            click(dialog, "cmdAddSite(0)");
        });
        QCOMPARE(result, QStringLiteral("US6"));
        QCOMPARE(store().site(6)->SiteName, QStringLiteral(""));
    }

    // Two folders and the close box: "Add_F"; each new folder last among its siblings,
    // which are numbered 1 to n; the target stays the folder clicked before.
    void addingFoldersReturnsAddF()
    {
        // Sorts 5 and 9 on A's two sub-folders show that adding renumbers siblings 1 to n: G3/1
        // G4/2, then the new G6/3 and G7/4.
        QVERIFY(store().setFolderSort(3, 5));
        QVERIFY(store().setFolderSort(4, 9));
        // One answer per input box, used in order; the first one is trimmed to Shops.
        m_ui.inputAnswers << QStringLiteral("  Shops  ") << QStringLiteral("NewGroup");
        const QString result = getEdit([](frmEditBookMark &dialog) {
            clickFolder(dialog, QStringLiteral("UG1"));
            click(dialog, "cmdAddSite(1)");
            auto *tree = dialog.findChild<QTreeWidget *>("treList");
            QTreeWidgetItem *added = tree->currentItem();
            QCOMPARE(NodeKeyOf(added), QStringLiteral("UG6"));
            QCOMPARE(added->text(0), QStringLiteral("Shops(0)"));
            QCOMPARE(NodeKeyOf(added->parent()), QStringLiteral("UG1"));
            QCOMPARE(added->parent()->indexOfChild(added), added->parent()->childCount() - 1);
            // The new folder becomes current in code, which is not a click. The chosen folder name
            // and lblAddKey therefore still show A and UG1, and the second folder also goes under
            // A.
            QCOMPARE(text(dialog, "txtGroupName"), QStringLiteral("A(2)")); // not a click
            QCOMPARE(dialog.findChild<QLabel *>("lblAddKey")->text(), QStringLiteral("UG1"));
            click(dialog, "cmdAddSite(1)");
            QCOMPARE(NodeKeyOf(tree->currentItem()), QStringLiteral("UG7"));
        });
        QCOMPARE(result, QStringLiteral("Add_F"));
        QCOMPARE(StoredTree::childrenOf(store(), 1), QStringLiteral("G3/1 G4/2 G6/3 G7/4 S2/1 S3/2 S4/3"));
        QCOMPARE(store().folder(6)->FolderName, QStringLiteral("Shops"));
        const QList<ScriptedUi::Call> asked = m_ui.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].text, QStringLiteral("作成するフォルダ名を入力してください。"));
        QCOMPARE(asked[0].title, QStringLiteral("フォルダの作成"));
        // The box offers NewGroup as its default text.
        QCOMPARE(asked[0].defaultText, QStringLiteral("NewGroup"));
    }

    void folderAtTopGoesUnderTop()
    {
        m_ui.inputAnswers << QStringLiteral("C");
        const QString result = getEdit([](frmEditBookMark &dialog) {
            click(dialog, "cmdAddSite(1)");
            auto *tree = dialog.findChild<QTreeWidget *>("treList");
            // With no click the target is TOP, and the new item hangs under the chooser's UG0 root
            // item.
            QCOMPARE(NodeKeyOf(tree->currentItem()->parent()), QStringLiteral("UG0"));
        });
        QCOMPARE(result, QStringLiteral("Add_F"));
        // In the store, TOP is folder 0, where the new folder comes third after G1 and G2.
        QCOMPARE(StoredTree::childrenOf(store(), 0), QStringLiteral("G1/1 G2/2 G6/3 S1/1"));
    }

    // A folder added, then the site registered without a click on it: the site goes to
    // the folder chosen before, and the result names the site.
    void siteAfterAFolderGoesToTheChosenFolder()
    {
        m_ui.inputAnswers << QStringLiteral("New");
        const QString result = getEdit([](frmEditBookMark &dialog) {
            clickFolder(dialog, QStringLiteral("UG2"));
            click(dialog, "cmdAddSite(1)");
            click(dialog, "cmdAddSite(0)");
        });
        QCOMPARE(result, QStringLiteral("US6"));
        QCOMPARE(store().site(6)->FolderID, 2);
        // The site and the folder made before it both sit in folder 2, the one last clicked.
        QCOMPARE(store().folder(6)->Parent, 2);
    }

    void blankOrCancelledFolderNameAddsNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        // An empty optional stands for a cancelled input box; the other row answers with only an
        // ASCII space and an ideographic space.
        QTest::newRow("cancel") << std::optional<QString>();
        QTest::newRow("blanks") << std::optional<QString>(QStringLiteral(" \u3000 "));
    }

    void blankOrCancelledFolderNameAddsNothing()
    {
        QFETCH(std::optional<QString>, answer);
        m_ui.inputAnswers << answer;
        const QString before = StoredTree::dump(store());
        const QString result = getEdit([](frmEditBookMark &dialog) { click(dialog, "cmdAddSite(1)"); });
        // Neither answer adds a folder, so the dialog, closed by its close box, returns an empty
        // string rather than Add_F.
        QCOMPARE(result, QString());
        QCOMPARE(StoredTree::dump(store()), before);
    }
};

QTEST_MAIN(TestFrmEditBookMark)
#include "tst_frmeditbookmark.moc"
