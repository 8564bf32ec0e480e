/*
 * Tests the simple window against a real headless Chromium. It checks that the window starts on
 * the configured home page, leaves the browser running when it closes and keeps working when the
 * browser is killed. It also opens registered sites, fills their login forms and looks up the
 * registered sites of the served page. initTestCase builds the shared state once: a settings
 * folder, a local HTTP server, a site book with four sites and the browser fixture. init installs
 * a fresh ScriptedUi that records messages and beeps and answers from queues, and cleanup deletes
 * each test's window. Most tests call openWindow and then served(), so that one known page is the
 * served one.
 */
#include "app/modDecrear.h"
#include "siteinfo/siterecord.h"
#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"
#include "simple/outsidebrowser.h"
#include "simple/servedbrowsertracker.h"
#include "simple/sitelookup.h"
#include "simple/windows/frmSimple.h"
#include "support/chromiumtest.h"
#include "support/httpserver.h"
#include "support/pageengine.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// Lets a QTest data column carry a list of scripted answers, as
// findsTheRegisteredSitesOfTheServedPage_data does.
Q_DECLARE_METATYPE(QList<UiServices::Answer>)

// The simple window serving a real, headless Chromium. One browser serves the whole
// run, as it outlives each window; each test opens a window of its own on it.
class TestFrmSimpleBrowser : public QObject
{
    Q_OBJECT

    QTemporaryDir settingsDir;
    // Serves every test page; its port is part of each site URL, so it listens before any site is
    // added.
    HttpServer server;
    // Created in initTestCase and reset in cleanupTestCase, after the browser.
    std::unique_ptr<TempSiteBook> book;
    // Its profile lies under the book user's folder, which is why cleanupTestCase resets it before
    // the book.
    std::unique_ptr<ChromiumFixture> chromium;
    // Replaced in init, so queued answers, messages and beeps never carry over from one test to
    // the next.
    ScriptedUi dialogs;
    // Reset in cleanup only after the window is deleted.
    std::unique_ptr<ScopedUi> installed;
    // A QPointer turns null once the window deletes itself after close(), which
    // closingLeavesTheBrowserRunning waits for.
    QPointer<frmSimple> window;

    QString page(const QString &path) const { return server.url(path).toString(); }

    // Every site gets user ID "user" and password "pw"; with no pattern its AutoInput holds an
    // empty stored credential. Returns whatever insertSite reports.
    bool addSite(int id, const QString &name, const QString &url, int sort, const QString &pattern = QString())
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = name;
        site.SiteURL = url;
        site.Sort = sort;
        site.UserID = StoredCredential(QStringLiteral("user"));
        site.Password = StoredCredential(QStringLiteral("pw"));
        site.AutoInput = StoredCredential(pattern);
        return book->store().insertSite(site);
    }

    bool openWindow()
    {
        ChromiumOptions options = chromium->options();
        // Lets zero.test reach the same server, so the same page can be loaded under an address
        // that no site is registered for.
        options.extraArguments << QStringLiteral("--host-resolver-rules=MAP zero.test 127.0.0.1");
        window = new frmSimple(book->key(), options);
        window->show();
        // Until the load has looked at the browser's pages it may open one of its own.
        return QTest::qWaitForWindowExposed(window)
               && QTest::qWaitFor([this] { return !window->outsideBrowser().isLoading(); }, 60000);
    }

    // A new served window, the only one: a headless browser has no window in front, so
    // any of several could report the focus.
    DevToolsPage *served()
    {
        // The new page starts blank; callers load their own address afterwards.
        DevToolsPage *page = window->outsideBrowser().openServedWindow(QStringLiteral("about:blank"));
        DevToolsBrowser &browser = window->outsideBrowser().browser();
        // Closing every other page makes the new one the only page that can report the focus.
        for (DevToolsPage *other : browser.pages())
            if (other != page)
                other->close();
        // Fails when the window did not open or the others did not close within 30 s.
        if (!page || !QTest::qWaitFor([&] { return browser.pages().size() == 1; }, 30000))
            return nullptr;
        // A closing one may have reported the focus meanwhile.
        window->outsideBrowser().tracker().serve(page);
        // Null unless the window itself now reports this page as served.
        return window->servedPage() == page ? page : nullptr;
    }

    void closeEveryPage()
    {
        DevToolsBrowser &browser = window->outsideBrowser().browser();
        for (DevToolsPage *open : browser.pages())
            open->close();
        // Waits up to 30 s, because pages close asynchronously.
        QTRY_VERIFY_WITH_TIMEOUT(browser.pages().isEmpty(), 30000);
    }

