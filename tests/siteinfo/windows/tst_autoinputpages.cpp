#include "shell/windows/webenginebrowserpage.h"
#include "siteinfo/autoinput.h"
#include "siteinfo/loginformanalysis.h"
#include "support/httpserver.h"
#include "siteinfo/siteorigin.h"
#include "support/scriptedui.h"
#include "support/windows/scripteduiwithkeys.h"
#include "support/windows/webenginetest.h"

#include <QJsonArray>
#include <QWebEngineView>
#include <memory>

namespace {
// Resolved to the loopback server, so that a "www." host can be served.
const QString WwwHost = QStringLiteral("www.vendrasel.test");

const LoginValues Filled{"user", "pw", "me@mail.test", "o1", "o2", "o3"};
}

Q_DECLARE_METATYPE(LoginValues)

class TestAutoInputPages : public QObject
{
    Q_OBJECT

    HttpServer server;
    std::unique_ptr<QWebEngineView> view;
    std::unique_ptr<WebEngineBrowserPage> page;

    QString address(const QString &path, HttpServer::Host host = HttpServer::Host::Ip) const
    {
        return server.url(path, host).toString();
    }

    bool open(const QString &path)
    {
        return WebEngineTest::load(*view, server.url(path));
    }

    // The origin of the loaded page, as the fill is given it after its check.
    QString origin() const { return PageOrigin(QUrl(page->url())); }

