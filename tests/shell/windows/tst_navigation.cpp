/*
 * Exercises the main window's navigation end to end against a local HTTP server. It covers typed
 * addresses and search prefixes in the address bar, the address history file, toolbar and menu
 * navigation, text size, translation and several dialogs. init builds a new fixture, user, server
 * and window for every test and cleanup discards them, so only QSettings carries over, and
 * initTestCase points that at a temporary folder. Searches and translation go through local copies
 * of the search and translate pages, so the tests check what arrives at the server's /google,
 * /yahoo and /translated paths. Modal dialogs are handled by whenDialogOpens, which polls for the
 * dialog that the next call opens.
 */
#include "app/codepage.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "shell/endpoints.h"
#include "page/browserpage.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/navigationcommands.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>
#include <QWebEngineHistory>
#include <QToolButton>

#include <functional>

// Waits until the current window shows the address.
#define WAIT_FOR_PAGE(address) QTRY_COMPARE_WITH_TIMEOUT(currentUrl(), QString(address), 15000)

class TestNavigation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;
    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUi m_ui;
    QPointer<frmMain> m_main; // the fixture's window

    QString page(const QString &path) const { return m_fixture->page(path); }
    // The per-user history file the address bar loads and writes; tests read its raw bytes to
    // check exactly what was written.
    QString historyPath() const { return UserPaths::urlHistory(MainWindowFixture::UserId); }
    QString settings() const { return m_fixture->settingsPath(); }
    AddressBar *addressBar() const { return m_main->addressBar(); }
    MainToolbar *toolbar() const { return m_main->toolbar(); }
    BrowserWindow *current() const { return m_main->browserWindows().browserWindow(m_main->browserWindows().CurrentWindow()); }
    QAction *menuEntry(const QString &name) const { return m_main->findChild<QAction *>(name); }

    // The address bar's drop-down entries in order; the history tests expect the newest first.
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < addressBar()->count(); ++i)
            items.append(addressBar()->itemText(i));
        return items;
    }

    // A missing file reads as empty bytes, which differs from any written history.
    QByteArray historyBytes() const
    {
        QFile file(historyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Truncate ensures a shorter history leaves no bytes of an earlier one. If the open fails,
    // QVERIFY records the failure and returns from this helper only.
    void writeHistory(const QByteArray &bytes)
    {
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Types into the address bar and presses Enter, as the user does.
    void enterAddress(const QString &text)
    {
        addressBar()->setFocus();
        addressBar()->setEditText(text);
        QTest::keyClick(addressBar(), Qt::Key_Return);
    }

    void clickButton(const QString &key)
    {
        // Toolbar buttons are QActions keyed by name; the click goes to the widget that shows the
        // action, so it follows the same path as a real mouse click.
        QAction *button = toolbar()->button(key);
        QVERIFY2(button, qPrintable(key));
        QTest::mouseClick(toolbar()->widgetForAction(button), Qt::LeftButton);
    }

    // Empty while no window is current, so WAIT_FOR_PAGE keeps polling instead of failing.
    QString currentUrl() const { return current() ? current()->LocationURL() : QString(); }

    // Counts every request the server logged for the path; only the path is compared, never the
    // query.
    int requests(const QString &path) const
    {
        int count = 0;
        for (const HttpServer::Request &request : m_fixture->server().requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The query fields of the first request the server had for the path.
    std::optional<QList<std::pair<QString, QString>>> requestTo(const QString &path) const
    {
        // Only the first matching request is returned, so tests that search twice use requests()
        // to count them.
        for (const HttpServer::Request &request : m_fixture->server().requests())
            if (request.path == path)
                return HttpServer::formFields(request.query);
        return std::nullopt;
    }

    // Runs check on the modal dialog that the next step opens, then closes it.
    void whenDialogOpens(std::function<void(QWidget *)> check)
    {
        // The timer is parented to the test object and polls every 20 ms until a modal widget
        // appears. Because it is a timer, it also fires inside the nested event loop of the dialog
        // the caller opens next.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, check] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            // Stopped and scheduled for deletion before check runs, so a check that spins the
            // event loop, such as the print preview's QTRY, cannot fire it again.
            poll->deleteLater();
            poll->stop();
            check(dialog);
            // Closed only if check left it open; checks that click a close, cancel or OK button
            // end the dialog themselves.
            if (dialog->isVisible())
                dialog->close();
        });
        poll->start(20);
    }

private slots:
    // The default QSettings used for pages/search and the other keys is redirected to the
    // temporary folder, so these tests never touch the real settings.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    // Every test gets a new fixture and window. The server answers each plain path with a page
    // whose title and body are the path itself; for example, /a has the title "/a".
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart();
        QVERIFY(m_fixture->startServer());
        HttpServer &server = m_fixture->server();
        for (const char *path : {"/a", "/b", "/google", "/yahoo", "/translated", "/p009.html", "/p010.html",
                                 "/page100.html", "/page99.html", "/dir/sub/page.html", "/dir/sub/", "/dir/"})
            server.addRoute(path, QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>")
                                      .arg(QLatin1String(path)).toUtf8());
        // Copies of the shipped pages whose forms go to this server.
        server.addRoute("/search.html", "<html><head><meta charset='utf-8'><title>Search</title></head><body>"
                                        "<form action='/google'><input name='q'></form>"
                                        "<form action='/yahoo'><input name='P'></form></body></html>");
        server.addRoute("/translate.html", "<html><head><title>Translate</title></head><body>"
                                           "<form action='/translated' target='_blank'>"
                                           "<input name='wb_url'></form></body></html>");
        // The search and translate pages point at the local copies, and web/homePage is removed
        // before the window opens.
        QSettings().setValue("pages/search", page("/search.html"));
        QSettings().setValue("pages/translate", page("/translate.html"));
        QSettings().remove("web/homePage");

        m_fixture->installUi(m_ui);
        // Opened after the routes and settings are in place, so the window starts with them.
        QVERIFY(m_fixture->openWindow());
        m_main = m_fixture->window();
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    // The prefixes go, GO and ご search through the form that posts to /google with field q, while
    // ya and や use the one that posts to /yahoo with field P. The rest of the text is the query,
    // with inner spaces kept.
    void searchesSubmitTheSearchPageForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("words");

        QTest::newRow("go") << "goパソコン" << "/google" << "q" << "パソコン";
        QTest::newRow("GO in capitals") << "GOtest" << "/google" << "q" << "test";
        QTest::newRow("ご") << "ご日本 語" << "/google" << "q" << "日本 語";
        QTest::newRow("ya") << "ya天気" << "/yahoo" << "P" << "天気";
        QTest::newRow("や") << "やnews" << "/yahoo" << "P" << "news";
    }

    // The prefix is stripped and the words arrive as the only form field; the drop-down gains no
    // entry either.
    void searchesSubmitTheSearchPageForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, words);

        enterAddress(typed);
        // The search first loads the search page and then submits its form, so the test waits for
        // the server to see the form's request.
        QTRY_VERIFY_WITH_TIMEOUT(requestTo(path).has_value(), 15000);
        const auto fields = *requestTo(path);
        QCOMPARE(fields, (QList<std::pair<QString, QString>>{{field, words}}));
        QVERIFY(!QFile::exists(historyPath())); // searches stay out of the history
        QVERIFY(listItems().isEmpty());
    }

    // With the only window closed, CurrentWindow is -1, so a search must open window 1 before it
    // can submit.
    void searchWithoutWindowOpensOne()
    {
        m_main->browserWindows().CloseBrowserWindow(1);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), -1);
        enterAddress("gohello");
        QTRY_VERIFY_WITH_TIMEOUT(requestTo("/google").has_value(), 15000);
        QCOMPARE(requestTo("/google")->first().second, QStringLiteral("hello"));
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
    }

    // The search page's address as configured need not be written as the browser
    // reports it.
    void searchPageAddressIsComparedNormalised_data()
    {
        // An empty value adds nothing to the server root, so the configured address lacks the
        // final slash that the loaded page reports; "/x/../" resolves to "/".
        QTest::addColumn<QString>("configured");
        QTest::newRow("host without final slash") << "";
        QTest::newRow("dot segments") << "/x/../";
    }

    void searchPageAddressIsComparedNormalised()
    {
        QFETCH(QString, configured);
        HttpServer &server = m_fixture->server();
        server.addRoute("/", "<html><head><title>Search</title></head><body>"
                             "<form action='/google'><input name='q'></form></body></html>");
        const QString root = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // The search page is served at "/" and configured in a form whose text differs from the
        // address the browser reports for it.
        QSettings().setValue("pages/search", root + configured);
        enterAddress("gohello");
        // Well inside the time the search waits for a page that never matches.
        QTRY_VERIFY_WITH_TIMEOUT(requestTo("/google").has_value(), 10000);
        QCOMPARE(requestTo("/google")->first().second, QStringLiteral("hello"));

        // Shown already: the search goes straight into it.
        m_main->browserWindows().OpenAddress(root + "/");
        // Waits until the search page is current and fully loaded, so the next search finds it
        // already shown.
        QTRY_VERIFY_WITH_TIMEOUT(currentUrl() == root + "/" && !current()->page()->isLoading(), 15000);
        enterAddress("goagain");
        QTRY_COMPARE_WITH_TIMEOUT(requests("/google"), 2, 10000);
        // "/" was loaded twice, once by the first search and once by OpenAddress. The second
        // search reused the shown page rather than loading it again, while /google now has two
        // requests.
        QCOMPARE(requests("/"), 2);
    }

    // A search page that sends the browser elsewhere is not waited for.
    void searchGivesUpWhenAnotherPageLoads()
    {
        // The configured search page redirects to /a, whose address never matches the configured
        // one.
        m_fixture->server().addRedirect("/moved.html", "/a");
        QSettings().setValue("pages/search", page("/moved.html"));
        enterAddress("gohello");
        // Right after Enter, the search is waiting for its page.
        QVERIFY(m_main->navigation()->searchWaiting());
        WAIT_FOR_PAGE(page("/a"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_main->navigation()->searchWaiting(), 2000);
        // No form was submitted, so /google was never requested.
        QVERIFY(!requestTo("/google"));
    }

    // A second Enter while the first search still waits for its page replaces it.
    void secondSearchReplacesTheWaitingOne()
    {
        // Holding the search page keeps the first search waiting. Once the server has that
        // request, the hold ends and a second search is entered.
        m_fixture->server().holdPath("/search.html");
        enterAddress("gofirst");
        QTRY_VERIFY_WITH_TIMEOUT(requests("/search.html") == 1, 10000);
        m_fixture->server().stopHolding("/search.html");
        enterAddress("gosecond");
        QTRY_VERIFY_WITH_TIMEOUT(requestTo("/google").has_value(), 15000);
        QCOMPARE(requestTo("/google")->first().second, QStringLiteral("second"));
        // The form submits with GET, so the field lands in the query and the window shows
        // /google?q=second.
        WAIT_FOR_PAGE(page("/google") + "?q=second");
        // Half a second more gives a late submit of the first search time to show up as a second
        // request.
        QTest::qWait(500);
        QCOMPARE(requests("/google"), 1);
    }

    // New entries go to the front, and a repeated one moves to the front instead of appearing
    // twice; surrounding spaces are trimmed before the address is stored.
    void typedAddressesGoIntoHistoryOnce()
    {
        enterAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        enterAddress("  " + page("/b") + " ");
        WAIT_FOR_PAGE(page("/b"));
        QCOMPARE(listItems(), (QStringList{page("/b"), page("/a")}));
        enterAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        QCOMPARE(listItems(), (QStringList{page("/a"), page("/b")}));
        // The file holds the list newest first, encoded by CodePage::encodeLines.
        QCOMPARE(historyBytes(), CodePage::encodeLines({page("/a"), page("/b")}));
    }

    // LoadHistory skips the blank lines, and entering the address already at the top leaves the
    // file byte for byte as it was.
    void firstEntryLeavesTheFileAlone()
    {
        // Blank lines and a bare line feed: a rewrite would show.
        const QByteArray original = (page("/a") + "\r\n  \r\n\r\n" + page("/b") + "\n").toUtf8();
        writeHistory(original);
        addressBar()->LoadHistory();
        QCOMPARE(listItems(), (QStringList{page("/a"), page("/b")}));
        enterAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        QCOMPARE(historyBytes(), original);
    }

    void sixtyEntriesWriteFiftyTwo()
    {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines.append(QStringLiteral("http://example.com/%1").arg(i));
        writeHistory(CodePage::encodeLines(lines));
        addressBar()->LoadHistory();
        enterAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        QCOMPARE(addressBar()->count(), 61);
        const QStringList written = CodePage::decodeLines(historyBytes());
        QCOMPARE(written.size(), 52);
        QCOMPARE(written.first(), page("/a"));
        QCOMPARE(written.last(), QStringLiteral("http://example.com/50"));
    }

    // maxVisibleItems is 1 at start-up with an empty history and must become 30 after a focus-in
    // with 40 entries loaded; tab focus also selects the text.
    void focusSizesTheDropDownAndSelectsTheText()
    {
        QCOMPARE(addressBar()->maxVisibleItems(), 1); // sized at start-up, with an empty history
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines.append(QStringLiteral("http://example.com/%1").arg(i));
        writeHistory(CodePage::encodeLines(lines));
        addressBar()->LoadHistory();
        addressBar()->setEditText(page("/a"));
        // Focus changes are delivered only to the active window, so the test waits until the
        // window is active.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        // Focus first leaves the bar, so setting it back produces a real focus-in.
        current()->setFocus();
        QTRY_VERIFY(!addressBar()->hasFocus());
        addressBar()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(addressBar()->hasFocus());
        QCOMPARE(addressBar()->maxVisibleItems(), 30);
        QCOMPARE(addressBar()->lineEdit()->selectedText(), page("/a"));
    }

    // Choosing row 1 of the popup with Return opens that entry and moves it to the front of both
    // the list and the file.
    void choosingAHistoryEntryOpensIt()
    {
        writeHistory(CodePage::encodeLines({page("/a"), page("/b")}));
        addressBar()->LoadHistory();
        addressBar()->showPopup();
        QAbstractItemView *list = addressBar()->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        WAIT_FOR_PAGE(page("/b"));
        QCOMPARE(listItems(), (QStringList{page("/b"), page("/a")}));
        QCOMPARE(historyBytes(), CodePage::encodeLines({page("/b"), page("/a")}));
    }

    // Leaving the bar with another entry's text, the wheel and the arrow keys only change
    // the text; the page and the history file stay as they are until Enter.
    void addressBarOpensOnlyOnEnterOrChoice()
    {
        writeHistory(CodePage::encodeLines({page("/a"), page("/b")}));
        addressBar()->LoadHistory();
        enterAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        const QByteArray history = historyBytes();
        // Counts requests the same way requests() does; the count is taken before and after to
        // show that no new loads happened.
        const auto requestsTo = [this](const QString &path) {
            int n = 0;
            for (const HttpServer::Request &request : m_fixture->server().requests())
                n += request.path == path ? 1 : 0;
            return n;
        };
        const int requestsOfA = requestsTo("/a");

        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        addressBar()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(addressBar()->hasFocus());
        // The bar's text becomes /b while /a stays loaded, and losing focus must not open it.
        addressBar()->setEditText(page("/b"));
        current()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(!addressBar()->hasFocus());

        const QPointF inside(addressBar()->rect().center());
        // Three wheel steps, down, up and down, are sent straight to the bar over its centre.
        for (int delta : { -120, 120, -120 }) {
            QWheelEvent wheel(inside, addressBar()->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(addressBar(), &wheel);
        }
        addressBar()->setFocus(Qt::MouseFocusReason);
        // The arrow keys step through the entries, changing only the text.
        QTest::keyClick(addressBar(), Qt::Key_Down);
        QTest::keyClick(addressBar(), Qt::Key_Up);
        current()->setFocus(Qt::MouseFocusReason);

        // Waits 1.5 seconds for any load these steps might start; none may reach the server.
        QTest::qWait(1500);
        QCOMPARE(requestsTo("/b"), 0);
        QCOMPARE(requestsTo("/a"), requestsOfA);
        QCOMPARE(currentUrl(), page("/a"));
        QCOMPARE(historyBytes(), history);

        // Enter still opens what the bar shows.
        enterAddress(page("/b"));
        WAIT_FOR_PAGE(page("/b"));
    }

    // Back and forward are enabled only after the history changes, so QTRY precedes each click;
    // the menu's back entry is checked as well.
    void backAndForwardFollowThePageHistory()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        m_main->browserWindows().OpenAddress(page("/b"));
        WAIT_FOR_PAGE(page("/b"));
        QTRY_VERIFY(toolbar()->button("tdwnBrowBack")->isEnabled());
        clickButton("tdwnBrowBack");
        WAIT_FOR_PAGE(page("/a"));
        QTRY_VERIFY(toolbar()->button("tdwnBrowNext")->isEnabled());
        clickButton("tdwnBrowNext");
        WAIT_FOR_PAGE(page("/b"));
        menuEntry("mnuBrowBack")->trigger();
        WAIT_FOR_PAGE(page("/a"));
    }

    // tcmdBrowHome2 opens the configured home page and tcmdBrowHome the start page; with no window
    // open, the home button first opens window 1.
    void homeButtonsOpenStartAndHomePage()
    {
        Endpoints::setHomePage(page("/b"));
        clickButton("tcmdBrowHome2");
        WAIT_FOR_PAGE(page("/b"));
        clickButton("tcmdBrowHome");
        WAIT_FOR_PAGE(Endpoints::startPage());

        m_main->browserWindows().CloseBrowserWindow(1);
        clickButton("tcmdBrowHome2");
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        WAIT_FOR_PAGE(page("/b"));
    }

    // Entry 0 zooms to 1.5 and entry 4 to 0.7; the chosen entry is written to TextSize and is the
    // only one checked.
    void textSizeZoomsTheCurrentWindowAndIsKept()
    {
        menuEntry("mnuTextSize(0)")->trigger();
        QCOMPARE(current()->zoomFactor(), 1.5);
        QCOMPARE(ReadIniValue("FormSize", "TextSize", 5, settings()), QStringLiteral("0"));
        menuEntry("mnuTextSize(4)")->trigger();
        QCOMPARE(current()->zoomFactor(), 0.7);
        QCOMPARE(ReadIniValue("FormSize", "TextSize", 5, settings()), QStringLiteral("4"));
        for (int entry = 0; entry < 5; ++entry)
            QCOMPARE(m_main->navigation()->textSizeAction(entry)->isChecked(), entry == 4);

        // Passing true opens a second window, which starts at zoom 1.0.
        m_main->browserWindows().OpenAddress(page("/a"), true);
        QCOMPARE(current()->zoomFactor(), 1.0); // other windows keep their size

        // With no window left, choosing entry 2 changes neither the saved TextSize nor the check
        // mark.
        m_main->browserWindows().CloseBrowserWindow(2);
        m_main->browserWindows().CloseBrowserWindow(1);
        menuEntry("mnuTextSize(2)")->trigger();
        QCOMPARE(ReadIniValue("FormSize", "TextSize", 5, settings()), QStringLiteral("4"));
        QVERIFY(!m_main->navigation()->textSizeAction(2)->isChecked());
        QVERIFY(m_main->navigation()->textSizeAction(4)->isChecked());
    }

    // A saved TextSize marks that entry at start-up; a value outside 0 to 4, or one that is not a
    // number, marks none.
    void savedTextSizeIsMarkedAtStartUp_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("marked");
        QTest::newRow("entry 3") << "3" << 3;
        QTest::newRow("out of range") << "5" << -1;
        QTest::newRow("not a number") << "x" << -1;
    }

    void savedTextSizeIsMarkedAtStartUp()
    {
        QFETCH(QString, saved);
        QFETCH(int, marked);
        WriteIniValue("FormSize", "TextSize", saved, settings());
        // A new window is created after the key is written, so it reads that value when it starts.
        m_main = m_fixture->createWindow();
        for (int entry = 0; entry < 5; ++entry)
            QCOMPARE(m_main->navigation()->textSizeAction(entry)->isChecked(), entry == marked);
    }

    // The translate page's form has target _blank, so submitting it opens window 3. The translator
    // window 2 is then closed, leaving windows 1 and 3.
    void translationPageReceivesTheCurrentAddress()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        clickButton("tcmdEngToJpn");
        QTRY_VERIFY_WITH_TIMEOUT(requestTo("/translated").has_value(), 15000);
        QCOMPARE(*requestTo("/translated"), (QList<std::pair<QString, QString>>{{"wb_url", page("/a")}}));
        // The translator window is gone; the service's window is in front.
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().CountBrowserWindows(), 2, 15000);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 3);
        QVERIFY(!m_main->browserWindows().BrowserWindowExists(2));
        // The address arrives percent-encoded in the query the window reports.
        WAIT_FOR_PAGE(page("/translated") + "?wb_url=" + QUrl::toPercentEncoding(page("/a")));
    }

    // The cache search sends "cache:" followed by the current address through the /google form.
    void searchCacheSearchesTheCurrentAddress()
    {
        m_main->browserWindows().OpenAddress(page("/b"));
        WAIT_FOR_PAGE(page("/b"));
        menuEntry("mnuGoogleCache")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(requestTo("/google").has_value(), 15000);
        QCOMPARE(requestTo("/google")->first().second, "cache:" + page("/b"));
    }

    // tdwnURLPlus raises the number in the address, so 009 becomes 010 with its leading zero kept;
    // the minus menu's first entry lowers 100 to 99.
    void numberButtonsStepTheAddress()
    {
        m_main->browserWindows().OpenAddress(page("/p009.html"));
        WAIT_FOR_PAGE(page("/p009.html"));
        clickButton("tdwnURLPlus");
        WAIT_FOR_PAGE(page("/p010.html"));

        m_main->browserWindows().OpenAddress(page("/page100.html"));
        WAIT_FOR_PAGE(page("/page100.html"));
        toolbar()->menu("tdwnURLMinus")->findChild<QAction *>("tdwnURLMinus_C1")->trigger();
        WAIT_FOR_PAGE(page("/page99.html"));
    }

    // The up-level entries list each parent directory, nearest first, down to the server root. The
    // button opens the first entry, and after the list is rebuilt, the menu's first entry does the
    // same.
    void upLevelMenuOpensItsEntries()
    {
        m_main->browserWindows().OpenAddress(page("/dir/sub/page.html"));
        WAIT_FOR_PAGE(page("/dir/sub/page.html"));
        QTRY_COMPARE(toolbar()->upLevelEntries(), (QStringList{page("/dir/sub/"), page("/dir/"), page("/")}));
        QVERIFY(toolbar()->button("tdwnUpDir")->isEnabled());
        clickButton("tdwnUpDir");
        WAIT_FOR_PAGE(page("/dir/sub/"));
        QTRY_COMPARE(toolbar()->upLevelEntries(), (QStringList{page("/dir/"), page("/")}));
        toolbar()->menu("tdwnUpDir")->actions().first()->trigger();
        WAIT_FOR_PAGE(page("/dir/"));
    }

    // With an empty Stste, the tree toggle starts released.
    void paneButtonsWriteTheirSettings()
    {
        // No page is saved: the site tree toggle opens its page, then closes the pane.
        WriteIniValue("LeftArea", "Stste", "", settings());
        m_main->LayOutMainWindow();
        QVERIFY(!toolbar()->button("tchkLeftMenu2")->isChecked());
        clickButton("tchkLeftMenu2");
        QCOMPARE(ReadIniValue("FormSize", "LeftArea", 5, settings()), QStringLiteral("1"));
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, settings()), QStringLiteral("2"));
        QVERIFY(toolbar()->button("tchkLeftMenu2")->isChecked());
        QVERIFY(!m_main->findChild<QWidget *>("fraLeftArea")->isHidden());
        clickButton("tchkLeftMenu2");
        QCOMPARE(ReadIniValue("FormSize", "LeftArea", 5, settings()), QStringLiteral("0"));
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, settings()), QStringLiteral("0"));
        QVERIFY(m_main->findChild<QWidget *>("fraLeftArea")->isHidden());
        // The personal information page shows the grid, and its toggle closes it again.
        clickButton("tchkLeftMenu3");
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, settings()), QStringLiteral("3"));
        QVERIFY(m_main->findChild<QWidget *>("msgUserInfo")->isVisible());
        clickButton("tchkLeftMenu3");
        QVERIFY(m_main->findChild<QWidget *>("fraLeftArea")->isHidden());

        QVERIFY(toolbar()->button("tchkSizeH")->isChecked()); // BottomArea was "1" at start
        clickButton("tchkSizeH");
        QCOMPARE(ReadIniValue("FormSize", "BottomArea", 5, settings()), QStringLiteral("0"));
        QVERIFY(m_main->findChild<QWidget *>("fraBottomArea")->isHidden());

        QVERIFY(m_main->RightAreaShown());
        clickButton("tdwnWinList");
        QCOMPARE(ReadIniValue("FormSize", "RightArea", 5, settings()), QStringLiteral("0"));
        // Pattern A never shows the tab strip, so its setting flips on.
        QVERIFY(!m_main->CenterAreaTabShown());
        QCOMPARE(ReadIniValue("FormSize", "CenterAreaTab", 5, settings()), QStringLiteral("1"));
        QVERIFY(!m_main->RightAreaShown());
        // A second press writes RightArea back as "1".
        clickButton("tdwnWinList");
        QCOMPARE(ReadIniValue("FormSize", "RightArea", 5, settings()), QStringLiteral("1"));
    }

    // Passing true opens a second window, which becomes current; tdwnWinList_C1 switches back to
    // window 1.
    void windowMenuEntriesSwitchWindows()
    {
        m_main->browserWindows().OpenAddress(page("/a"), true);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().windowSet().rows().size(), 2, 15000);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        toolbar()->menu("tdwnWinList")->findChild<QAction *>("tdwnWinList_C1")->trigger();
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
    }

    // The properties dialog is modal; its labels are read inside whenDialogOpens and compared
    // after trigger returns.
    void pagePropertiesShowThePage()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        QString title, address, size, encoding;
        whenDialogOpens([&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmPageProperties"));
            title = dialog->findChild<QLabel *>("lblTitle")->text();
            address = dialog->findChild<QLabel *>("lblAddress")->text();
            size = dialog->findChild<QLabel *>("lblSize")->text();
            encoding = dialog->findChild<QLabel *>("lblEncoding")->text();
        });
        menuEntry("mnuProperty")->trigger();
        QCOMPARE(title, QStringLiteral("/a"));
        QCOMPARE(address, page("/a"));
        // The size is the byte length of the exact page the server sends for /a, followed by the
        // unit text.
        QCOMPARE(size, QStringLiteral("%1 バイト").arg(QByteArray("<html><head><title>/a</title></head><body>/a</body></html>").size()));
        QCOMPARE(encoding, QStringLiteral("UTF-8"));
    }

    // The editor shows the file joined by line feeds, with blank lines kept. Saving writes CRLF
    // lines in the code page, including the full-width character, and m_ui records one beep; the
    // drop-down reloads without the blank line.
    void historyEditorSavesAndReloads()
    {
        writeHistory(CodePage::encodeLines({page("/a"), "", page("/b")}));
        QString shown;
        whenDialogOpens([&](QWidget *dialog) {
            auto *text = dialog->findChild<QPlainTextEdit *>("txtURLList");
            shown = text->toPlainText();
            text->setPlainText(QStringLiteral("http://new.example/\n\nhttp://ｚ.example/"));
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
        });
        menuEntry("mnuEditURLHistory")->trigger();
        QCOMPARE(shown, page("/a") + "\n\n" + page("/b"));
        QCOMPARE(historyBytes(), CodePage::fromUnicode(QStringLiteral("http://new.example/\r\n\r\nhttp://ｚ.example/\r\n")));
        QCOMPARE(m_ui.beeps, 1);
        QCOMPARE(listItems(), (QStringList{"http://new.example/", QStringLiteral("http://ｚ.example/")}));
    }

    void internetOptionsDeleteTheBrowsingData()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        m_main->browserWindows().OpenAddress(page("/b"));
        WAIT_FOR_PAGE(page("/b"));
        QTRY_VERIFY(current()->history()->canGoBack());
        // The cookie lasts an hour, so only deleting the browsing data can remove it within the
        // test.
        current()->page()->runJavaScript("document.cookie = 'kept=1; max-age=3600'");
        QTRY_COMPARE(current()->browserPage()->runScript("document.cookie").toString(), QStringLiteral("kept=1"));

        // Delete takes effect at once, and Cancel afterwards leaves the home page setting
        // untouched.
        whenDialogOpens([](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdDelete"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        });
        menuEntry("mnuInternetOption")->trigger();
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().first().text, QStringLiteral("閲覧の履歴を削除しました。"));
        QVERIFY(!current()->history()->canGoBack());
        QTRY_COMPARE(current()->browserPage()->runScript("document.cookie").toString(), QString());
        QCOMPARE(Endpoints::homePage(), Endpoints::startPage()); // cancelled: the home page stays
    }

    // The preview renders without blocking, so the check waits for pages inside the dialog's loop;
    // the short page fits on a single page.
    void printPreviewShowsThePage()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        int pages = 0;
        whenDialogOpens([&](QWidget *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            QVERIFY(preview);
            QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 0, 15000);
            pages = preview->pageCount();
        });
        menuEntry("mnuPrintPreview")->trigger();
        QCOMPARE(pages, 1);
    }

    // cmdUseCurrent followed by OK saves the current page as home. After that, tcmdBrowHome still
    // opens the start page and tcmdBrowHome2 opens the saved home page.
    void internetOptionsKeepTheHomePage()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        WAIT_FOR_PAGE(page("/a"));
        whenDialogOpens([](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdUseCurrent"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        menuEntry("mnuInternetOption")->trigger();
        QCOMPARE(Endpoints::homePage(), page("/a"));
        clickButton("tcmdBrowHome");
        WAIT_FOR_PAGE(Endpoints::startPage());
        clickButton("tcmdBrowHome2");
        WAIT_FOR_PAGE(page("/a"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
