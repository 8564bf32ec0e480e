// The page interface as every engine must offer it: built once with Qt WebEngine pages
// and once with the pages of an outside Chromium (PAGE_ENGINE_DEVTOOLS).
#include "page/browserpage.h"
#include "siteinfo/autoinput.h"
#include "siteinfo/loginformanalysis.h"
#include "siteinfo/siteorigin.h"
#include "support/httpserver.h"
#include "support/windows/scripteduiwithkeys.h"
#include "support/windows/webenginetest.h"

#ifdef PAGE_ENGINE_DEVTOOLS
#include "support/devtoolspageengine.h"
using Engine = DevToolsPageEngine;
#else
#include "support/windows/webenginepageengine.h"
using Engine = WebEnginePageEngine;
#endif

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace {
const QString BusyThreeSeconds =
    QStringLiteral("(function () { var t = Date.now(); while (Date.now() - t < 3000) {} return 'late'; })()");
const LoginValues Filled{"user", "pw", "me@mail.test", "o1", "o2", "o3"};
}

class TestPageConformance : public QObject
{
    Q_OBJECT

    HttpServer server;
    Engine engine;
    QPointer<BrowserPage> page;

    bool open(const QString &path, HttpServer::Host host = HttpServer::Host::Ip)
    {
        page = engine.open(server.url(path, host));
        return page;
    }

    QJsonValue valueOf(const QString &name, const QString &frame = QString())
    {
        const QString document = frame.isEmpty() ? QStringLiteral("document")
                                                 : QStringLiteral("window.frames['%1'].document").arg(frame);
        return page->runScript(QStringLiteral("%1.getElementsByName('%2')[0].value").arg(document, name));
    }

