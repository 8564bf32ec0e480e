#include "shell/windows/webenginebrowserpage.h"
#include "support/httpserver.h"
#include "support/windows/scripteduiwithkeys.h"
#include "support/windows/webenginetest.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineView>
#include <memory>

namespace {
const QString BusyThreeSeconds =
    QStringLiteral("(function () { var t = Date.now(); while (Date.now() - t < 3000) {} return 'late'; })()");
}

class TestBrowserPage : public QObject
{
    Q_OBJECT

    HttpServer server;
    std::unique_ptr<QWebEngineView> view;
    std::unique_ptr<WebEngineBrowserPage> page;

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
    }

    void init()
    {
        view = std::make_unique<QWebEngineView>();
        page = std::make_unique<WebEngineBrowserPage>(view.get());
        QVERIFY(WebEngineTest::load(*view, server.url("/login.html")));
    }

    void cleanup()
    {
        page.reset();
        view.reset();
    }

    void readsInputsInApplicationWorld()
    {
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
        // Our world sees the page's document but neither its variables…
        QCOMPARE(page->runScript(QStringLiteral("window.programMarker = 1; typeof pageSecret")),
                 QJsonValue(QStringLiteral("undefined")));
        // … nor do the page's scripts see ours.
        QCOMPARE(WebEngineTest::runInMainWorld(*view, QStringLiteral("seesProgramMarker()")), QVariant(false));
        QCOMPARE(page->runScript(QStringLiteral("window.programMarker")), QJsonValue(1));
    }

    void reportsAFailingScriptAsNull()
    {
        QCOMPARE(page->runScript(QStringLiteral("throw new Error('x')")), QJsonValue(QJsonValue::Null));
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
        server.addRoute("/other.html", "<html><head><title>Other page</title></head><body></body></html>");
        QSignalSpy loaded(page.get(), &BrowserPage::loadFinished);
        const QUrl target = server.url("/other.html", host);
        page->navigate(target.toString());
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.last().first().toBool(), true);
        QCOMPARE(page->url(), target.toString());
        QCOMPARE(page->title(), QStringLiteral("Other page"));
    }

    void givesUpWhenNoAnswerComes()
    {
        // The page is busy for three seconds; the caller only waits a moment.
        QCOMPARE(page->runScript(BusyThreeSeconds, 100), QJsonValue(QJsonValue::Undefined));
        // The late answer of the first script must not be taken for the next one's.
        QCOMPARE(page->runScript(QStringLiteral("'fresh'"), 30000), QJsonValue(QStringLiteral("fresh")));
    }

    void stopsWaitingWhenThePageGoes_data()
    {
        QTest::addColumn<bool>("destroyView");
        QTest::newRow("view destroyed") << true;
        QTest::newRow("page object destroyed") << false;
    }

    void stopsWaitingWhenThePageGoes()
    {
        QFETCH(bool, destroyView);
        const int timeoutMs = 60000;
        QTimer::singleShot(200, this, [&] {
            if (destroyView)
                view.reset();
            else
                page.reset();
        });
        QPointer<BrowserPage> guard(page.get());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(guard->runScript(BusyThreeSeconds, timeoutMs), QJsonValue(QJsonValue::Undefined));
        QVERIFY(clock.elapsed() < timeoutMs);
        QCOMPARE(guard.isNull(), !destroyView);
        if (destroyView) {
            // A page without its view answers at once.
            QCOMPARE(page->runScript(QStringLiteral("1"), timeoutMs), QJsonValue(QJsonValue::Undefined));
            QCOMPARE(page->url(), QString());
        }
    }

    void pastesAndMovesToTheNextInput()
    {
        ScriptedUiWithKeys keys;
        ScopedUi installed(keys);
        QVERIFY(WebEngineTest::showActive(*view));
        QCOMPARE(page->runScript(QStringLiteral(
                     "var box = document.getElementById('userid'); box.value = ''; box.focus(); "
                     "document.activeElement.id")),
                 QJsonValue(QStringLiteral("userid")));

        page->pasteAndTab(QStringLiteral("abc"));

        const auto state = QStringLiteral("[document.getElementById('userid').value, document.activeElement.id]");
        QTRY_COMPARE_WITH_TIMEOUT(page->runScript(state), QJsonValue(QJsonArray{"abc", "password"}), 10000);
        QCOMPARE(keys.sentKeys(), QStringList({"^v", "{TAB}"}));
        QCOMPARE(keys.callsOf(ScriptedUi::Kind::SetClipboard).first().text, QStringLiteral("abc"));
        QCOMPARE(keys.clipboardText(), QStringLiteral("abc"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestBrowserPage)
#include "tst_browserpage.moc"
