/*
 * Tests the simple window's commands on pages of a real, headless Chromium, compared with the main
 * window's commands on Qt WebEngine pages. MainWindowFixture supplies the user, the site book, the
 * HTTP server and the main window, and one Chromium started in initTestCase serves the whole run.
 * The browser uses the account's profile folder, and its arguments are exported, so that any
 * window which starts that browser would start it headless too. The simple window is created once
 * by openSimple and shared by the tests, so they depend on running in order. The last test deletes
 * both windows and checks switching through the start-up.
 */
#include "app/codepage.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/sitebook.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"
#include "simple/outsidebrowser.h"
#include "simple/servedbrowsertracker.h"
#include "simple/windows/frmSimple.h"
#include "startup/windows/startup.h"
#include "store/sitestore.h"
#include "support/chromiumtest.h"
#include "support/pageengine.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <csignal>
#include <memory>

namespace {
// Only the first two values are used here, as every added site's user ID and password.
const LoginValues Login{"user", "pw", "", "", "", ""};
}

// The simple window's commands on the pages of a real, headless Chromium, beside the
// main window's on Qt WebEngine pages. One browser serves the whole run; it belongs to
// the test user's account, so that the windows the start-up opens reach it too.
class TestFrmSimplePages : public QObject
{
    Q_OBJECT

    QTemporaryDir settingsDir;
    MainWindowFixture main;
    ScriptedUi dialogs;
    std::unique_ptr<ChromiumFixture> chromium;
    // Shared across tests; openSimple creates it once, and the last test or cleanupTestCase
    // deletes it.
    QPointer<frmSimple> simple;

    QString page(const QString &path) const { return main.page(path); }

    bool openSimple()
    {
        // A window left open by an earlier test is reused, so its state carries over.
        if (simple)
            return true;
        // No options are passed, so the window uses its own defaults and reaches the account's
        // browser started in initTestCase.
        simple = new frmSimple(main.book().key());
        simple->show();
        return QTest::qWaitForWindowExposed(simple)
               && QTest::qWaitFor([this] { return !simple->outsideBrowser().isLoading(); }, 60000)
               && QTest::qWaitFor([this] { return simple->outsideBrowser().browser().isConnected(); }, 60000);
    }

    // A new window of the browser on the address, served and the only one: a headless
    // browser has no window in front, so any of several could report the focus.
    DevToolsPage *serve(const QString &address)
    {
        OutsideBrowser &outside = simple->outsideBrowser();
        // As in the browser test, a single new page is made the served one, and then the address
        // is loaded into it.
        DevToolsPage *served = outside.openServedWindow(QStringLiteral("about:blank"));
        for (DevToolsPage *other : outside.browser().pages())
            if (other != served)
                other->close();
        if (!served || !QTest::qWaitFor([&] { return outside.browser().pages().size() == 1; }, 30000))
            return nullptr;
        outside.tracker().serve(served);
        // Null if the window serves another page or the address fails to load.
        if (simple->servedPage() != served || !LoadPage(*served, QUrl(address)))
            return nullptr;
        return served;
    }