    // Value of an input of the page's own document or of its frame `frame`.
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
        return WebEngineTest::runInMainWorld(*view, window + ".seen.join(' ')").toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        const QString form = QStringLiteral("/autoinput_form.html?loginid=user&passwd=pw");
        const QString crossForm = address(form, HttpServer::Host::Localhost);
        server.addRoute("/frameset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='login' src='%1'><frame name='other' src='%2'>"
            "</frameset></html>").arg(form, crossForm).toUtf8());
        server.addRoute("/iframes", QStringLiteral(
            "<html><body><iframe src='%1'></iframe><iframe name='login' src='%1'></iframe>"
            "<form><input name='loginid' value='user'></form></body></html>").arg(form).toUtf8());
        server.addRoute("/crossiframe", QStringLiteral(
            "<html><body><iframe name='login' src='%1'></iframe></body></html>").arg(crossForm).toUtf8());
        // The frame's own address stays on this site while its document moves to the other.
        server.addRoute("/movediframe", QStringLiteral(
            "<html><body><iframe name='login' src='%1' onload='moved()'></iframe><script>"
            "var loads = 0;"
            "function moved() { if (++loads === 1) frames.login.location.replace('%2'); }"
            "</script></body></html>").arg(form, crossForm).toUtf8());
        server.addRoute("/emptyframeset", QStringLiteral(
            "<html><frameset cols='50%,50%'><frame name='login' src='/autoinput_form.html'>"
            "<frame name='other' src='%1'></frameset></html>")
                                                .arg(address("/autoinput_form.html", HttpServer::Host::Localhost))
                                                .toUtf8());
        server.addRoute("/mainwithframe", QStringLiteral(
            "<html><body><form><input name='loginid'></form>"
            "<iframe name='login' src='/autoinput_form.html'></iframe></body></html>").toUtf8());
    }

    void init()
    {
        view = std::make_unique<QWebEngineView>();
        page = std::make_unique<WebEngineBrowserPage>(view.get());
    }

    void cleanup()
    {
        page.reset();
        view.reset();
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
        QCOMPARE(AnalyseLoginForm(page.get(), Filled), pattern);
    }

    void passesOverAFrameThatMovedToAnotherSite()
    {
        QVERIFY(open("/movediframe"));
        QTRY_COMPARE_WITH_TIMEOUT(WebEngineTest::runInMainWorld(*view, "loads"), QVariant(2), 15000);
        const QJsonValue snapshot = page->runScript(LoginFormSnapshotScript());
        const QJsonArray iframes = snapshot[QLatin1String("iframes")].toArray();
        QCOMPARE(iframes.size(), 1);
        QVERIFY(iframes[0][QLatin1String("address")].toString().startsWith(SiteRoot(address("/"))));
        QCOMPARE(iframes[0][QLatin1String("content")], QJsonValue(QJsonValue::Null));
        QCOMPARE(AnalyseLoginForm(page.get(), Filled), QString());
    }

    void learnsOddInputs_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<LoginValues>("values");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty panel fields")
            << "loginid=user" << LoginValues{"user", "pw", "me@mail.test", "", "", ""}
            << "$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_o1%%%mail###$$$main%%%z/z>u_o1%%%remark###";
        QTest::newRow("ID equal to the e-mail")
            << "mail=same@mail.test" << LoginValues{"same@mail.test", "pw", "same@mail.test", "o1", "o2", "o3"}
            << "$$$main%%%z/z>u_ID%%%mail###";
        QTest::newRow("two inputs of one name")
            << "" << LoginValues{"user", "pw", "me@mail.test", "o1", "c1", "o3"}
            << "$$$main%%%z/z>u_o2%%%code###$$$main%%%z/z>u_o2%%%code###";
        QTest::newRow("value with a trailing blank") << "loginid=user%20" << Filled << "";
    }

    void learnsOddInputs()
    {
        QFETCH(QString, query);
        QFETCH(LoginValues, values);
        QFETCH(QString, pattern);
        QVERIFY(open("/autoinput_edges.html?" + query));
        QCOMPARE(AnalyseLoginForm(page.get(), values), pattern);
    }

    void fillsTheInputsAsThePageNotices()
    {
        QVERIFY(open("/autoinput_form.html?loginid=user"));
        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");

        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, origin()), 1);
        QCOMPARE(valueOf("loginid"), QJsonValue("user"));
        QCOMPARE(valueOf("passwd"), QJsonValue("pw"));
        // Only the changed input told the page, by both events; the page kept its value.
        QCOMPARE(seen(), QStringLiteral("input:passwd change:passwd"));
        QCOMPARE(WebEngineTest::runInMainWorld(*view, "model.passwd"), QVariant("pw"));

        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, origin()), 0);
        QCOMPARE(seen(), QStringLiteral("input:passwd change:passwd"));
    }

    void fillsTheNamedFrame()
    {
        QVERIFY(open("/emptyframeset"));
        const QString pattern = QStringLiteral(
            "login%%%z/z>u_ID%%%loginid###gone%%%z/z>u_Pass%%%passwd###"
            "other%%%z/z>u_Pass%%%passwd###$$$main%%%z/z>u_ID%%%loginid###");
        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, origin()), 1);
        QCOMPARE(valueOf("loginid", "login"), QJsonValue("user"));
        QCOMPARE(valueOf("passwd", "login"), QJsonValue(""));
        QCOMPARE(seen("login"), QStringLiteral("input:loginid change:loginid"));
    }

    void fillsThePageItselfForMain()
    {
        QVERIFY(open("/mainwithframe"));
        QCOMPARE(ApplyAutoInput(page.get(), "$$$main%%%z/z>u_ID%%%loginid###", Filled, origin()), 1);
        QCOMPARE(valueOf("loginid"), QJsonValue("user"));
        QCOMPARE(valueOf("loginid", "login"), QJsonValue(""));
    }

    void fillsAPageWithoutFramesWhateverTheFrame()
    {
        QVERIFY(open("/autoinput_form.html"));
        QCOMPARE(ApplyAutoInput(page.get(), "login%%%z/z>u_ID%%%loginid###", Filled, origin()), 1);
        QCOMPARE(valueOf("loginid"), QJsonValue("user"));
    }

    void leavesOutWhatCannotBeFilled()
    {
        QVERIFY(open("/autoinput_edges.html"));
        const QString pattern = QStringLiteral(
            "$$$main%%%z/z>u_Pass%%%loginid###$$$main%%%z/z>u_ID%%%note###"
            "$$$main%%%z/z>u_ID%%%nothing###$$$main%%%z/z>u_o1%%%memo###");
        const LoginValues values{"user", "p###w", "", "memo text", "", ""};
        QCOMPARE(ApplyAutoInput(page.get(), pattern, values, origin()), 1);
        QCOMPARE(valueOf("loginid"), QJsonValue(""));
        QCOMPARE(valueOf("memo"), QJsonValue("memo text"));
    }

    // The fill goes only to the origin that was checked: a page that has moved on since
    // (here: one of another origin) gets nothing.
    void fillsOnlyTheCheckedOrigin()
    {
        QVERIFY(open("/autoinput_form.html"));
        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
        const QString elsewhere = server.url("/", HttpServer::Host::Localhost).toString().chopped(1);
        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, elsewhere), 0);
        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, QString()), 0);
        QCOMPARE(valueOf("loginid"), QJsonValue(""));
        QCOMPARE(valueOf("passwd"), QJsonValue(""));
        QCOMPARE(seen(), QString());

        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, origin()), 2);
        QCOMPARE(valueOf("passwd"), QJsonValue("pw"));
    }

    void triggersForTheSiteHost()
    {
        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###");
        const QString port = QString::number(server.port());
        QVERIFY(WebEngineTest::load(*view, QUrl(QStringLiteral("http://%1:%2/autoinput_form.html").arg(WwwHost, port))));
        const QString loaded = page->url();
        QVERIFY(loaded.startsWith("http://" + WwwHost));

        QVERIFY(ShouldApplyAutoInputOnLoad(pattern, loaded, "http://vendrasel.test:" + port + "/login"));
        QVERIFY(ShouldApplyAutoInputOnLoad(pattern, loaded, "http://" + WwwHost + ":" + port + "/"));
        // Never into plain http for a site stored as https.
        QVERIFY(!ShouldApplyAutoInputOnLoad(pattern, loaded, "https://" + WwwHost + ":" + port + "/"));
        QVERIFY(!ShouldApplyAutoInputOnLoad(pattern, loaded, "http://vendrasel.test/login"));
        // Host names compare as DNS compares them.
        QVERIFY(ShouldApplyAutoInputOnLoad(pattern, loaded, "http://Vendrasel.test:" + port + "/"));
        QCOMPARE(ApplyAutoInput(page.get(), pattern, Filled, origin()), 1);

        QVERIFY(WebEngineTest::load(*view, QUrl("about:blank")));
        QVERIFY(!ShouldApplyAutoInputOnLoad(pattern, page->url(), "http://vendrasel.test:" + port + "/"));
    }

    void pastesIntoTheFocusedInput()
    {
        ScriptedUiWithKeys keys;
        ScopedUi installed(keys);
        QVERIFY(WebEngineTest::showActive(*view));
        QVERIFY(open("/autoinput_form.html"));
        QCOMPARE(page->runScript("document.getElementsByName('loginid')[0].focus(); document.activeElement.name"),
                 QJsonValue("loginid"));

        PasteLoginValue(page.get(), "");
        QCOMPARE(keys.beeps, 1);
        QVERIFY(keys.sentKeys().isEmpty());

        PasteLoginValue(page.get(), "user");
        const QString state = QStringLiteral("[document.getElementsByName('loginid')[0].value, document.activeElement.name]");
        QTRY_COMPARE_WITH_TIMEOUT(page->runScript(state), QJsonValue(QJsonArray{"user", "passwd"}), 10000);
        QCOMPARE(keys.beeps, 1);
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestAutoInputPages, WwwHost)

#include "tst_autoinputpages.moc"
