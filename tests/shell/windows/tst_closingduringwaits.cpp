// The main window closed while one of its commands waits (for a page, for a script's
// answer, or in a timed wait that keeps events running): the command must not go on with
// the window's parts, which are gone by then.
#include "app/codepage.h"
#include "app/modDecrear.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/sitebook.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {
const QString Pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
// Longer than any wait a command has left once its page or script is there.
constexpr int Afterwards = 1200;
}

class TestClosingDuringWaits : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;
    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUi m_ui;
    QPointer<frmMain> m_main; // the fixture's window
    bool m_closedInsideWait = false;

    QString page(const QString &path) const { return m_fixture->page(path); }
    BrowserWindows &windows() const { return m_main->browserWindows(); }
    SiteInfoPanel *panel() const { return m_main->siteBook()->siteInfo(); }
    QAction *action(const QString &key) const { return m_main->findChild<QAction *>(key); }

    bool requested(const QString &path) const
    {
        for (const HttpServer::Request &request : m_fixture->server().requests())
            if (request.path == path)
                return true;
        return false;
    }

    bool load(int index, const QString &address)
    {
        BrowserWindow *window = windows().browserWindow(index);
        QSignalSpy done(window, &BrowserWindow::DocumentComplete);
        window->Navigate2(address);
        return done.wait(15000);
    }

    // Closes the main window from inside the next wait that keeps events running, where
    // a click on its close box would arrive.
    void closeInsideNextWait()
    {
        m_closedInsideWait = false;
        const int outside = QThread::currentThread()->loopLevel();
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, outside] {
            if (QThread::currentThread()->loopLevel() <= outside)
                return;
            poll->stop();
            poll->deleteLater();
            m_closedInsideWait = true;
            if (m_main)
                m_main->close();
        });
        poll->start(1);
    }

    // Closes the main window when the server is asked for the path.
    void closeWhenRequested(const QString &path)
    {
        connect(&m_fixture->server(), &HttpServer::requestServed, this, [this, path](const HttpServer::Request &request) {
            if (request.path == path && m_main)
                m_main->close();
        });
    }

    bool addSite(int id, const QString &url, const QString &pattern)
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = QStringLiteral("Site %1").arg(id);
        site.SiteURL = url;
        site.Sort = id;
        site.UserID = StoredCredential(QStringLiteral("user"));
        site.Password = StoredCredential(QStringLiteral("pw"));
        site.AutoInput = StoredCredential(pattern);
        site.LastUpDate = QStringLiteral("2000/01/01");
        return m_fixture->book().store().insertSite(site);
    }

    bool writeAliasTable()
    {
        QFile file(BaseFolder() + "ita.txt");
        const QByteArray bytes = CodePage::encodeLines({"name_f,sei,", "name_s,mei,"});
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart({"LeftArea", "BottomArea"});
        QVERIFY(m_fixture->startServer());
        HttpServer &server = m_fixture->server();
        server.addRoute("/a", "<html><head><title>A</title></head><body>A</body></html>");
        server.addRoute("/search.html", "<html><head><title>Search</title></head><body>"
                                        "<form action='/google'><input name='q'></form>"
                                        "<form action='/yahoo'><input name='P'></form></body></html>");
        server.addRoute("/translate.html", "<html><head><title>Translate</title></head><body>"
                                           "<form action='/translated' target='_blank'>"
                                           "<input name='wb_url'></form></body></html>");
        QSettings().setValue("pages/search", page("/search.html"));
        QSettings().setValue("pages/translate", page("/translate.html"));
        QVERIFY(addSite(1, page("/autoinput_form.html"), Pattern));
        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow());
        m_main = m_fixture->window();
        QVERIFY(load(1, page("/a")));
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    // The window closes while a command waits for its page to load.
    void closeWhileAPageIsAwaited_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("held");
        QTest::newRow("address bar, Google") << "gohello" << "/search.html";
        QTest::newRow("address bar, Yahoo") << "yahello" << "/search.html";
        QTest::newRow("Google cache") << "mnuGoogleCache" << "/search.html";
        QTest::newRow("translation page") << "tcmdEngToJpn" << "/translate.html";
        QTest::newRow("translated page") << "tcmdEngToJpn" << "/translated";
    }

    void closeWhileAPageIsAwaited()
    {
        QFETCH(QString, command);
        QFETCH(QString, held);
        m_fixture->server().holdPath(held);
        closeWhenRequested(held);
        if (QAction *entry = action(command)) {
            entry->trigger();
        } else {
            AddressBar *bar = m_main->addressBar();
            bar->setFocus();
            bar->setEditText(command);
            QTest::keyPress(bar, Qt::Key_Return); // the bar goes with the window
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_main.isNull(), 15000);
        QTest::qWait(Afterwards);
        QVERIFY(!requested("/google"));
        QVERIFY(!requested("/yahoo"));
    }

    // The window closes inside a wait that keeps events running.
    void closeInsideANestedWait_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("spare window let go") << "spare";
        QTest::newRow("personal information into the page") << "tcmdBrowUserInfo";
        QTest::newRow("link list") << "tcmdLinkList";
        QTest::newRow("replayed login") << "tcmdIDPass";
        QTest::newRow("login form learnt") << "cmdGetAutoSet";
        QTest::newRow("login value pasted") << "cmdLoginData(0)";
        QTest::newRow("site opened") << "cmdOpenSite";
        QTest::newRow("login filled as the page completes") << "load";
    }

    void closeInsideANestedWait()
    {
        QFETCH(QString, command);
        QVERIFY(writeAliasTable());
        QVERIFY(panel()->ShowSiteInfo("US1"));
        if (command != "load")
            QVERIFY(load(1, command == "tcmdBrowUserInfo" ? page("/personal_form.html") : page("/autoinput_form.html")));
        const qsizetype messagesBefore = m_ui.messages().size();
        const QStringList keysBefore = m_ui.sentKeys();

        closeInsideNextWait();
        if (command == "spare") {
            windows().ShowSpareWindow();
            windows().CloseBrowserWindow(0);
        } else if (command == "load") {
            windows().browserWindow(1)->Navigate2(page("/autoinput_form.html"));
        } else if (auto *button = m_main->findChild<QPushButton *>(command)) {
            button->click();
        } else {
            QAction *entry = action(command);
            QVERIFY2(entry, qPrintable(command));
            entry->trigger();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_main.isNull(), 15000);
        QVERIFY(m_closedInsideWait);
        QTest::qWait(Afterwards);
        // Nothing was told or typed on behalf of the window that went: the learning's
        // questions came before its wait.
        const qsizetype questions = command == "cmdGetAutoSet" ? 2 : 0;
        QCOMPARE(m_ui.messages().size(), messagesBefore + questions);
        QCOMPARE(m_ui.sentKeys(), keysBefore);
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestClosingDuringWaits)
#include "tst_closingduringwaits.moc"