    bool addSite(int id, const QString &url)
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = QStringLiteral("Site %1").arg(id);
        site.SiteURL = url;
        site.Sort = id;
        site.UserID = StoredCredential(Login[0]);
        site.Password = StoredCredential(Login[1]);
        return main.book().store().insertSite(site);
    }

    QString storedPattern(int id)
    {
        const std::optional<SiteRecord> site = main.book().store().site(id);
        // Returns "(no site)" when the ID is missing, so a comparison fails on a readable value.
        return site ? ReadCredential(site->AutoInput) : QStringLiteral("(no site)");
    }

    // Runs the login form analysis of the window's site information panel on the shown
    // site `id`; the pattern it saved.
    QString analyse(SiteInfoPanel *panel, int id)
    {
        // Returns "(not shown)" so that a site that cannot be shown fails the comparison.
        if (!panel->ShowSiteInfo(QStringLiteral("US%1").arg(id)))
            return QStringLiteral("(not shown)");
        // Unqueued questions are answered with their first button: OK.
        QTest::mouseClick(panel->findChild<QPushButton *>("cmdGetAutoSet"), Qt::LeftButton);
        return storedPattern(id);
    }

    QList<QWidget *> shownWindows(const char *className) const
    {
        QList<QWidget *> found;
        // Matches on class name through inherits and counts only visible windows, so hidden
        // windows not yet deleted are ignored.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits(className) && window->isVisible())
                found << window;
        return found;
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(main.createUser());
        main.showAreasAtStart({"LeftArea", "BottomArea"});
        QVERIFY(main.startServer());
        main.server().addRoute("/home.html", "<html><head><title>Home</title></head><body>home</body></html>");
        main.server().addRoute("/titled.html", "<html><head><title>Titled page</title></head><body></body></html>");
        main.server().addRoute("/two.html", "<html><body><input name='a'><input name='b'></body></html>");
        // Both frames hold the same form. The first frame is on the page's own host; the second is
        // loaded through localhost and so belongs to another site. The learnt pattern must name
        // only the frame called login.
        main.server().addRoute("/frameset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='login' src='%1'><frame name='other' src='%2'>"
            "</frameset></html>")
                .arg("/autoinput_form.html?loginid=user&passwd=pw",
                     main.page("/autoinput_form.html?loginid=user&passwd=pw", HttpServer::Host::Localhost))
                .toUtf8());
        QSettings().setValue("pages/start", page("/home.html"));
        // 山田 and 太郎 are the values the grid test and the personal information test expect to see
        // typed.
        WriteIniValues("User1", {{"NameFK", "山田"}, {"NameSK", "太郎"}}, UserPaths::userInfo(MainWindowFixture::UserId));
        main.installUi(dialogs);

        chromium = std::make_unique<ChromiumFixture>(ChromiumFixture::Mode::Headless,
                                                     AccountBrowserOptions(UserPaths::userFolder(MainWindowFixture::UserId))
                                                         .profileFolder);
        // Were the account's browser started by a window, it would be headless too.
        qputenv("VENDRASEL_BROWSER_ARGS", chromium->options().extraArguments.join(QLatin1Char(' ')).toUtf8());
        // Started up front, so windows find it running instead of launching it.
        QVERIFY(chromium->start());
    }

    void init()
    {
        // Recorded calls, beeps and the clipboard are cleared here, because the ScriptedUi is
        // installed once for the whole run.
        dialogs.calls.clear();
        dialogs.beeps = 0;
        dialogs.clipboard.clear();
    }

    void cleanupTestCase()
    {
        delete simple.data();
        chromium.reset();
    }

    void gridPastesIntoTheServedPageWithoutTab()
    {
        QVERIFY(openSimple());
        DevToolsPage *served = serve(page("/two.html"));
        QVERIFY(served);
        // Focus goes to input a before the grid click, since the value is typed into the focused
        // input.
        QVERIFY(ChromiumFixture::runInPageWorld(*served, "document.getElementsByName('a')[0].focus(); 1").isDouble());
        simple->button("tchkLeftMenu3")->trigger();
        auto *grid = simple->findChild<QTableWidget *>("msgUserInfo");
        QVERIFY(grid && grid->isVisible());
        const QList<QTableWidgetItem *> cells = grid->findItems(QStringLiteral("山田"), Qt::MatchExactly);
        QVERIFY(!cells.isEmpty());
        grid->scrollToItem(cells.first());
        // Clicks at the centre of the cell holding 山田, after scrolling it into view.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cells.first()).center());

        // Typed into the input that had the focus, which keeps it: no Tab after a grid value.
        QCOMPARE(ChromiumFixture::runInPageWorld(*served, "[document.getElementsByName('a')[0].value,"
                                                          " document.getElementsByName('b')[0].value,"
                                                          " document.activeElement.name]"),
                 QJsonValue(QJsonArray{QStringLiteral("山田"), QString(), QStringLiteral("a")}));
        // The value also goes to the clipboard with one beep, and no keys such as Tab are sent.
        QCOMPARE(dialogs.clipboard, QStringLiteral("山田"));
        QCOMPARE(dialogs.beeps, 1);
        QVERIFY(dialogs.sentKeys().isEmpty());
    }

    void personalInformationFillsTheServedPage()
    {
        // The table is written in the base folder in the code page encoding; its lines link name_f
        // and name_s to the form's sei and mei inputs.
        QFile table(BaseFolder() + "ita.txt");
        const QByteArray bytes = CodePage::encodeLines({"name_f,sei,", "name_s,mei,"});
        QVERIFY(table.open(QIODevice::WriteOnly) && table.write(bytes) == bytes.size());
        table.close();
        QVERIFY(openSimple());
        DevToolsPage *served = serve(page("/personal_form.html"));
        QVERIFY(served);

        simple->button("tcmdBrowUserInfo")->trigger();
        // 山田 + 太郎 concatenated shows that both inputs were filled.
        QCOMPARE(served->runScript("document.getElementsByName('sei')[0].value + document.getElementsByName('mei')[0].value"),
                 QJsonValue("山田太郎"));
        QVERIFY(table.remove());
    }

    void addsTheServedPageToTheTree()
    {
        QVERIFY(openSimple());
        DevToolsPage *served = serve(page("/titled.html"));
        QVERIFY(served);
        QTRY_COMPARE(served->title(), QStringLiteral("Titled page"));
        auto *tree = simple->findChild<QTreeWidget *>("treList");
        tree->setCurrentItem(nullptr);
        // The answer the input box will return as the new site's name.
        dialogs.inputAnswers.enqueue(QStringLiteral("Added page"));

        simple->findChild<QAction *>("mnuRC_TB1_Add(1)")->trigger();

        const QList<ScriptedUi::Call> asked = dialogs.callsOf(ScriptedUi::Kind::InputBox);
        QCOMPARE(asked.size(), 1);
        // The question shows the page address, then CRLF, then the prompt; the page title is the
        // default answer.
        QCOMPARE(asked.first().text, page("/titled.html") + "\r\nサイト名を入力してください。");
        QCOMPARE(asked.first().defaultText, QStringLiteral("Titled page"));
        QVERIFY(tree->currentItem());
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Added page"));
        bool stored = false;
        // Finds the stored site by URL prefix and name, since its ID is not known here.
        for (const SiteRecord &site : main.book().store().sitesWithUrlStartingWith(page("/titled.html")))
            stored = stored || (site.SiteName == QLatin1String("Added page") && site.SiteURL == page("/titled.html"));
        QVERIFY(stored);
    }

    void learnsTheSameLoginFormAsTheMainWindow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("id");
        QTest::newRow("plain form") << "/autoinput_form.html?loginid=user&passwd=pw"
                                    << "$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###" << 101;
        QTest::newRow("same-site frame named login beside another site's")
            << "/frameset" << "login%%%z/z>u_ID%%%loginid###login%%%z/z>u_Pass%%%passwd###" << 102;
    }

    void learnsTheSameLoginFormAsTheMainWindow()
    {
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        QFETCH(int, id);
        QVERIFY(addSite(id, page(path)));

        if (!main.window())
            QVERIFY(main.openWindow());
        BrowserWindow *browser = main.window()->browserWindows().browserWindow(1);
        // Waits for DocumentComplete, so the form is loaded before analysis.
        QSignalSpy done(browser, &BrowserWindow::DocumentComplete);
        browser->Navigate2(page(path));
        QVERIFY(done.wait(15000));
        const QString learntInWebEngine = analyse(main.window()->siteBook()->siteInfo(), id);

        // Clears the pattern learnt in WebEngine, so the Chromium result cannot come from the
        // earlier run.
        QVERIFY(main.book().store().setSiteField(id, QStringLiteral("AutoInput"), StoredCredential(QString())));
        QVERIFY(openSimple());
        QVERIFY(serve(page(path)));
        const QString learntInChromium = analyse(simple->siteInfo(), id);

        // Both engines must give the same pattern, that pattern must be the expected one, and the
        // panel must show it too.
        QCOMPARE(learntInChromium, learntInWebEngine);
        QCOMPARE(learntInChromium, pattern);
        QCOMPARE(simple->siteInfo()->autoInputPattern(), pattern);
    }

    // Last: it closes the windows of the earlier tests.
    void switchesBetweenTheWindowsThroughTheStartUp()
    {
        // Both earlier windows go, so the start-up's own windows are the only ones shown.
        delete simple.data();
        if (main.window())
            delete main.window();
        const qint64 browserProcess = chromium->browserProcessId();
        QVERIFY(browserProcess > 0);

        // Opens the account's browser-mode window through the start-up.
        QPointer<QWidget> browserWindow = openUserWindow(0, main.book().key());
        QVERIFY(QTest::qWaitForWindowExposed(browserWindow));
        browserWindow->findChild<QAction *>("mnuSimpleMode")->trigger();
        // Switching modes closes the main window and leaves exactly one simple window.
        QTRY_VERIFY(browserWindow.isNull());
        QCOMPARE(shownWindows("frmMain").size(), 0);
        QCOMPARE(shownWindows("frmSimple").size(), 1);
        QPointer<frmSimple> simpleWindow = qobject_cast<frmSimple *>(shownWindows("frmSimple").first());
        QTRY_VERIFY_WITH_TIMEOUT(simpleWindow->outsideBrowser().browser().isConnected(), 60000);
        // The running browser of the account is served; no second one starts.
        QVERIFY(!simpleWindow->outsideBrowser().browser().launched());

        simpleWindow->findChild<QAction *>("mnuBrowserMode")->trigger();
        QTRY_VERIFY(simpleWindow.isNull());
        QCOMPARE(shownWindows("frmSimple").size(), 0);
        QCOMPARE(shownWindows("frmMain").size(), 1);
        // Closing the simple window left the browser running.
        QCOMPARE(chromium->browserProcessId(), browserProcess);
        // Signal 0 sends nothing; kill returns 0 only while the process exists.
        QCOMPARE(::kill(static_cast<pid_t>(browserProcess), 0), 0);
        QVERIFY(dialogs.messages().isEmpty());
        // Deletes the main window opened by the switch, so no window is left behind.
        delete shownWindows("frmMain").first();
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestFrmSimplePages)
#include "tst_frmsimplepages.moc"
