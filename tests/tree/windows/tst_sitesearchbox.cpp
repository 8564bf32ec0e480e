/*
 * Drives a SiteSearchBox over a small site tree built once from a temporary site book. The tests
 * check how typed text is matched against node texts, which node the up and down searches select,
 * and how Enter keeps the history file that the box's drop-down is loaded from. The box and the
 * tree share one window. The search box gets the tree, the history file's path and a callback that
 * reports whether the tree counts as shown, which hiddenTreeIsNotSearched switches through
 * m_treeShown. Each test starts from init, which deletes the history file, reloads the empty
 * history, clears the text, picks AND and collapses the tree, so the tests do not depend on each
 * other's order.
 */
#include "support/tempsitebook.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitesearchbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

// The tree the searches run over, in display order:
//   UG1 "Tokyo Shop(2)", US1 "Ginza store", US2 "Shibuya store",
//   UG2 "Osaka(1)", UG3 "Level2(1)", UG4 "Level3(1)", UG5 "Level4(1)", US3 "deep site",
//   US4 "Last site"
class TestSiteSearchBox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept for the whole run; fillTree adds every folder and site to it before the tree is built
    // from its store.
    std::unique_ptr<TempSiteBook> m_book;
    // Owns the tree, the search box and their layout as children, so m_tree and m_search are never
    // deleted separately.
    std::unique_ptr<QWidget> m_window;
    QTreeWidget *m_tree = nullptr;
    SiteSearchBox *m_search = nullptr;
    // Read by the callback handed to the search box; false makes both search directions do
    // nothing, and init sets it back to true.
    bool m_treeShown = true;

    // The history file lives in the temporary directory, so a run never starts with saved history
    // from elsewhere.
    QString historyPath() const { return m_dir.filePath(QStringLiteral("serchhistory.txt")); }
    QComboBox *box() const { return m_window->findChild<QComboBox *>("cboSerch"); }
    // Key of the current tree node, e.g. "US2", compared against the rows' expected keys.
    QString selectedKey() const { return NodeKeyOf(m_tree->currentItem()); }

    QByteArray historyBytes() const
    {
        QFile file(historyPath());
        // An absent or unreadable file gives an empty array, so a test can compare against the
        // exact bytes Enter wrote or against nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The drop-down's entries in order, top first, to compare with the order in the history file.
    QStringList boxItems() const
    {
        QStringList items;
        for (int i = 0; i < box()->count(); ++i)
            items << box()->itemText(i);
        return items;
    }

    // Builds the tree described above. The third argument is the parent folder, 0 for the top
    // level, so Level2 to Level4 nest under Osaka and deep site sits four folders down.
    // BuildSiteTree then fills m_tree from the store, with the counts shown in the folder texts.
    void fillTree()
    {
        TempSiteBook &book = *m_book;
        QVERIFY(book.addFolder(1, QStringLiteral("Tokyo Shop"), 0, 1));
        QVERIFY(book.addFolder(2, QStringLiteral("Osaka"), 0, 2));
        QVERIFY(book.addFolder(3, QStringLiteral("Level2"), 2, 1));
        QVERIFY(book.addFolder(4, QStringLiteral("Level3"), 3, 1));
        QVERIFY(book.addFolder(5, QStringLiteral("Level4"), 4, 1));
        QVERIFY(book.addSite(1, QStringLiteral("Ginza store"), 1, 1));
        QVERIFY(book.addSite(2, QStringLiteral("Shibuya store"), 1, 2));
        QVERIFY(book.addSite(3, QStringLiteral("deep site"), 5, 1));
        // A site in folder 0 is top-level and, as the display order above shows, comes after the
        // top-level folders, last of all.
        QVERIFY(book.addSite(4, QStringLiteral("Last site"), 0, 1));
        BuildSiteTree(m_tree, book.store());
    }

    // An empty key clears the current item so a search starts with nothing selected; any other key
    // must exist in the tree or the test fails.
    void select(const QString &key)
    {
        if (key.isEmpty())
            m_tree->setCurrentItem(nullptr);
        else
            QVERIFY(SelectNode(m_tree, key));
    }

    // Puts the text in the box's edit field and presses Return on the combo box; with Shift held
    // the search goes up instead of down.
    void typeAndPress(const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        box()->setEditText(text);
        QTest::keyClick(box(), Qt::Key_Return, modifiers);
    }

private slots:
    // One site book and window for every test: making a database takes a while.
    void initTestCase()
    {
        m_book = std::make_unique<TempSiteBook>();
        // isValid must hold before anything is added, since fillTree writes into this book.
        QVERIFY(m_book->isValid());
        m_window = std::make_unique<QWidget>();
        // The tree is created before the search box because SiteSearchBox takes it in its
        // constructor.
        m_tree = new QTreeWidget(m_window.get());
        m_tree->setObjectName(QStringLiteral("treList"));
        // The lambda captures this, so the box reads m_treeShown at each search rather than a
        // value taken now.
        m_search = new SiteSearchBox(m_tree, historyPath(), [this] { return m_treeShown; }, m_window.get());
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(m_search);
        layout->addWidget(m_tree);
        fillTree();
        // Shown and exposed so that key clicks, mouse clicks and focus changes reach real, visible
        // widgets.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        // The window goes first, taking the tree and the search box with it, then the site book.
        m_window.reset();
        m_book.reset();
    }

    void init()
    {
        // Removing the file and reloading empties the drop-down; a test that needs entries writes
        // the file itself and calls LoadHistory again.
        QFile::remove(historyPath());
        m_search->LoadHistory();
        box()->setEditText(QString());
        // Restores AND mode, which searchWithTheButtons may have switched to OR.
        m_window->findChild<QRadioButton *>("optSerch(0)")->setChecked(true);
        m_treeShown = true;
        // Collapsed so that a found node's expanded parents prove the search opened them.
        m_tree->collapseAll();
    }

    // Checks the controls' texts and default state: an editable box with its tooltip, AND checked,
    // optSerch(1) as OR, and cmdSerch(0) and cmdSerch(1) as the down and up buttons the other
    // tests click.
    void controls()
    {
        QCOMPARE(box()->toolTip(), QStringLiteral("Enterで下検索　Shift+Enterで上検索"));
        QVERIFY(box()->isEditable());
        auto *andOption = m_window->findChild<QRadioButton *>("optSerch(0)");
        QCOMPARE(andOption->text(), QStringLiteral("AND"));
        QVERIFY(andOption->isChecked());
        QCOMPARE(m_window->findChild<QRadioButton *>("optSerch(1)")->text(), QStringLiteral("OR"));
        QCOMPARE(m_window->findChild<QPushButton *>("cmdSerch(0)")->text(), QStringLiteral("下検索"));
        QCOMPARE(m_window->findChild<QPushButton *>("cmdSerch(1)")->text(), QStringLiteral("上検索"));
    }

    // One search from a selected node with the buttons; "" as the result: unchanged.
    void searchWithTheButtons_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("orMode");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("found");
        // Words match in any order and regardless of case: "shop tokyo" going up from US4 reaches
        // UG1 "Tokyo Shop(2)".
        QTest::newRow("and on a folder with its count") << "US4" << "shop tokyo" << false << true << "UG1";
        // In AND mode no node has both "shop" and "osaka", so the selection stays at US4.
        QTest::newRow("and needs every word") << "US4" << "shop osaka" << false << true << "";
        // In OR mode, going up from US4, the nearest node with either word is UG2 "Osaka(1)",
        // which comes before UG1 is reached.
        QTest::newRow("or takes any word") << "US4" << "shop osaka" << true << true << "UG2";
        // Going down from UG1, the first node with either word is US2 "Shibuya store", not the
        // later UG2.
        QTest::newRow("or, down, the nearest") << "UG1" << "osaka shibuya" << true << false << "US2";
        // A folder's count is part of its text: "(1)" searched down from UG1 skips the two sites
        // and stops at "Osaka(1)".
        QTest::newRow("count suffix") << "UG1" << "(1)" << false << false << "UG2";
        // U+3000, the full-width space, separates words like an ordinary space.
        QTest::newRow("full-width space splits") << "US4" << "Shop\u3000Tokyo" << false << true << "UG1";
        QTest::newRow("letter case") << "UG1" << "GINZA" << false << false << "US1";
        // The # stands for the 2 of "Level2(1)", so the text is matched as a pattern, not
        // literally.
        QTest::newRow("pattern") << "UG1" << "level#(1)" << false << false << "UG3";
        // The search starts after the selected node: from US1 "Ginza store" the next match is US2.
        QTest::newRow("selected node is not tested") << "US1" << "store" << false << false << "US2";
        // The search does not wrap around: nothing follows US4, so it stays selected; the next row
        // is the same case at the top.
        QTest::newRow("down from the last node") << "US4" << "site" << false << false << "";
        QTest::newRow("up from the first node") << "UG1" << "store" << false << true << "";
        // Matches inside collapsed folders are found, and the expansion check then covers all four
        // folders above US3.
        QTest::newRow("deep site downwards") << "UG1" << "deep" << false << false << "US3";
        QTest::newRow("deep site upwards") << "US4" << "deep" << false << true << "US3";
        // Going up from US4 passes US3 "deep site" and stops at UG5 "Level4(1)".
        QTest::newRow("deep folder upwards past sites") << "US4" << "level4" << false << true << "UG5";
        // With no selection, a downward search tests the first node itself, and an upward one the
        // last.
        QTest::newRow("nothing selected, down tests the first") << "" << "tokyo" << false << false << "UG1";
        QTest::newRow("nothing selected, up tests the last") << "" << "last" << false << true << "US4";
        // Text made only of spaces and full-width spaces searches nothing and keeps UG1.
        QTest::newRow("blank text") << "UG1" << " \u3000 " << false << false << "";
    }

    // Clicks the radio button and the direction button as a user would; each row clicks its own
    // mode, so no mode is carried over from a previous row.
    void searchWithTheButtons()
    {
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(bool, orMode);
        QFETCH(bool, up);
        QFETCH(QString, found);
        select(start);
        m_tree->collapseAll();
        box()->setEditText(text);
        QTest::mouseClick(m_window->findChild<QRadioButton *>(orMode ? "optSerch(1)" : "optSerch(0)"),
                          Qt::LeftButton);
        QTest::mouseClick(m_window->findChild<QPushButton *>(up ? "cmdSerch(1)" : "cmdSerch(0)"), Qt::LeftButton);
        // An empty expectation means the selection must still be the start node.
        QCOMPARE(selectedKey(), found.isEmpty() ? start : found);
        if (!found.isEmpty()) {
            // Every ancestor of the found node must be expanded, so the node is visible in the
            // tree that was collapsed just before the click.
            for (QTreeWidgetItem *above = m_tree->currentItem()->parent(); above; above = above->parent())
                QVERIFY(above->isExpanded());
        }
        QVERIFY(!QFile::exists(historyPath())); // buttons keep no history
    }

    // The down search from UG1 would otherwise reach US1; with the callback reporting false,
    // neither button moves the selection.
    void hiddenTreeIsNotSearched()
    {
        m_treeShown = false;
        select(QStringLiteral("UG1"));
        box()->setEditText(QStringLiteral("store"));
        QTest::mouseClick(m_window->findChild<QPushButton *>("cmdSerch(0)"), Qt::LeftButton);
        QTest::mouseClick(m_window->findChild<QPushButton *>("cmdSerch(1)"), Qt::LeftButton);
        QCOMPARE(selectedKey(), QStringLiteral("UG1"));
    }

    // Enter searches down and Shift+Enter up, each from the current selection. From US2 no later
    // node has "store"; Shift+Enter goes back to US1; then "site" goes down from US1 to US3 "deep
    // site".
    void enterSearchesDownAndShiftEnterUp()
    {
        select(QStringLiteral("US2"));
        typeAndPress(QStringLiteral("store"));
        QCOMPARE(selectedKey(), QStringLiteral("US2")); // nothing below
        typeAndPress(QStringLiteral("store"), Qt::ShiftModifier);
        QCOMPARE(selectedKey(), QStringLiteral("US1"));
        typeAndPress(QStringLiteral("site"));
        QCOMPARE(selectedKey(), QStringLiteral("US3"));
    }

    // The history file after Enter of a new text, the newest one again, and an older one.
    void enterKeepsTheHistoryFile()
    {
        // Surrounding spaces are trimmed before saving, and each entry ends in CR LF. The expected
        // bytes are what the file holds for 東京.
        typeAndPress(QStringLiteral("  東京  "));
        QCOMPARE(historyBytes(), QByteArray("\x93\x8c\x8b\x9e\r\n"));
        // A new text goes on top of both the file and the drop-down, and stays as the current
        // text.
        typeAndPress(QStringLiteral("shop"));
        QCOMPARE(historyBytes(), QByteArray("shop\r\n\x93\x8c\x8b\x9e\r\n"));
        QCOMPARE(boxItems(), (QStringList{"shop", "東京"}));
        QCOMPARE(box()->currentText(), QStringLiteral("shop"));

        // With the file gone, a file that is still absent after the next Enter shows that nothing
        // was written.
        QVERIFY(QFile::remove(historyPath()));
        typeAndPress(QStringLiteral("shop ")); // the newest entry once trimmed
        QVERIFY(!QFile::exists(historyPath())); // not written again
        // The comparison is case-sensitive: "Shop" is a new entry above "shop".
        typeAndPress(QStringLiteral("Shop")); // letter case counts
        QCOMPARE(historyBytes(), QByteArray("Shop\r\nshop\r\n\x93\x8c\x8b\x9e\r\n"));

        // An older entry entered again moves to the top instead of being added twice, giving 東京,
        // Shop, shop.
        typeAndPress(QStringLiteral("東京"));
        QCOMPARE(historyBytes(), QByteArray("\x93\x8c\x8b\x9e\r\nShop\r\nshop\r\n"));
        QCOMPARE(boxItems(), (QStringList{"東京", "Shop", "shop"}));
    }

    // A blank text still goes to the top of the history; loading skips it again.
    void blankEnterIsKeptAndSkippedOnLoad()
    {
        // After "shop", a blank Enter searches nothing and keeps UG1, but still writes an empty
        // line at the top. LoadHistory then drops the empty line, leaving only "shop".
        typeAndPress(QStringLiteral("shop"));
        select(QStringLiteral("UG1"));
        typeAndPress(QStringLiteral("   "));
        QCOMPARE(selectedKey(), QStringLiteral("UG1"));
        QCOMPARE(historyBytes(), QByteArray("\r\nshop\r\n"));
        m_search->LoadHistory();
        QCOMPARE(boxItems(), QStringList{"shop"});
    }

    // The file has a blank line, which loading skips, and " store " with spaces, which loading
    // keeps as written. Choosing entry 1 ignores the typed text and trims " store " to "store" for
    // the box and the history. It then searches down from the first node: UG1 is not tested, so
    // US1 "Ginza store" is found.
    void choosingAnEntrySearchesFromTheTop()
    {
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tokyo\r\n  \r\n store \r\nsite\r\n");
        file.close();
        m_search->LoadHistory();
        QCOMPARE(boxItems(), (QStringList{"Tokyo", " store ", "site"}));
        select(QStringLiteral("US4"));
        box()->setEditText(QStringLiteral("typed"));
        emit box()->activated(1);
        QCOMPARE(selectedKey(), QStringLiteral("US1")); // after UG1, the first top-level node
        QCOMPARE(box()->currentText(), QStringLiteral("store"));
        // The trimmed text is a new entry, so " store " stays below it, and the file is rewritten
        // in the same order.
        QCOMPARE(boxItems(), (QStringList{"store", "Tokyo", " store ", "site"}));
        QCOMPARE(historyBytes(), QByteArray("store\r\nTokyo\r\n store \r\nsite\r\n"));

        // The new "store" entry pushed "Tokyo" to index 1. Only UG1 contains Tokyo and it is not
        // tested, so nothing is found, yet the selection ends on UG1 rather than US1.
        emit box()->activated(1); // "Tokyo": the first node itself is not tested
        QCOMPARE(selectedKey(), QStringLiteral("UG1"));
        QCOMPARE(box()->currentText(), QStringLiteral("Tokyo"));
    }

    // Entries in the file against the drop-down height expected on focus: one row per entry, at
    // least 1 and at most 30.
    void focusSizesTheDropDown_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("visible");
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("some") << 5 << 5;
        QTest::newRow("many") << 40 << 30;
    }

    // Writes the entries and loads them, then gives the box focus after the tree had it, so the
    // box gets a fresh focus-in. The height follows the entry count, and the typed text is
    // selected whole.
    void focusSizesTheDropDown()
    {
        QFETCH(int, entries);
        QFETCH(int, visible);
        QByteArray lines;
        for (int i = 0; i < entries; ++i)
            lines += "entry" + QByteArray::number(i) + "\r\n";
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        m_search->LoadHistory();
        box()->setEditText(QStringLiteral("typed text"));
        m_window->activateWindow();
        // Focus moves between widgets only inside an active window, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_tree->setFocus();
        box()->setFocus();
        // Polled until it matches or the wait times out.
        QTRY_COMPARE(box()->maxVisibleItems(), visible);
        QCOMPARE(box()->lineEdit()->selectedText(), QStringLiteral("typed text"));
    }

    // Texts entered while the box keeps the focus still open without a scroll bar, up to 30.
    void enteredTextsFitTheDropDown()
    {
        // SizeHistoryDropDown sizes from the current entries without a focus change; the empty
        // history left by init gives the minimum of 1.
        m_search->SizeHistoryDropDown();
        QCOMPARE(box()->maxVisibleItems(), 1);
        for (const QString &text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            typeAndPress(text);
        // Each Enter adds an entry, and the height grows with it while the box keeps the focus.
        QCOMPARE(box()->maxVisibleItems(), 3);
        // A repeated text is moved rather than added, so both the count and the height stay at 3.
        typeAndPress(QStringLiteral("a")); // moved to the top, no new entry
        QCOMPARE(box()->maxVisibleItems(), 3);

        // With 40 loaded entries and one more entered, 41 in all, the height stays at the cap of
        // 30.
        QByteArray lines;
        for (int i = 0; i < 40; ++i)
            lines += "entry" + QByteArray::number(i) + "\r\n";
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        m_search->LoadHistory();
        m_search->SizeHistoryDropDown();
        typeAndPress(QStringLiteral("new"));
        QCOMPARE(box()->count(), 41);
        QCOMPARE(box()->maxVisibleItems(), 30);
    }
};

// Generates main, which creates the application object the widgets need and runs every private
// slot as a test.
QTEST_MAIN(TestSiteSearchBox)
#include "tst_sitesearchbox.moc"
