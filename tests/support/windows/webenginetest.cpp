#include "support/windows/webenginetest.h"

#include <QSignalSpy>
#include <QWebEngineView>

void WebEngineTest::prepareEnvironment()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool WebEngineTest::showActive(QWebEngineView &view)
{
    view.resize(800, 600);
    view.show();
    view.activateWindow();
    return QTest::qWaitForWindowActive(&view);
}

bool WebEngineTest::load(QWebEngineView &view, const QUrl &url, int timeoutMs)
{
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.load(url);
    if (!finished.wait(timeoutMs))
        return false;
    return finished.last().first().toBool();
}