    // The events that the page's own scripts saw, "type:name" joined by blanks.
    QString seen(const QString &frame = QString())
    {
        const QString window = frame.isEmpty() ? QStringLiteral("window") : QStringLiteral("frames['%1']").arg(frame);
        return engine.runInPageWorld(window + ".seen.join(' ')").toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        QVERIFY(engine.start());
        const QString form = QStringLiteral("/autoinput_form.html?loginid=user&passwd=pw");
        const QString crossForm = server.url(form, HttpServer::Host::Localhost).toString();
        server.addRoute("/frameset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='login' src='%1'><frame name='other' src='%2'>"
            "</frameset></html>").arg(form, crossForm).toUtf8());
        server.addRoute("/iframes", QStringLiteral(
            "<html><body><iframe src='%1'></iframe><iframe name='login' src='%1'></iframe>"
            "<form><input name='loginid' value='user'></form></body></html>").arg(form).toUtf8());
        server.addRoute("/crossiframe", QStringLiteral(
            "<html><body><iframe name='login' src='%1'></iframe></body></html>").arg(crossForm).toUtf8());
        server.addRoute("/emptyframeset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='login' src='/autoinput_form.html'>"
            "<frame name='other' src='%1'></frameset></html>")
                .arg(server.url("/autoinput_form.html", HttpServer::Host::Localhost).toString()).toUtf8());
        server.addRoute("/other.html", "<html><head><title>Other page</title></head><body></body></html>");
    }

    void cleanup()
    {
        engine.closeAll();
    }

    void readsInputsInItsOwnWorld()
    {
        QVERIFY(open("/login.html"));
        QCOMPARE(page->runScript(QStringLiteral("document.getElementById('userid').value")),
                 QJsonValue(QStringLiteral("preset")));
        const QJsonValue snapshot = page->runScript(QStringLiteral(
            "Array.from(document.forms[0].elements).map(e => ({name: e.name, type: e.type}))"));
        QVERIFY(snapshot.isArray());
        QCOMPARE(snapshot.toArray().size(), 3);
        QCOMPARE(snapshot[1][QLatin1String("name")], QJsonValue(QStringLiteral("password")));
        QCOMPARE(snapshot[1][QLatin1String("type")], QJsonValue(QStringLiteral("password")));
    }

    void keepsScriptsApartFromThePage()
    {
        QVERIFY(open("/login.html"));
        // Our world sees the page's document but neither its variables…
        QCOMPARE(page->runScript(QStringLiteral("window.programMarker = 1; typeof pageSecret")),
                 QJsonValue(QStringLiteral("undefined")));
        // … nor do the page's scripts see ours.
        QCOMPARE(engine.runInPageWorld(QStringLiteral("seesProgramMarker()")), QJsonValue(false));
        QCOMPARE(page->runScript(QStringLiteral("window.programMarker")), QJsonValue(1));
    }

    void startsAFreshWorldForANewDocument()
    {
        QVERIFY(open("/login.html"));
        QCOMPARE(page->runScript(QStringLiteral("window.programMarker = 1")), QJsonValue(1));
        QVERIFY(LoadPage(*page, server.url("/other.html")));
        QCOMPARE(page->runScript(QStringLiteral("[typeof window.programMarker, document.title]")),
                 QJsonValue(QJsonArray{"undefined", "Other page"}));
    }

    void reportsAFailingScriptAsNull()
    {
        QVERIFY(open("/login.html"));
        QCOMPARE(page->runScript(QStringLiteral("throw new Error('x')")), QJsonValue(QJsonValue::Null));
        QCOMPARE(page->runScript(QStringLiteral("undefined")), QJsonValue(QJsonValue::Null));
    }

    void navigatesAndReportsAddressAndTitle_data()
    {
        QTest::addColumn<HttpServer::Host>("host");
        QTest::newRow("127.0.0.1") << HttpServer::Host::Ip;
        QTest::newRow("localhost") << HttpServer::Host::Localhost;
    }

    void navigatesAndReportsAddressAndTitle()
    {
        QFETCH(HttpServer::Host, host);
        QVERIFY(open("/login.html"));
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        const QUrl target = server.url("/other.html", host);
        page->navigate(target.toString());
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.last().first().toBool(), true);
        QCOMPARE(page->url(), target.toString());
        QCOMPARE(page->title(), QStringLiteral("Other page"));
    }

    void reportsAFailedLoad()
    {
        QVERIFY(open("/login.html"));
        QTcpServer closed; // a port that nobody answers on once closed
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        page->navigate(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.last().first().toBool(), false);
    }

    void givesUpWhenNoAnswerComes()
    {
        QVERIFY(open("/login.html"));
        // The page is busy for three seconds; the caller only waits a moment.
        QCOMPARE(page->runScript(BusyThreeSeconds, 100), QJsonValue(QJsonValue::Undefined));
        // The late answer of the first script must not be taken for the next one's.
        QCOMPARE(page->runScript(QStringLiteral("'fresh'"), 30000), QJsonValue(QStringLiteral("fresh")));
    }

    void stopsWaitingWhenThePageGoes_data()
    {
        QTest::addColumn<bool>("closeShownPage");
        QTest::newRow("shown page closed") << true;
        QTest::newRow("page object destroyed") << false;
    }

    void stopsWaitingWhenThePageGoes()
    {
        QFETCH(bool, closeShownPage);
        QVERIFY(open("/login.html"));
        const int timeoutMs = 60000;
        QTimer::singleShot(200, this, [&] {
            if (closeShownPage)
                engine.closeShownPage();
            else
                engine.deletePageObject();
        });
        QPointer<BrowserPage> guard(page);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(guard->runScript(BusyThreeSeconds, timeoutMs), QJsonValue(QJsonValue::Undefined));
        QVERIFY(clock.elapsed() < timeoutMs);
        if (closeShownPage && guard) {
            // A page without its browser answers at once.
            QCOMPARE(guard->runScript(QStringLiteral("1"), timeoutMs), QJsonValue(QJsonValue::Undefined));
            QCOMPARE(guard->url(), QString());
        } else {
            QVERIFY(!closeShownPage);
            QVERIFY(guard.isNull());
        }
    }

    void pastesAndMovesToTheNextInput_data()
    {
        QTest::addColumn<bool>("thenTab");
        QTest::newRow("paste and Tab") << true;
        QTest::newRow("paste alone") << false;
    }

    void pastesAndMovesToTheNextInput()
    {
        QFETCH(bool, thenTab);
        ScriptedUiWithKeys keys;
        ScopedUi installed(keys);
        QVERIFY(open("/login.html"));
        QVERIFY(engine.prepareTyping());
        QCOMPARE(page->runScript(QStringLiteral(
                     "var box = document.getElementById('userid'); box.value = ''; box.focus(); "
                     "document.activeElement.id")),
                 QJsonValue(QStringLiteral("userid")));

        if (thenTab)
            page->pasteAndTab(QStringLiteral("abc"));
        else
            page->paste(QStringLiteral("abc"));

        const auto state = QStringLiteral("[document.getElementById('userid').value, document.activeElement.id]");
        QTRY_COMPARE_WITH_TIMEOUT(page->runScript(state),
                                  QJsonValue(QJsonArray{"abc", thenTab ? "password" : "userid"}), 10000);
        QStringList expectedKeys = engine.keysOfPasteAndTab();
        if (!thenTab)
            expectedKeys.removeAll(QStringLiteral("{TAB}"));
        QCOMPARE(keys.sentKeys(), expectedKeys);
        QCOMPARE(keys.callsOf(ScriptedUi::Kind::SetClipboard).first().text, QStringLiteral("abc"));
        QCOMPARE(keys.clipboardText(), QStringLiteral("abc"));
    }

    void learnsLoginForms_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain form")
            << "/autoinput_form.html?loginid=user&passwd=pw"
            << "$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###";
        QTest::newRow("same-site frame named login, other site's frame")
            << "/frameset" << "login%%%z/z>u_ID%%%loginid###login%%%z/z>u_Pass%%%passwd###";
        QTest::newRow("inline frame without a name, named inline frame, page")
            << "/iframes"
            << "login%%%z/z>u_ID%%%loginid###login%%%z/z>u_Pass%%%passwd###$$$main%%%z/z>u_ID%%%loginid###";
        QTest::newRow("other site's inline frame") << "/crossiframe" << "";
    }

    void learnsLoginForms()
    {
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        QVERIFY(open(path));
        QCOMPARE(AnalyseLoginForm(page, Filled), pattern);
    }

    void fillsTheInputsAsThePageNotices()
    {
        QVERIFY(open("/autoinput_form.html?loginid=user"));
        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");

        QCOMPARE(ApplyAutoInput(page, pattern, Filled, PageOrigin(QUrl(page->url()))), 1);
        QCOMPARE(valueOf("loginid"), QJsonValue("user"));
        QCOMPARE(valueOf("passwd"), QJsonValue("pw"));
        // Only the changed input told the page, by both events; the page kept its value.
        QCOMPARE(seen(), QStringLiteral("input:passwd change:passwd"));
        QCOMPARE(engine.runInPageWorld("model.passwd"), QJsonValue("pw"));
    }

    void fillsTheNamedFrame()
    {
        QVERIFY(open("/emptyframeset"));
        const QString pattern = QStringLiteral(
            "login%%%z/z>u_ID%%%loginid###gone%%%z/z>u_Pass%%%passwd###"
            "other%%%z/z>u_Pass%%%passwd###$$$main%%%z/z>u_ID%%%loginid###");
        QCOMPARE(ApplyAutoInput(page, pattern, Filled, PageOrigin(QUrl(page->url()))), 1);
        QCOMPARE(valueOf("loginid", "login"), QJsonValue("user"));
        QCOMPARE(seen("login"), QStringLiteral("input:loginid change:loginid"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestPageConformance)
#include "pageconformance.moc"
