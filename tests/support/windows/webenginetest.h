#pragma once

#include <QApplication>
#include <QTest>

class QWebEngineView;
class QUrl;

namespace WebEngineTest {
// Sets what the engine needs before the application object exists: contexts shared
// between threads, and no sandbox (tests run as root on build machines).
void prepareEnvironment();
// Shows the view as an active top-level window, so that it can take the keyboard focus.
bool showActive(QWebEngineView &view);
// Loads the address and waits for the load to finish; false on failure or time-out.
bool load(QWebEngineView &view, const QUrl &url, int timeoutMs = 30000);
}

// main() for Qt Test cases that create web views.
#define VENDRASEL_WEBENGINE_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        WebEngineTest::prepareEnvironment(); \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