private slots:
    void initTestCase()
    {
        // User-scope QSettings is redirected into the temporary directory, so the start page
        // setting stays within this run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(server.listen());
        server.addRoute("/home.html", "<html><head><title>Home</title></head><body>home</body></html>");
        // The "no site" row loads a%5B1%5D, which decodes to this path, so the page loads instead
        // of failing.
        server.addRoute("/a[1]", "<html><body>not registered</body></html>");
        // The page that a new window opens at start and that the home button opens.
        QSettings().setValue("pages/start", page("/home.html"));
        book = std::make_unique<TempSiteBook>();
        QVERIFY(book->isValid());
        // The session follows the book's user, so the window reads that user's settings.
        Session::current().userId = book->userId();
        Session::current().settingsPath = UserPaths::settings(book->userId());
        chromium = std::make_unique<ChromiumFixture>(ChromiumFixture::Mode::Headless,
                                                     UserPaths::userFolder(book->userId()) + "browser");
        // The auto-input pattern for the loginid and passwd fields of the main frame; the pages
        // test expects the same pattern learnt from this form.
        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
        // The first site in the tree; its key is US1, since the keys in these tests follow the
        // site IDs.
        QVERIFY(addSite(1, "Form", page("/autoinput_form.html"), 1, pattern));
        const QString local = server.url("/login.html", HttpServer::Host::Localhost).toString();
        // Sites 2 and 3 share the localhost login.html prefix, so a lookup of that page finds
        // both, US2 before US3.
        QVERIFY(addSite(2, "Login A", local, 2));
        QVERIFY(addSite(3, "Login B", local + "?second", 3));
        // Its host is never served; this site matches no test page.
        QVERIFY(addSite(4, "Elsewhere", "http://elsewhere.test/", 4));
    }

    void init()
    {
        dialogs = ScriptedUi();
        installed = std::make_unique<ScopedUi>(dialogs);
    }

    void cleanup()
    {
        // Deleting null is harmless when the window has already closed itself.
        delete window.data();
        installed.reset();
    }

    void cleanupTestCase()
    {
        // The browser stops first because its profile lies in the book user's folder.
        chromium.reset();
        book.reset();
    }

    void startsTheBrowserOnTheHomePageAndServesIt()
    {
        QVERIFY(openWindow());
        // The served page may appear late, so the test waits up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(window->servedPage(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(window->servedPage()->url(), page("/home.html"), 30000);
        // "dbSerch" is the image key while a page is served;
        // closingEveryPageEmptiesTheServedBrowser sees "dbSerchno" when none is.
        QCOMPARE(window->button("tcmdSerchIDPass")->property("imageKey").toString(), QStringLiteral("dbSerch"));
        QVERIFY(dialogs.messages().isEmpty());
    }

    void closingLeavesTheBrowserRunning()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 30000);
        // The process ID is taken while the window is connected, so the check after closing
        // compares against a live browser.
        const qint64 browserProcess = chromium->browserProcessId();
        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(browserProcess > 0);
        // Gives a browser that was going to exit half a second to do so before its process ID is
        // read again.
        QTest::qWait(500);
        QCOMPARE(chromium->browserProcessId(), browserProcess);
        // A new window reaches the running browser and opens no second home page.
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 30000);
        // launched() being false shows that the second window connected to the running process
        // instead of starting one.
        QVERIFY(!window->outsideBrowser().browser().launched());
    }

    void opensASiteAndFillsItsLoginForm()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        QVERIFY(served());
        auto *tree = window->findChild<QTreeWidget *>("treList");
        QTreeWidgetItem *node = tree->topLevelItem(0);
        QCOMPARE(node->text(0), QStringLiteral("Form"));
        tree->setCurrentItem(node);
        // The last argument false keeps the site in the served window; opensASiteInANewWindow
        // passes true.
        window->siteInfo()->OpenSiteFromTree("US1", node->text(0), false);

        // Checked without waiting: the site has loaded and been filled by the time
        // OpenSiteFromTree returns.
        DevToolsPage *served = window->servedPage();
        QVERIFY(served);
        QCOMPARE(served->url(), page("/autoinput_form.html"));
        QCOMPARE(ChromiumFixture::runInPageWorld(*served, "[document.getElementsByName('loginid')[0].value,"
                                                          " document.getElementsByName('passwd')[0].value]"),
                 QJsonValue(QJsonArray{QStringLiteral("user"), QStringLiteral("pw")}));
        // The page's own scripts saw typing-like events.
        QCOMPARE(ChromiumFixture::runInPageWorld(*served, "seen.join(' ')"),
                 QJsonValue("input:loginid change:loginid input:passwd change:passwd"));
        // The ID and password command stays available once the site's form has been filled.
        QVERIFY(window->button("tcmdIDPass")->isEnabled());
    }

    // tcmdIDPass is the user's own request: a served page of another address is filled
    // only when the user says so, No being the default.
    void idPassAsksBeforeFillingAnotherAddress()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        DevToolsPage *other = served();
        QVERIFY(other);
        // The same form under zero.test counts as a different address from site US1.
        const QString elsewhere = "http://zero.test:" + QString::number(server.port()) + "/autoinput_form.html";
        QVERIFY(LoadPage(*other, QUrl(elsewhere)));
        QVERIFY(window->siteInfo()->ShowSiteInfo("US1"));
        QTRY_VERIFY(window->button("tcmdIDPass")->isEnabled());
        const QString inputs = "[document.getElementsByName('loginid')[0].value,"
                               " document.getElementsByName('passwd')[0].value]";

        // The No answer leaves the fields empty; the message text and the default No button are
        // checked as well.
        dialogs.messageAnswers.enqueue(UiServices::Answer::No);
        window->button("tcmdIDPass")->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().text,
                 QStringLiteral("このページは登録されたサイトと異なるアドレスです。入力しますか？"));
        QCOMPARE(dialogs.messages().first().buttons, UiServices::Buttons::YesNoDefaultNo);
        QCOMPARE(ChromiumFixture::runInPageWorld(*other, inputs), QJsonValue(QJsonArray{"", ""}));

        // After Yes the fields fill within 10 s, and exactly one more message has been shown.
        dialogs.messageAnswers.enqueue(UiServices::Answer::Yes);
        window->button("tcmdIDPass")->trigger();
        QCOMPARE(dialogs.messages().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(ChromiumFixture::runInPageWorld(*other, inputs), QJsonValue(QJsonArray{"user", "pw"}),
                                  10000);

        // The site's own page is filled without a question.
        QVERIFY(LoadPage(*other, server.url("/autoinput_form.html")));
        window->button("tcmdIDPass")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(ChromiumFixture::runInPageWorld(*other, inputs), QJsonValue(QJsonArray{"user", "pw"}),
                                  10000);
        QCOMPARE(dialogs.messages().size(), 2);
    }

    void opensASiteInANewWindow()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        QVERIFY(served());
        const int before = window->outsideBrowser().browser().pages().size();
        DevToolsPage *old = window->servedPage();
        window->siteInfo()->OpenSiteFromTree("US2", "Login A", true);
        // Opening in a new window adds exactly one page and serves it in place of the old one.
        QCOMPARE(window->outsideBrowser().browser().pages().size(), before + 1);
        QVERIFY(window->servedPage() != old);
        QCOMPARE(window->servedPage()->url(), server.url("/login.html", HttpServer::Host::Localhost).toString());
    }

    void findsTheRegisteredSitesOfTheServedPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<UiServices::Answer>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownKey");
        QTest::addColumn<int>("beeps");
        const QString port = QString::number(server.port());
        const QString ip = "http://127.0.0.1:" + port + "/";
        const QString local = "http://localhost:" + port + "/";
        const QString zero = "http://zero.test:" + port + "/";
        // Pattern characters in the address neither break nor widen the match.
        QTest::newRow("no site") << zero + "a%5B1%5D?q=*&r=%25#x" << QList<UiServices::Answer>{}
                                 << SiteLookupText::notFound(zero) << "" << 0;
        QTest::newRow("one site") << ip + "autoinput_form.html" << QList<UiServices::Answer>{} << "" << "US1" << 1;
        // Two sites match, so the message reports 2 sites at position 1. With No the lookup goes
        // on and shows US3 with one beep; with Yes it stops at US2 with none.
        QTest::newRow("two sites, next") << local + "login.html" << QList{UiServices::Answer::No}
                                         << SiteLookupText::found(local, 2, 1) << "US3" << 1;
        QTest::newRow("two sites, stop at the first") << local + "login.html" << QList{UiServices::Answer::Yes}
                                                      << SiteLookupText::found(local, 2, 1) << "US2" << 0;
    }

    void findsTheRegisteredSitesOfTheServedPage()
    {
        QFETCH(QString, address);
        QFETCH(QList<UiServices::Answer>, answers);
        QFETCH(QString, message);
        QFETCH(QString, shownKey);
        QFETCH(int, beeps);
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        QVERIFY(served());
        QVERIFY(LoadPage(*window->servedPage(), QUrl(address)));
        // Answers are queued before the click, because the questions come while the click is being
        // handled.
        for (UiServices::Answer answer : answers)
            dialogs.messageAnswers.enqueue(answer);
        QTest::mouseClick(window->findChild<QWidget *>("cmdSerchSiteInfo"), Qt::LeftButton);

        // A message is expected only for rows that name one.
        QCOMPARE(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(dialogs.messages().first().text, message);
        QCOMPARE(dialogs.beeps, beeps);
        QCOMPARE(window->siteInfo()->siteKey(), shownKey);
        // When a site is shown, the tree's selection and the site name field must agree.
        if (!shownKey.isEmpty())
            QCOMPARE(window->findChild<QTreeWidget *>("treList")->currentItem()->text(0),
                     window->siteInfo()->findChild<QLineEdit *>("txtSiteName")->text());
        // The lookup shows the tree and the site information.
        QVERIFY(window->siteInfo()->isVisible());
        QVERIFY(window->findChild<QTreeWidget *>("treList")->isVisible());
    }

    void closingEveryPageEmptiesTheServedBrowser()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        QVERIFY(served());
        closeEveryPage();
        // With no page left the search button shows "dbSerchno" and no page is served.
        QTRY_COMPARE_WITH_TIMEOUT(window->button("tcmdSerchIDPass")->property("imageKey").toString(),
                                  QStringLiteral("dbSerchno"), 10000);
        QVERIFY(!window->servedPage());
        // The home page button opens a new window, which is served.
        window->button("tcmdBrowHome")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window->servedPage(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(window->servedPage()->url(), page("/home.html"), 30000);
        QCOMPARE(window->button("tcmdSerchIDPass")->property("imageKey").toString(), QStringLiteral("dbSerch"));
    }

    void aKilledBrowserLeavesTheWindowWorking()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window->outsideBrowser().browser().isConnected(), 60000);
        QVERIFY(served());
        // Killing the process must not take the window down with it.
        QVERIFY(chromium->kill());
        // Exactly one message, connectionLost, reports the loss; the served page is then cleared.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages().size(), 1, 30000);
        QCOMPARE(dialogs.messages().first().text, OutsideBrowserText::connectionLost());
        QTRY_VERIFY_WITH_TIMEOUT(!window->servedPage(), 10000);
        // The window goes on: the lookup explains, the home page starts a new browser.
        window->LookUpServedSite();
        QCOMPARE(dialogs.messages().last().text, SiteLookupText::noServedBrowser());
        window->button("tcmdBrowHome")->trigger();
        // Up to 60 s, because the home button must first start a new browser.
        QTRY_VERIFY_WITH_TIMEOUT(window->servedPage(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(window->servedPage()->url(), page("/home.html"), 30000);
    }
};

int main(int argc, char *argv[])
{
    // A QApplication is needed because the window and the widgets under test are real widgets.
    QApplication app(argc, argv);
    TestFrmSimpleBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmsimplebrowser.moc"
