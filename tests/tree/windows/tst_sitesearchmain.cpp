/*
 * Runs the site search box, the action that finds the site for the open page, the
 * add-to-favourites dialog, the toolbar customisation window and the options window inside a full
 * main window. Each test gets a new MainWindowFixture. init creates the user, writes settings and
 * a history file, starts the local HTTP server and stores three sites, and only then opens the
 * window, so the tree and the search box start from that data. Message boxes go through
 * ScriptedUi, which answers from a queue and records each call and beep. Modal windows are handled
 * by inModal.
 */
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/frmOption.h"
#include "shell/windows/frmToolBarCustom.h"
#include "shell/windows/maintoolbar.h"
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/sitebook.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"
#include "tree/windows/frmEditBookMark.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitetreeeditor.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {
// Host of the "no hit" row: a page served under it matches none of the stored sites.
const QString OtherHost = QStringLiteral("www.vendrasel.test");
// Stored as each site's AutoInput; findOpenSite expects the found site's user ID to end up in the
// page's loginid field.
const QString Pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
// Script run in the page: an array of the loginid and passwd fields' values, of which the tests
// read element 0.
const QString Values = QStringLiteral("[document.getElementsByName('loginid')[0].value,"
                                      " document.getElementsByName('passwd')[0].value]");
}

