/*
 * Exercises the Simple mode right-click menu of SiteTreeEditor over a temporary site book that
 * holds one folder and two sites. Before each test, init rebuilds the tree from the store,
 * attaches the editor and resets the host so it serves no browser page; a test can then point it
 * at a scripted page. rightClick presses the right button over a node or over empty space, records
 * which menu entries are enabled and optionally triggers one. ScriptedUi answers input boxes from
 * a queue and records each call for later checks.
 */
#include "support/scriptedbrowserpage.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitetreeeditor.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The site tree of a window like the simple mode one, serving an outside browser or not.
class SimpleTreeHost : public SiteBookHost, public CurrentPage
{
public:
    SiteStore *store = nullptr;
    // Null means no outside browser is served; tests set it to m_page to make one current.
    BrowserPage *servedPage = nullptr;

    SiteStore *siteStore() override { return store; }
    CurrentPage &pages() override { return *this; }
    void showSiteInfoArea() override {}
    QByteArray siteBookKey() const override { return {}; } // no dialog opens the book here

    BrowserPage *currentPage() const override { return servedPage; }
    void openAddress(const QString &, bool) override {}
    void openNewWindow() override {}
    void showSpareWindow() override {}
};

} // namespace

class TestSiteTreeEditorSimple : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;
    ScriptedUi m_ui;
    // Rebuilt in init after m_ui is reset, and released in cleanup before the book.
    std::unique_ptr<ScopedUi> m_scopedUi;
    SimpleTreeHost m_host;
    ScriptedBrowserPage m_page;
    std::unique_ptr<QTreeWidget> m_tree;
    // Not deleted by the test; the tree is passed as its last constructor argument.
    SiteTreeEditor *m_editor = nullptr;

    // Right button over the node (empty space for ""), then the entry or nothing.
    QMap<QString, bool> rightClick(const QString &key, const QString &choose = QString())
    {
        QMap<QString, bool> enabled;
        // Queued before the press so it runs while the popup is open; it captures locals by
        // reference, so the results are only filled in if the menu has run before rightClick
        // returns.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    enabled.insert(action->objectName(), action->isEnabled());
            }
            // An empty choose, or a name matching no action, closes the menu without triggering
            // anything.
            if (QAction *chosen = choose.isEmpty() ? nullptr : menu->findChild<QAction *>(choose)) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QTreeWidgetItem *node = FindNode(m_tree.get(), key);
        // Collapsed ancestors would hide the node and leave no rect to click, e.g. US1 inside UG1.
        for (QTreeWidgetItem *above = node ? node->parent() : nullptr; above; above = above->parent())
            above->setExpanded(true);
        // For an empty key this lands 5 pixels in from the bottom left, below every row of the 400
        // pixel high tree.
        const QPoint at = node ? m_tree->visualItemRect(node).center()
                               : QPoint(5, m_tree->viewport()->height() - 5);
        QTest::mousePress(m_tree->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(m_tree->viewport(), Qt::RightButton, {}, at);
        return enabled;
    }

private slots:
    void init()
    {
        m_book = std::make_unique<TempSiteBook>();
        // Builds UG1 holding US1, with US2 at top level, which are the keys the tests click.
        QVERIFY(m_book->addFolder(1, "F", 0, 1));
        QVERIFY(m_book->addSite(1, "s", 1, 1));
        QVERIFY(m_book->addSite(2, "t", 0, 1));
        // Drops queued answers and recorded calls left by the previous test.
        m_ui = ScriptedUi();
        m_scopedUi = std::make_unique<ScopedUi>(m_ui);
        m_host.store = &m_book->store();
        m_host.servedPage = nullptr;
        m_page.address = QStringLiteral("https://served.example/page");
        m_tree = std::make_unique<QTreeWidget>();
        m_tree->resize(300, 400);
        BuildSiteTree(m_tree.get(), m_book->store());
        m_editor = new SiteTreeEditor(m_tree.get(), SiteTreeEditor::Mode::Simple, m_host, m_tree.get());
        m_tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    }

    void cleanup()
    {
        // Tree first, then the UI scope, then the book, so the store outlives the tree.
        m_tree.reset();
        m_scopedUi.reset();
        m_book.reset();
    }

    void noInfoOnlyAndNoFindEntries()
    {
        QStringList names;
        for (QAction *action : m_editor->menu()->actions()) {
            if (!action->isSeparator())
                names << action->objectName();
        }
        // Simple mode shows exactly these six entries, in this order.
        QCOMPARE(names, QStringList({"mnuRC_TB1_OpenSite(0)", "mnuRC_TB1_OpenSite(1)", "mnuRC_TB1_Add(0)",
                                     "mnuRC_TB1_Add(1)", "mnuRC_TB1_NameChange", "mnuRC_TB1_Delete"}));
    }

    void addingThePageFollowsTheServedBrowser_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("served");
        QTest::newRow("site, no browser") << "US2" << false;
        QTest::newRow("site, browser") << "US2" << true;
        QTest::newRow("empty space, no browser") << "" << false;
        QTest::newRow("empty space, browser") << "" << true;
    }
    void addingThePageFollowsTheServedBrowser()
    {
        QFETCH(QString, key);
        QFETCH(bool, served);
        m_host.servedPage = served ? &m_page : nullptr;
        const QMap<QString, bool> states = rightClick(key);
        // Over a node and over empty space alike, Add(0) stays enabled; Add(1) follows the served
        // browser; NameChange and OpenSite(0) need a node.
        QCOMPARE(states.size(), 6);
        QVERIFY(states.value("mnuRC_TB1_Add(0)"));
        QCOMPARE(states.value("mnuRC_TB1_Add(1)"), served);
        QCOMPARE(states.value("mnuRC_TB1_NameChange"), !key.isEmpty());
        QCOMPARE(states.value("mnuRC_TB1_OpenSite(0)"), !key.isEmpty());
    }

    void addsTheServedPage()
    {
        m_host.servedPage = &m_page;
        // Consumed as the site name when the input box asks.
        m_ui.inputAnswers.enqueue(QStringLiteral("Served"));
        rightClick("US1", "mnuRC_TB1_Add(1)");
        const auto inputs = m_ui.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs.first().text, m_page.address + "\r\nサイト名を入力してください。");
        // The new site takes id 3, after 1 and 2, joins the folder of the clicked site US1 and
        // becomes current.
        QCOMPARE(NodeKeyOf(m_tree->currentItem()), QStringLiteral("US3"));
        QCOMPARE(m_tree->currentItem()->parent(), FindNode(m_tree.get(), "UG1"));
        QCOMPARE(m_book->store().site(3)->SiteURL, m_page.address);
        QCOMPARE(m_book->store().site(3)->FolderID, 1);
    }
};

QTEST_MAIN(TestSiteTreeEditorSimple)
#include "tst_sitetreeeditorsimple.moc"
