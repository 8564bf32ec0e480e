#include "app/modDecrear.h"
#include "shell/windows/webprofile.h"
#include "support/httpserver.h"
#include "support/windows/webenginetest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

class TestWebProfile : public QObject
{
    Q_OBJECT

    static QString cookiesOf(QWebEngineView &view)
    {
        QString cookies;
        bool done = false;
        view.page()->runJavaScript(QStringLiteral("document.cookie"), [&](const QVariant &v) {
            cookies = v.toString();
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000)
            QTest::qWait(20);
        return done ? cookies : QStringLiteral("<no answer>");
    }

private slots:
    void accountsNeverShareCookies()
    {
        QTemporaryDir home;
        qputenv("VENDRASEL_HOME", home.path().toUtf8());
        HttpServer server;
        QVERIFY(server.listen());
        server.addRoute("/", "<html><body>cookie jar</body></html>");

        QWebEngineProfile *taro = CreateUserWebProfile(QStringLiteral("Taro1"), this);
        QWebEngineProfile *hanako = CreateUserWebProfile(QStringLiteral("Hanako2"), this);
        QVERIFY(taro->persistentStoragePath().startsWith(UserPaths::userFolder(QStringLiteral("Taro1"))));
        QVERIFY(!taro->isOffTheRecord());

        {
            QWebEngineView taroView;
            taroView.setPage(new QWebEnginePage(taro, &taroView));
            QWebEngineView hanakoView;
            hanakoView.setPage(new QWebEnginePage(hanako, &hanakoView));
            QVERIFY(WebEngineTest::load(taroView, server.url("/")));
            QVERIFY(WebEngineTest::load(hanakoView, server.url("/")));

            taroView.page()->runJavaScript(QStringLiteral("document.cookie = 'session=taro; max-age=3600'"));
            QTRY_COMPARE_WITH_TIMEOUT(cookiesOf(taroView), QStringLiteral("session=taro"), 10000);
            QVERIFY(WebEngineTest::load(hanakoView, server.url("/")));
            QCOMPARE(cookiesOf(hanakoView), QString());
        }
        delete taro;
        delete hanako;
        qunsetenv("VENDRASEL_HOME");
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestWebProfile)
#include "tst_webprofile.moc"