// The site search box, finding the open site, adding to favourites and the toolbar and
// options windows, in the main window.
class TestSiteSearchMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Installed into the fixture before the window opens; this file uses its message answers, its
    // beep count and its recorded messages.
    ScriptedUi m_ui;
    // A QPointer, so it reads as null once the fixture's window is gone.
    QPointer<frmMain> m_main;

    QTreeWidget *tree() const { return m_main->siteBook()->tree(); }
    QComboBox *searchBox() const { return m_main->findChild<QComboBox *>("cboSerch"); }
    QString selectedKey() const { return NodeKeyOf(tree()->currentItem()); }
    // The path depends on the fixture's user, so init writes the same file the window loads at
    // start-up.
    QString historyPath() const { return UserPaths::searchHistory(MainWindowFixture::UserId); }

    // Stores a site straight into the fixture's book with name "Site N", sort order N and the
    // three credentials wrapped by StoredCredential; returns the store's result.
    bool addSite(int id, const QString &url, const QString &user, const QString &password)
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = QStringLiteral("Site %1").arg(id);
        site.SiteURL = url;
        site.Sort = id;
        site.UserID = StoredCredential(user);
        site.Password = StoredCredential(password);
        site.AutoInput = StoredCredential(Pattern);
        return m_fixture->book().store().insertSite(site);
    }

    // Navigates browser window 1 and waits up to 15 seconds for DocumentComplete; returns false
    // when the page does not finish in time.
    bool load(const QString &address)
    {
        BrowserWindow *window = m_main->browserWindows().browserWindow(1);
        QSignalSpy done(window, &BrowserWindow::DocumentComplete);
        window->Navigate2(address);
        return done.wait(15000);
    }

    // The result of Values in browser window 1's page, as JSON; an array when the page has both
    // fields.
    QJsonValue inputs() const
    {
        return m_main->browserWindows().browserWindow(1)->browserPage()->runScript(Values);
    }

    // Runs a command that opens a modal window; inside it, act runs, then the window closes.
    template <typename Window>
    bool inModal(const std::function<void()> &command, const std::function<void(Window &)> &act)
    {
        // The check is queued with zero delay before the command runs. A modal window runs its own
        // event loop, and the command returns only after the window closes, so the queued call
        // runs while the window is the active modal widget. When no window of type Window is
        // active, act is not run and the result is false. A window that act left open is closed so
        // the command can return.
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window)
                return;
            seen = true;
            act(*window);
            if (window->isVisible())
                window->close();
        });
        command();
        return seen;
    }

    QAction *action(const QString &name) const { return m_main->findChild<QAction *>(name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        // The left and bottom areas open at start; the Stste value below makes the left area show
        // the tree.
        m_fixture->showAreasAtStart({"LeftArea", "BottomArea"});
        WriteIniValue("LeftArea", "Stste", "2", m_fixture->settingsPath()); // the tree's page
        QVERIFY(m_fixture->startServer());
        // Sites 1 and 2 use the fixture's default host and site 3 uses localhost; findOpenSite's
        // hit counts rest on that split.
        QVERIFY(addSite(1, m_fixture->page("/autoinput_form.html"), "first", "pw1"));
        QVERIFY(addSite(2, m_fixture->page("/other.html"), "second", "pw2"));
        QVERIFY(addSite(3, m_fixture->page("/", HttpServer::Host::Localhost), "third", "pw3"));
        QFile history(historyPath());
        QVERIFY(history.open(QIODevice::WriteOnly));
        // The blank line between the two entries is skipped on loading, leaving "Site 2" and
        // "Site".
        history.write("Site 2\r\n\r\nSite\r\n");
        history.close();
        m_fixture->installUi(m_ui);
        // Opened active so that focus and key clicks work in the search box.
        QVERIFY(m_fixture->openWindow(MainWindowFixture::Activation::Active));
        m_main = m_fixture->window();
    }

    // Each test's fixture is dropped here, and init makes a new one.
    void cleanup() { m_fixture.reset(); }

    // The search box sits in the tree's frame and holds the two non-blank history entries, newest
    // first. Its drop-down was already sized to 2 rows at start-up, without a focus change.
    void searchBoxAboveTheTreeWithItsHistory()
    {
        QVERIFY(searchBox());
        QVERIFY(m_main->siteBook()->treeFrame()->isAncestorOf(searchBox()));
        QCOMPARE(searchBox()->count(), 2);
        QCOMPARE(searchBox()->itemText(0), QStringLiteral("Site 2"));
        QCOMPARE(searchBox()->maxVisibleItems(), 2); // sized at start-up
        QVERIFY(m_main->findChild<QPushButton *>("cmdSerch(0)")->isEnabled());
    }

    // Searching needs the tree on screen: with the favourites pane closed nothing moves.
    void searchFollowsTheFavouritesPane()
    {
        // At start the first site, US1, is selected. In AND mode "site 3" needs both words, and
        // only "Site 3" has them, so the down search selects US3.
        QCOMPARE(selectedKey(), QStringLiteral("US1"));
        searchBox()->setEditText(QStringLiteral("site 3"));
        QTest::mouseClick(m_main->findChild<QPushButton *>("cmdSerch(0)"), Qt::LeftButton);
        QCOMPARE(selectedKey(), QStringLiteral("US3"));

        QVERIFY(action("tchkLeftMenu2")->isChecked());
        action("tchkLeftMenu2")->trigger(); // closes the pane
        QVERIFY(!tree()->isVisible());
        // The up search would otherwise reach US2; with the tree hidden it leaves US3 selected.
        QTest::mouseClick(m_main->findChild<QPushButton *>("cmdSerch(1)"), Qt::LeftButton);
        QCOMPARE(selectedKey(), QStringLiteral("US3"));
    }

    // Enter from US1 finds US2 "Site 2", the next node containing "site". "Site" was already an
    // older entry, so it moves to the top, and the rewritten file holds just the two non-blank
    // entries, the loaded blank line gone.
    void enterWritesTheHistory()
    {
        searchBox()->setFocus();
        searchBox()->setEditText(QStringLiteral("Site"));
        QTest::keyClick(searchBox(), Qt::Key_Return);
        QCOMPARE(selectedKey(), QStringLiteral("US2"));
        QFile history(historyPath());
        QVERIFY(history.open(QIODevice::ReadOnly));
        QCOMPARE(history.readAll(), QByteArray("Site\r\nSite 2\r\n"));
    }

    void findOpenSite_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("filledWith"); // "" when nothing is filled
        // A host with no stored site: nothing is selected or filled, and the site info stays on
        // US2.
        QTest::newRow("no hit") << "www" << "US1" << 0 << "";
        // Only site 3 is on localhost. It is selected without a question, its user ID "third" is
        // filled in, and one beep is expected.
        QTest::newRow("one hit") << "localhost" << "US3" << 0 << "third";
        // Sites 1 and 2 both match. The question names the first of two, and No stops there, so
        // US1 is selected and "first" is filled in.
        QTest::newRow("two hits, No after the first") << "ip" << "US1" << 1 << "first";
    }

    // The page is loaded under one of three hosts, then the site info and the selection are set to
    // US2 so that any change made by the action can be seen.
    void findOpenSite()
    {
        QFETCH(QString, address);
        QFETCH(QString, selected);
        QFETCH(int, questions);
        QFETCH(QString, filledWith);
        const QString port = QString::number(m_fixture->server().port());
        const QString page = address == QLatin1String("www")
            ? QStringLiteral("http://%1:%2/autoinput_form.html").arg(OtherHost, port)
            : m_fixture->page("/autoinput_form.html",
                              address == QLatin1String("ip") ? HttpServer::Host::Ip : HttpServer::Host::Localhost);
        QVERIFY(load(page));
        m_main->siteBook()->siteInfo()->ShowSiteInfo(QStringLiteral("US2"));
        SelectNode(tree(), QStringLiteral("US2"));
        if (address != QLatin1String("www"))
            tree()->setCurrentItem(tree()->topLevelItem(0));
        // No is queued for every row; only the two-hit row uses it.
        m_ui.messageAnswers.enqueue(UiServices::Answer::No);
        // Beeps are counted from here; the expected difference is 1 only for the localhost row.
        const int beepsBefore = m_ui.beeps;

        QAction *find = m_main->siteBook()->treeEditor()->menu()->findChild<QAction *>("mnuRC_TB1_ListSerch");
        QVERIFY(find->isEnabled());
        find->trigger();

        const QList<ScriptedUi::Call> asked = m_ui.messages();
        QCOMPARE(asked.size(), questions);
        if (questions > 0) {
            QCOMPARE(asked[0].text, QStringLiteral("2件中 1件目\r\n\r\n次に一致するサイトへ移動しますか？"));
            QCOMPARE(asked[0].title, QStringLiteral("候補が複数あります。"));
            QCOMPARE(asked[0].buttons, UiServices::Buttons::YesNo);
        }
        QCOMPARE(m_ui.beeps - beepsBefore, address == QLatin1String("localhost") ? 1 : 0);
        // With nothing found, the site info is unchanged and the loginid field is still empty.
        if (filledWith.isEmpty()) {
            QCOMPARE(m_main->siteBook()->siteInfo()->siteKey(), QStringLiteral("US2")); // untouched
            QCOMPARE(inputs().toArray().at(0).toString(), QString());
            return;
        }
        QCOMPARE(selectedKey(), selected);
        QCOMPARE(m_main->siteBook()->siteInfo()->siteKey(), selected);
        // Polled until the found site's user ID appears in the loginid field.
        QTRY_COMPARE(inputs().toArray().at(0).toString(), filledWith);
    }

    // The toolbar button opens the dialog for the current page; a registered site is
    // selected in the tree built again.
    void addToFavourites()
    {
        // The dialog opened by tcmdAddBookMark shows the page's title as the name. Clicking
        // cmdAddSite(0) stores site 4 with the page's address, and the tree is rebuilt with US4
        // selected and showing that name.
        QVERIFY(load(m_fixture->page("/autoinput_form.html")));
        QAction *add = action("tcmdAddBookMark");
        QVERIFY(add && add->isEnabled());
        QString shownName;
        QVERIFY(inModal<frmEditBookMark>([&] { add->trigger(); }, [&](frmEditBookMark &dialog) {
            shownName = dialog.findChild<QLineEdit *>("txtAddSite(0)")->text();
            QTest::mouseClick(dialog.findChild<QPushButton *>("cmdAddSite(0)"), Qt::LeftButton);
        }));
        QCOMPARE(shownName, QStringLiteral("Login form"));
        QCOMPARE(selectedKey(), QStringLiteral("US4"));
        QCOMPARE(tree()->currentItem()->text(0), QStringLiteral("Login form"));
        QCOMPARE(m_fixture->book().store().site(4)->SiteURL, m_fixture->page("/autoinput_form.html"));

        // act does nothing here, so inModal closes the dialog without anything being added.
        QVERIFY(inModal<frmEditBookMark>([&] { add->trigger(); }, [](frmEditBookMark &) {}));
        QCOMPARE(selectedKey(), QStringLiteral("US4")); // closed at once: nothing rebuilt
    }

    void addToFavouritesWithoutAWindowDoesNothing()
    {
        // With browser window 1 closed there is no page to add, so no dialog opens and inModal
        // reports false.
        m_main->browserWindows().CloseBrowserWindow(1);
        bool shown = inModal<frmEditBookMark>([&] { action("tcmdAddBookMark")->trigger(); },
                                              [](frmEditBookMark &) {});
        QVERIFY(!shown);
    }

    // Customising the toolbar rebuilds it on close; the address bar stays at its end.
    void toolbarCustomisationRebuildsTheToolbar()
    {
        QAction *menuEntry = action("mnuToolToBarCustom");
        QVERIFY(menuEntry);
        QCOMPARE(menuEntry->text(), QStringLiteral("ツールバーのカスタマイズ(&T)"));
        QVERIFY(m_main->toolbar()->button("tcmdAddBookMark"));
        // In the customisation window, the entry with key_11 in treUse is made current and
        // Command2 is clicked. After the window closes, the toolbar no longer has tcmdAddBookMark,
        // tcmdIDPass remains, and the address bar is still shown.
        QVERIFY(inModal<frmToolBarCustom>([&] { menuEntry->trigger(); }, [](frmToolBarCustom &window) {
            auto *current = window.findChild<QTreeWidget *>("treUse");
            for (int i = 0; i < current->topLevelItemCount(); ++i) {
                if (current->topLevelItem(i)->data(0, frmToolBarCustom::KeyRole).toString() == "key_11")
                    current->setCurrentItem(current->topLevelItem(i));
            }
            QTest::mouseClick(window.findChild<QPushButton *>("Command2"), Qt::LeftButton);
        }));
        QVERIFY(!m_main->toolbar()->button("tcmdAddBookMark"));
        QVERIFY(m_main->toolbar()->button("tcmdIDPass"));
        QVERIFY(m_main->addressBar()->isVisible());
        // The saved toolbar setting lists the remaining keys in order, with 11 gone between 10 and
        // 12.
        QCOMPARE(ReadIniValue("Setting", "toolbar", 1024, m_fixture->settingsPath()),
                 QStringLiteral("1,2,3,99,4,99,5,99,6,7,8,9,10,99,12,13,99,14,15,99,16,99,17,18,19"));
    }

    void optionsWindowFromTheToolMenu()
    {
        // The tool menu entry opens the options window. After chkOption(1) is clicked there and
        // inModal closes the window, FayvCK reads 1 in the settings file.
        QAction *menuEntry = action("mnuToolOption");
        QVERIFY(menuEntry);
        QCOMPARE(menuEntry->text(), QStringLiteral("Vendraselオプション(&O)"));
        QVERIFY(inModal<frmOption>([&] { menuEntry->trigger(); }, [](frmOption &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("オプション"));
            QTest::mouseClick(window.findChild<QCheckBox *>("chkOption(1)"), Qt::LeftButton);
        }));
        QCOMPARE(ReadIniValue("Setting", "FayvCK", 5, m_fixture->settingsPath()), QStringLiteral("1"));
    }
};

// The test main for web engine tests, given the same host name as OtherHost.
VENDRASEL_WEBENGINE_TEST_MAIN(TestSiteSearchMain, "www.vendrasel.test")
#include "tst_sitesearchmain.moc"
