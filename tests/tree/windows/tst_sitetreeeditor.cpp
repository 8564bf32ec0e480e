/*
 * Exercises the site tree's context menu and drag-and-drop moves in a full main window over a
 * sample book of folders and sites. rightClick opens the menu over a node or empty space, records
 * which entries are enabled and chooses one. The chosen entries then talk to the user through
 * ScriptedUi, whose queued answers and recorded calls the tests check. dragAndDrop sends the tree
 * the drag events a real drag would deliver, with the editor's dragMoved and dragCompleted around
 * them. After each action the tests compare the tree's nodes with the store's rows, read back as
 * text through StoredTree.
 */
#include "app/inifile.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "support/storedtree.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitetreeeditor.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Keys of the node's children, or of the top level for "": "UG3 UG4 US2".
QString childKeys(QTreeWidget *tree, const QString &key)
{
    QStringList keys;
    if (key.isEmpty()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            keys << NodeKeyOf(tree->topLevelItem(i));
    } else if (QTreeWidgetItem *node = FindNode(tree, key)) {
        for (int i = 0; i < node->childCount(); ++i)
            keys << NodeKeyOf(node->child(i));
    }
    return keys.join(QLatin1Char(' '));
}

} // namespace

// The sample tree: top level UG1 "A", UG2 "B", US1; UG1 holds UG3, UG4, US2, US3, US4; UG2 holds
// UG5; UG3 holds US5. A folder's text carries its count of direct children, e.g. "A(5)".
class TestSiteTreeEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Answers input boxes from inputAnswers and message boxes from messageAnswers, and records
    // every call.
    ScriptedUi m_ui;
    QPointer<frmMain> m_main; // the fixture's window

    QTreeWidget *tree() const { return m_main->findChild<QTreeWidget *>("treList"); }
    SiteTreeEditor *editor() const { return m_main->findChild<SiteTreeEditor *>(); }
    SiteStore &store() { return m_fixture->book().store(); }
    QString selectedKey() const { return NodeKeyOf(tree()->currentItem()); }

    // Where to point at a node, its folders opened; an empty key means empty space.
    QPoint pointAt(const QString &key)
    {
        // Empty space is taken near the viewport's bottom-left corner, below the rows of the
        // sample tree.
        if (key.isEmpty())
            return QPoint(5, tree()->viewport()->height() - 5);
        QTreeWidgetItem *node = FindNode(tree(), key);
        // Ancestors are expanded first, because a node inside a collapsed folder has no visible
        // rectangle.
        for (QTreeWidgetItem *above = node ? node->parent() : nullptr; above; above = above->parent())
            above->setExpanded(true);
        // An unknown key gives a null point.
        return node ? tree()->visualItemRect(node).center() : QPoint();
    }

    // Presses the right button over the node, notes which entries are enabled while the
    // menu is open, then chooses the named entry or closes the menu.
    QMap<QString, bool> rightClick(const QString &key, const QString &choose = QString())
    {
        QMap<QString, bool> enabled;
        bool menuSeen = false;
        // The menu runs its own event loop during the mouse press and release, so the inspection
        // is queued before them and runs while the menu is the active popup. Return on the active
        // action chooses it; a disabled or missing entry closes the menu instead, so nothing is
        // chosen.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Only the tree editor's menu counts as seen.
            menuSeen = menu->objectName() == QLatin1String("mnuRC_TB1");
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    enabled.insert(action->objectName(), action->isEnabled());
            }
            QAction *chosen = choose.isEmpty() ? nullptr : menu->findChild<QAction *>(choose);
            if (chosen && chosen->isEnabled()) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        const QPoint at = pointAt(key);
        QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(tree()->viewport(), Qt::RightButton, {}, at);
        if (!menuSeen)
            qWarning() << "the context menu did not open";
        return enabled;
    }

    // Drags the source node onto the target as the tree reports it: left button down on
    // the source, a move with the button held, the drag over the target, the drop, the end.
    void dragAndDrop(const QString &source, const QString &target)
    {
        // Every folder is opened so that both nodes have points; a drop that moves nothing leaves
        // them open, which dropsThatMoveNothing relies on.
        tree()->expandAll();
        const QPoint from = pointAt(source);
        const QPoint to = pointAt(target);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, from);
        editor()->dragMoved();
        QMimeData data;
        // The data carries the source node's key under the editor's own MIME type.
        data.setData(SiteTreeEditor::nodeMimeType(), source.toUtf8());
        QDragEnterEvent enter(from, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree()->viewport(), &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree()->viewport(), &move);
        // A rejected move means the tree refuses a drop over the target, and the test stops here.
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(to), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree()->viewport(), &drop);
        editor()->dragCompleted();
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, to);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        QVERIFY(StoredTree::fillSample(m_fixture->book()));
        m_fixture->showAreasAtStart();
        WriteIniValue("FormSize", "LAWidth", "4000", m_fixture->settingsPath());
        QVERIFY(m_fixture->startServer());
        // A page whose title "Page A" becomes the default name offered by Add(1).
        m_fixture->server().addRoute("/a", "<html><head><title>Page A</title></head><body>a</body></html>");
        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow());
        m_main = m_fixture->window();
        QVERIFY(editor());
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    // Entries are checked in order by object name and text, with separators written as "-".
    void menuEntriesInOrder()
    {
        QStringList entries;
        for (QAction *action : editor()->menu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + "=" + action->text());
        QCOMPARE(entries, QStringList({
                              "mnuRC_TB1_OpenSite(0)=ページを開く(&O)",
                              "mnuRC_TB1_OpenSite(1)=新ウィンドウで開く(&N)",
                              "mnuRC_TB1_OpenInfoOnly=サイト情報のみ開く(&I)",
                              "-",
                              "mnuRC_TB1_ListSerch=現在開いているサイトを探す(&S)",
                              "-",
                              "mnuRC_TB1_Add(0)=フォルダの新規作成(&F)",
                              "mnuRC_TB1_Add(1)=現在のページを追加(&A)",
                              "-",
                              "mnuRC_TB1_NameChange=名前の変更(&M)",
                              "mnuRC_TB1_Delete=削除(&D)",
                          }));
    }

    void menuEnabling_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QStringList>("enabled");
        // Finding the open site is always offered; it does nothing without a window.
        const QStringList all = {"mnuRC_TB1_OpenSite(0)", "mnuRC_TB1_OpenSite(1)", "mnuRC_TB1_OpenInfoOnly",
                                 "mnuRC_TB1_ListSerch", "mnuRC_TB1_Add(0)", "mnuRC_TB1_Add(1)",
                                 "mnuRC_TB1_NameChange", "mnuRC_TB1_Delete"};
        const QStringList onFolder = {"mnuRC_TB1_ListSerch", "mnuRC_TB1_Add(0)", "mnuRC_TB1_Add(1)",
                                      "mnuRC_TB1_NameChange", "mnuRC_TB1_Delete"};
        // On a site every entry is enabled.
        QTest::newRow("site") << "US2" << true << all;
        // On a folder the three open entries are disabled.
        QTest::newRow("folder") << "UG3" << true << onFolder;
        // Closing the browser window does not change a folder's entries.
        QTest::newRow("folder, no window") << "UG1" << false << onFolder;
        // Right-clicking empty space leaves no node selected, which leaves only finding the open
        // site and the two Add entries.
        QTest::newRow("empty space") << "" << true
                                     << QStringList({"mnuRC_TB1_ListSerch", "mnuRC_TB1_Add(0)", "mnuRC_TB1_Add(1)"});
        // Without a window and without a node, Add(1) is disabled too, although it stays enabled
        // on a node.
        QTest::newRow("empty space, no window") << "" << false
                                                << QStringList({"mnuRC_TB1_ListSerch", "mnuRC_TB1_Add(0)"});
    }
    // All eight entries are recorded whatever is clicked, so the enabled ones are compared as a
    // sorted list, the map's keys being sorted already. The right-click also makes the node under
    // the pointer current, or clears the selection over empty space.
    void menuEnabling()
    {
        QFETCH(QString, key);
        QFETCH(bool, window);
        QFETCH(QStringList, enabled);
        if (!window)
            m_main->browserWindows().CloseBrowserWindow(1);
        const QMap<QString, bool> states = rightClick(key);
        QCOMPARE(states.size(), 8);
        QStringList actual;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            if (it.value())
                actual << it.key();
        }
        enabled.sort();
        QCOMPARE(actual, enabled);
        QCOMPARE(selectedKey(), key); // the node under the pointer, or none
    }

    // Over empty space the new folder is made at the top level. The tree appends UG6 after US1,
    // although the store gives it sort 3 after G2; the node text carries a count of 0.
    void newFolderWithNothingSelectedGoesLast()
    {
        m_ui.inputAnswers.enqueue(QStringLiteral("NewGroup"));
        rightClick(QString(), "mnuRC_TB1_Add(0)");
        const auto inputs = m_ui.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs.first().text, QStringLiteral("作成するフォルダ名を入力してください。"));
        QCOMPARE(inputs.first().title, QStringLiteral("フォルダの作成"));
        QCOMPARE(inputs.first().defaultText, QStringLiteral("NewGroup"));
        QCOMPARE(childKeys(tree(), ""), QStringLiteral("UG1 UG2 US1 UG6")); // after the sites until the next build
        QCOMPARE(FindNode(tree(), "UG6")->text(0), QStringLiteral("NewGroup(0)"));
        QCOMPARE(selectedKey(), QStringLiteral("UG6"));
        QCOMPARE(StoredTree::childrenOf(store(), 0), QStringLiteral("G1/1 G2/2 G6/3 S1/1"));
    }

    // Right-clicking US3 makes the folder in US3's folder UG1, and the name is trimmed of its
    // spaces before it is stored and shown.
    void newFolderBesideTheSelectedSite()
    {
        m_ui.inputAnswers.enqueue(QStringLiteral(" Inner "));
        rightClick("US3", "mnuRC_TB1_Add(0)");
        QCOMPARE(childKeys(tree(), "UG1"), QStringLiteral("UG3 UG4 US2 US3 US4 UG6"));
        QCOMPARE(FindNode(tree(), "UG6")->text(0), QStringLiteral("Inner(0)"));
        QCOMPARE(FindNode(tree(), "UG1")->text(0), QStringLiteral("A(5)")); // the count waits for the next build
        QCOMPARE(store().folder(6)->Parent, 1);
        QCOMPARE(store().folder(6)->FolderName, QStringLiteral("Inner"));
    }

    void cancelledOrBlankNamesCreateNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        // nullopt stands for a cancelled input box.
        QTest::newRow("cancel") << std::optional<QString>();
        // Only spaces and a full-width space, which trims to nothing.
        QTest::newRow("blanks") << std::optional<QString>(QStringLiteral(" \u3000 "));
    }
    // The input box is asked once in both cases, the store dump is unchanged and UG2 still holds
    // only UG5.
    void cancelledOrBlankNamesCreateNothing()
    {
        QFETCH(std::optional<QString>, answer);
        const QString before = StoredTree::dump(store());
        m_ui.inputAnswers.enqueue(answer);
        rightClick("UG2", "mnuRC_TB1_Add(0)");
        QCOMPARE(m_ui.callsOf(ScriptedUi::Kind::InputBox).size(), 1);
        QCOMPARE(StoredTree::dump(store()), before);
        QCOMPARE(childKeys(tree(), "UG2"), QStringLiteral("UG5"));
    }

    // The page is opened and its title polled so that Add(1) finds a loaded page. The prompt
    // starts with the page address and the default name is its title. The new site goes into the
    // right-clicked folder UG5 as US6 and is selected.
    void addTheCurrentPage()
    {
        m_main->browserWindows().OpenAddress(m_fixture->page("/a"));
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(1)->title(), QStringLiteral("Page A"), 15000);
        m_ui.inputAnswers.enqueue(QStringLiteral("Page A"));
        rightClick("UG5", "mnuRC_TB1_Add(1)");
        const auto inputs = m_ui.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs.first().text, m_fixture->page("/a") + "\r\nサイト名を入力してください。");
        QCOMPARE(inputs.first().title, QStringLiteral("サイトの追加"));
        QCOMPARE(inputs.first().defaultText, QStringLiteral("Page A"));
        QCOMPARE(childKeys(tree(), "UG5"), QStringLiteral("US6"));
        QCOMPARE(selectedKey(), QStringLiteral("US6"));
        const SiteRecord site = *store().site(6);
        QCOMPARE(site.SiteName, QStringLiteral("Page A"));
        QCOMPARE(site.SiteURL, m_fixture->page("/a"));
        QCOMPARE(site.FolderID, 5);
    }

    // Choosing Add(1) with no browser window shows no input box and leaves the store as it was.
    void addTheCurrentPageWithoutAWindowDoesNothing()
    {
        m_main->browserWindows().CloseBrowserWindow(1);
        const QString before = StoredTree::dump(store());
        const QMap<QString, bool> states = rightClick("US1", "mnuRC_TB1_Add(1)");
        QVERIFY(states.value("mnuRC_TB1_Add(1)")); // enabled on a node all the same
        QVERIFY(m_ui.callsOf(ScriptedUi::Kind::InputBox).isEmpty());
        QCOMPARE(StoredTree::dump(store()), before);
    }

    // The default text is the stored name without the folder's count. A folder's node gets the
    // trimmed name with its old count, e.g. " Renamed " on UG1 "A(5)" gives "Renamed(5)".
    void rename_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<QString>("stored");
        QTest::newRow("folder") << "UG1" << std::optional<QString>(" Renamed ") << "フォルダ名を入力してください。"
                                << "A" << "Renamed(5)" << "Renamed";
        QTest::newRow("site") << "US5" << std::optional<QString>("t5") << "サイト名を入力してください。"
                              << "s5" << "t5" << "t5";
        // A cancelled input keeps both the node text and the stored name.
        QTest::newRow("cancelled") << "US1" << std::optional<QString>() << "サイト名を入力してください。"
                                   << "s1" << "s1" << "s1";
    }
    void rename()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, prompt);
        QFETCH(QString, startText);
        QFETCH(QString, nodeText);
        QFETCH(QString, stored);
        m_ui.inputAnswers.enqueue(answer);
        rightClick(key, "mnuRC_TB1_NameChange");
        const auto inputs = m_ui.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs.first().text, prompt);
        QCOMPARE(inputs.first().title, QStringLiteral("名前の変更"));
        QCOMPARE(inputs.first().defaultText, startText);
        QCOMPARE(FindNode(tree(), key)->text(0), nodeText);
        // A key is two letters then the id: "UG1" is folder 1, "US5" is site 5.
        const int id = key.mid(2).toInt();
        QCOMPARE(key.startsWith("UG") ? store().folder(id)->FolderName : store().site(id)->SiteName, stored);
    }

    // Site 1 is deleted from the store behind the tree's back, so the rename finds no row and the
    // node keeps "s1".
    void renameOfAVanishedRowLeavesTheNode()
    {
        QVERIFY(store().deleteSite(1));
        m_ui.inputAnswers.enqueue(QStringLiteral("new"));
        rightClick("US1", "mnuRC_TB1_NameChange");
        QCOMPARE(FindNode(tree(), "US1")->text(0), QStringLiteral("s1"));
    }

    // In the dumps, an entry such as G3^1/1:A1 is folder 3 "A1" in folder 1, matching the sample
    // tree's nodes.
    void deleteRemovesEverythingBelow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<UiServices::Answer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("selected");
        const QString all = "G1^0/1:A G3^1/1:A1 G5^2/1:B1 G2^0/2:B G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 S5^3/1:s5 "
                            "S3^1/2:s3 S4^1/3:s4";
        // Deleting UG1 removes UG3, UG4 and every site below it, US5 inside UG3 included. The
        // selection moves to the next sibling UG2, since UG1 has none before it.
        QTest::newRow("folder with nested folders")
            << "UG1" << UiServices::Answer::Ok
            << "A\r\n\r\nこのフォルダ以下のデータは全て削除されます。\r\n削除してもよろしいですか？"
            << "G5^2/1:B1 G2^0/2:B S1^0/1:s1" << "UG2";
        // Deleting UG2 removes UG5 with it; the previous sibling UG1 is selected rather than the
        // next node US1.
        QTest::newRow("folder after a sibling")
            << "UG2" << UiServices::Answer::Ok
            << "B\r\n\r\nこのフォルダ以下のデータは全て削除されます。\r\n削除してもよろしいですか？"
            << "G1^0/1:A G3^1/1:A1 G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 S5^3/1:s5 S3^1/2:s3 S4^1/3:s4" << "UG1";
        // US5 has no sibling, so its folder UG3 becomes selected; a site gets the shorter
        // question.
        QTest::newRow("only child") << "US5" << UiServices::Answer::Ok
                                    << "s5\r\n\r\nこのデータを削除してもよろしいですか？"
                                    << "G1^0/1:A G3^1/1:A1 G5^2/1:B1 G2^0/2:B G4^1/2:A2 S1^0/1:s1 S2^1/1:s2 "
                                       "S3^1/2:s3 S4^1/3:s4"
                                    << "UG3";
        // Cancel keeps every row and the selection.
        QTest::newRow("cancelled") << "UG1" << UiServices::Answer::Cancel
                                   << "A\r\n\r\nこのフォルダ以下のデータは全て削除されます。\r\n削除してもよろしいですか？"
                                   << all << "UG1";
    }
    // The question starts with the node's name and comes with a warning icon and OK and Cancel;
    // the node leaves the tree only when the answer is OK.
    void deleteRemovesEverythingBelow()
    {
        QFETCH(QString, key);
        QFETCH(UiServices::Answer, answer);
        QFETCH(QString, question);
        QFETCH(QString, remaining);
        QFETCH(QString, selected);
        m_ui.messageAnswers.enqueue(answer);
        rightClick(key, "mnuRC_TB1_Delete");
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().first().text, question);
        QCOMPARE(m_ui.messages().first().title, QStringLiteral("削除確認"));
        QCOMPARE(m_ui.messages().first().icon, UiServices::Icon::Warning);
        QCOMPARE(m_ui.messages().first().buttons, UiServices::Buttons::OkCancel);
        QCOMPARE(StoredTree::dump(store()), remaining);
        QCOMPARE(selectedKey(), selected);
        if (answer == UiServices::Answer::Ok)
            QVERIFY(!FindNode(tree(), key));
    }

    void movesRebuildAndSelect_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<UiServices::Answer>("answer");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("stored");
        // Dropped on a site of the same folder, US2 is placed right after US3.
        QTest::newRow("site after a site of its folder") << "US2" << "US3" << UiServices::Answer::Ok << "UG1"
                                                          << "UG3 UG4 US3 US2 US4" << "G3/1 G4/2 S3/2 S2/3 S4/4";
        // A folder dropped onto a folder asks first: Yes puts UG4 inside UG2.
        QTest::newRow("folder into a folder (Yes)") << "UG4" << "UG2" << UiServices::Answer::Yes << "UG2"
                                                     << "UG4 UG5" << "G4/1 G5/1";
        // No puts UG4 beside UG2 at the top level, after it, with the next sort number, 3.
        QTest::newRow("folder beside a folder (No)") << "UG4" << "UG2" << UiServices::Answer::No << ""
                                                      << "UG1 UG2 UG4 US1" << "G1/1 G2/2 G4/3 S1/1";
        // A site dropped on a folder goes into it without a question.
        QTest::newRow("site into a folder") << "US1" << "UG2" << UiServices::Answer::Ok << "UG2"
                                            << "UG5 US1" << "G5/1 S1/1";
        // A folder dropped on a site goes into the site's folder UG1, also without a question.
        QTest::newRow("folder onto a site") << "UG5" << "US4" << UiServices::Answer::Ok << "UG1"
                                            << "UG3 UG5 UG4 US2 US3 US4" << "G3/1 G5/1 G4/2 S2/1 S3/2 S4/3";
    }
    // The answer is queued only when both keys are folders, and only then must a question be
    // asked. Afterwards the store's children of the destination folder and the tree's nodes must
    // match the row, and the moved node must be selected with its parent open.
    void movesRebuildAndSelect()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(UiServices::Answer, answer);
        QFETCH(QString, folder);
        QFETCH(QString, nodes);
        QFETCH(QString, stored);
        const bool asks = source.startsWith("UG") && target.startsWith("UG");
        if (asks)
            m_ui.messageAnswers.enqueue(answer);
        // The target's text is taken before the drop because the question quotes it with its
        // count, e.g. "B(1)" for UG2.
        const QString targetText = FindNode(tree(), target)->text(0);
        dragAndDrop(source, target);

        QCOMPARE(m_ui.messages().size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(m_ui.messages().first().text, "はい　　→　　【" + targetText + "】フォルダの中に移動します。\r\n"
                                                   "いいえ　→　　ここに移動します。(同じ階層)");
            QCOMPARE(m_ui.messages().first().title, QStringLiteral("フォルダの移動先を選択してください。"));
            QCOMPARE(m_ui.messages().first().buttons, UiServices::Buttons::YesNo);
        }
        QCOMPARE(StoredTree::childrenOf(store(), folder.mid(2).toInt()), stored);
        QCOMPARE(childKeys(tree(), folder), nodes);
        QCOMPARE(selectedKey(), source);
        QVERIFY(!tree()->currentItem()->parent() || tree()->currentItem()->parent()->isExpanded());
        // Rebuilt: the other folders are closed again and the counts are fresh.
        QVERIFY(!FindNode(tree(), "UG3")->isExpanded() || folder == "UG3");
        // UG2 gained a child, so the rebuilt tree shows B(2) where it showed B(1).
        if (folder == "UG2")
            QCOMPARE(FindNode(tree(), "UG2")->text(0), QStringLiteral("B(2)"));
    }

    void dropsThatMoveNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("folder onto its own sub-folder") << "UG1" << "UG3";
        QTest::newRow("folder onto its own parent") << "UG3" << "UG1";
        // US6 is site 6 "s3", added in folder 2 by the test itself; dropping it on US3 "s3" moves
        // nothing.
        QTest::newRow("site onto a node with the same text") << "US6" << "US3";
        QTest::newRow("onto empty space") << "US1" << "";
    }
    void dropsThatMoveNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        // A site named like site 3 goes into folder 2, and the tree is reloaded so that US6 exists
        // before the drag.
        QVERIFY(m_fixture->book().addSite(6, "s3", 2, 1));
        m_main->ReloadSiteTree();
        const QString before = StoredTree::dump(store());
        dragAndDrop(source, target);
        QCOMPARE(StoredTree::dump(store()), before);
        QVERIFY(m_ui.messages().isEmpty());
        // The tree is also checked for leftover marks from the drag.
        QVERIFY(FindNode(tree(), "UG1")->isExpanded()); // not rebuilt
        // An empty text with MatchContains and MatchRecursive matches every item, so all nodes are
        // checked.
        for (QTreeWidgetItem *item : tree()->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive))
            QCOMPARE(item->data(0, Qt::BackgroundRole), QVariant()); // no highlight left behind
    }
};

// The test main for web engine tests, here without a host name.
VENDRASEL_WEBENGINE_TEST_MAIN(TestSiteTreeEditor)
#include "tst_sitetreeeditor.moc"
