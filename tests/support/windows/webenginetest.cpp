#include "support/windows/webenginetest.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

void WebEngineTest::prepareEnvironment(const QStringList &loopbackHosts)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (loopbackHosts.isEmpty())
        return;
    QStringList rules; // Chromium heeds only the last such switch: one for all hosts
    for (const QString &host : loopbackHosts)
        rules << QStringLiteral("MAP %1 127.0.0.1").arg(host);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --host-resolver-rules=\""
                                              + rules.join(QStringLiteral(", ")).toLatin1() + '"');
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

QVariant WebEngineTest::runInMainWorld(QWebEngineView &view, const QString &script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    view.page()->runJavaScript(script, QWebEngineScript::MainWorld, [result](const QVariant &v) { *result = v; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000))
        return QStringLiteral("no answer");
    return result->value();
}
