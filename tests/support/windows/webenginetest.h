#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVariant>

class QWebEngineView;
class QUrl;

namespace WebEngineTest {
// Sets what the engine needs before the application object exists: contexts shared
// between threads, and no sandbox (tests run as root on build machines). Chromium
// resolves each of `loopbackHosts` to 127.0.0.1, so that the test server can answer
// for a name such as a "www." host.
void prepareEnvironment(const QStringList &loopbackHosts = {});
// Shows the view as an active top-level window, so that it can take the keyboard focus.
bool showActive(QWebEngineView &view);
// Loads the address and waits for the load to finish; false on failure or time-out.
bool load(QWebEngineView &view, const QUrl &url, int timeoutMs = 30000);
// Runs a script in the page's own world, as the page's scripts would; "no answer" when
// none comes.
QVariant runInMainWorld(QWebEngineView &view, const QString &script);
}

// main() for Qt Test cases that create web views; any further arguments are host names
// for the loopback server (see prepareEnvironment).
#define VENDRASEL_WEBENGINE_TEST_MAIN(TestObject, ...) \
    int main(int argc, char *argv[]) \
    { \
        WebEngineTest::prepareEnvironment({__VA_ARGS__}); \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
