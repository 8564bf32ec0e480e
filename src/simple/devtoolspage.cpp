#include "simple/devtoolspage.h"

#include "app/uiservices.h"
#include "simple/devtoolsconnection.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
constexpr int InputTimeoutMs = 5000;

QJsonObject tabKeyEvent(const char *type)
{
    return {{QStringLiteral("type"), QLatin1String(type)},
            {QStringLiteral("key"), QStringLiteral("Tab")},
            {QStringLiteral("code"), QStringLiteral("Tab")},
            {QStringLiteral("windowsVirtualKeyCode"), 9},
            {QStringLiteral("nativeVirtualKeyCode"), 9}};
}
}

DevToolsPage::DevToolsPage(DevToolsConnection &connection, const QString &targetId, QObject *parent)
    : BrowserPage(parent), m_connection(connection), m_targetId(targetId)
{
}

void DevToolsPage::send(const QString &method, const QJsonObject &params, ReplyHandler handler)
{
    if (m_closed) {
        if (handler)
            handler({}, QStringLiteral("closed"));
        return;
    }
    // Until the session is set up a load could finish unseen: commands wait for it.
    if (!m_ready) {
        m_queued.append({method, params, std::move(handler)});
        return;
    }
    m_connection.send(method, params, m_sessionId, std::move(handler));
}

void DevToolsPage::sendNow(const QString &method, const QJsonObject &params, ReplyHandler handler)
{
    m_connection.send(method, params, m_sessionId, std::move(handler));
}

bool DevToolsPage::sendAndWait(const QString &method, const QJsonObject &params, int timeoutMs)
{
    struct Wait
    {
        bool done = false;
        bool ok = false;
        QPointer<QEventLoop> loop;
    };
    auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    wait->loop = &loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &BrowserPage::closed, &loop, &QEventLoop::quit);
    send(method, params, [wait](const QJsonObject &, const QString &error) {
        wait->done = true;
        wait->ok = error.isEmpty();
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return wait->ok;
}

void DevToolsPage::attach(const QString &sessionId)
{
    m_sessionId = sessionId;
    m_ready = false;
    m_worlds.clear();
    setUpSession();
}

void DevToolsPage::detach()
{
    m_sessionId.clear();
    m_ready = false;
    m_creatingWorld = false;
    m_worlds.clear();
}

void DevToolsPage::setUpSession()
{
    QPointer<DevToolsPage> self(this);
    // Exposed only in contexts of our world's name: page scripts cannot report to us.
    sendNow(QStringLiteral("Runtime.addBinding"),
         {{QStringLiteral("name"), QLatin1String(BindingName)},
          {QStringLiteral("executionContextName"), QLatin1String(WorldName)}});
    sendNow(QStringLiteral("Page.enable"));
    // Every new document gets our world, even without scripts to run in it.
    sendNow(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
         {{QStringLiteral("source"), m_worldScripts.join(QLatin1Char('\n'))},
          {QStringLiteral("worldName"), QLatin1String(WorldName)}});
    sendNow(QStringLiteral("Page.getFrameTree"), {}, [self](const QJsonObject &result, const QString &) {
        if (!self)
            return;
        const QJsonObject frame = result.value(QLatin1String("frameTree")).toObject().value(QLatin1String("frame")).toObject();
        if (!frame.isEmpty())
            self->onFrameNavigated(frame);
    });
    sendNow(QStringLiteral("Runtime.enable"), {}, [self](const QJsonObject &, const QString &) {
        if (!self || self->m_closed)
            return;
        self->m_ready = true;
        for (const auto &command : std::exchange(self->m_queued, {}))
            self->sendNow(command.method, command.params, command.handler);
        if (!self)
            return;
        if (const int context = self->m_worlds.value(self->m_mainFrameId))
            self->runWorldScripts(context); // a world left by an earlier session
        for (const auto &run : std::exchange(self->m_waitingForWorld, {}))
            self->withWorld(run);
        if (!self->m_worlds.contains(self->m_mainFrameId))
            self->withWorld([](int) {});
    });
}

void DevToolsPage::withWorld(std::function<void(int contextId)> run)
{
    if (m_closed) {
        run(0);
        return;
    }
    if (m_ready) {
        if (const int context = m_worlds.value(m_mainFrameId)) {
            run(context);
            return;
        }
    }
    m_waitingForWorld.append(std::move(run));
    if (m_ready)
        createWorld();
}

void DevToolsPage::createWorld()
{
    if (m_creatingWorld || m_mainFrameId.isEmpty())
        return;
    m_creatingWorld = true;
    QPointer<DevToolsPage> self(this);
    const QString frameId = m_mainFrameId;
    send(QStringLiteral("Page.createIsolatedWorld"),
         {{QStringLiteral("frameId"), frameId}, {QStringLiteral("worldName"), QLatin1String(WorldName)}},
         [self, frameId](const QJsonObject &result, const QString &) {
             if (!self)
                 return;
             self->m_creatingWorld = false;
             const int context = result.value(QLatin1String("executionContextId")).toInt();
             if (context) {
                 self->m_worlds.insert(frameId, context);
                 self->runWorldScripts(context);
             }
             for (const auto &run : std::exchange(self->m_waitingForWorld, {}))
                 run(context);
         });
}

void DevToolsPage::runWorldScripts(int contextId)
{
    for (const QString &source : std::as_const(m_worldScripts))
        send(QStringLiteral("Runtime.evaluate"),
             {{QStringLiteral("expression"), source}, {QStringLiteral("contextId"), contextId}});
}

void DevToolsPage::addWorldScript(const QString &source)
{
    m_worldScripts.append(source);
    // Before the session exists its set-up registers and runs every script.
    if (m_sessionId.isEmpty() || m_closed)
        return;
    m_connection.send(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
                      {{QStringLiteral("source"), source}, {QStringLiteral("worldName"), QLatin1String(WorldName)}},
                      m_sessionId);
    if (!m_ready)
        return; // the set-up runs it in the current document's world
    QPointer<DevToolsPage> self(this);
    withWorld([self, source](int context) {
        if (self && context)
            self->send(QStringLiteral("Runtime.evaluate"),
                       {{QStringLiteral("expression"), source}, {QStringLiteral("contextId"), context}});
    });
}

void DevToolsPage::runScriptAsync(const QString &script, ScriptCallback callback)
{
    if (m_closed) {
        callback(QJsonValue(QJsonValue::Undefined));
        return;
    }
    QPointer<DevToolsPage> self(this);
    withWorld([self, script, callback](int context) {
        if (!self || self->m_closed) {
            callback(QJsonValue(QJsonValue::Undefined));
            return;
        }
        if (!context) {
            callback(QJsonValue(QJsonValue::Null));
            return;
        }
        self->send(QStringLiteral("Runtime.evaluate"),
                   {{QStringLiteral("expression"), script},
                    {QStringLiteral("contextId"), context},
                    {QStringLiteral("returnByValue"), true}},
                   [self, callback](const QJsonObject &result, const QString &error) {
                       if (!self || self->m_closed) {
                           callback(QJsonValue(QJsonValue::Undefined));
                           return;
                       }
                       const QJsonObject value = result.value(QLatin1String("result")).toObject();
                       if (!error.isEmpty() || result.contains(QLatin1String("exceptionDetails"))
                           || !value.contains(QLatin1String("value"))) {
                           callback(QJsonValue(QJsonValue::Null));
                           return;
                       }
                       callback(value.value(QLatin1String("value")));
                   });
    });
}

void DevToolsPage::navigate(const QString &address)
{
    send(QStringLiteral("Page.navigate"),
         {{QStringLiteral("url"), QUrl::fromUserInput(address).toString(QUrl::FullyEncoded)}});
}

void DevToolsPage::focus()
{
    send(QStringLiteral("Page.bringToFront"));
}

void DevToolsPage::paste(const QString &text)
{
    ui().clearClipboard();
    ui().setClipboardText(text);
    focus();
    sendAndWait(QStringLiteral("Input.insertText"), {{QStringLiteral("text"), text}}, InputTimeoutMs);
}

void DevToolsPage::pasteAndTab(const QString &text)
{
    QPointer<DevToolsPage> self(this);
    paste(text);
    if (self)
        sendTab();
}

void DevToolsPage::sendTab()
{
    send(QStringLiteral("Input.dispatchKeyEvent"), tabKeyEvent("keyDown"));
    sendAndWait(QStringLiteral("Input.dispatchKeyEvent"), tabKeyEvent("keyUp"), InputTimeoutMs);
}

void DevToolsPage::close()
{
    if (!m_closed)
        m_connection.send(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), m_targetId}});
}

void DevToolsPage::updateTargetInfo(const QJsonObject &targetInfo)
{
    const QString url = targetInfo.value(QLatin1String("url")).toString();
    if (!url.isEmpty() && !m_errorPage)
        m_url = url;
    m_title = targetInfo.value(QLatin1String("title")).toString();
}

void DevToolsPage::markClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    m_url.clear();
    m_title.clear();
    for (const auto &command : std::exchange(m_queued, {}))
        if (command.handler)
            command.handler({}, QStringLiteral("closed"));
    for (const auto &run : std::exchange(m_waitingForWorld, {}))
        run(0);
    emit closed();
}

void DevToolsPage::handleEvent(const QString &method, const QJsonObject &params)
{
    if (method == QLatin1String("Runtime.executionContextCreated")) {
        onContextCreated(params.value(QLatin1String("context")).toObject());
    } else if (method == QLatin1String("Runtime.executionContextDestroyed")) {
        onContextDestroyed(params.value(QLatin1String("executionContextId")).toInt());
    } else if (method == QLatin1String("Runtime.executionContextsCleared")) {
        m_worlds.clear();
    } else if (method == QLatin1String("Runtime.bindingCalled")) {
        const int context = params.value(QLatin1String("executionContextId")).toInt();
        if (params.value(QLatin1String("name")).toString() == QLatin1String(BindingName)
            && std::find(m_worlds.cbegin(), m_worlds.cend(), context) != m_worlds.cend())
            emit worldMessage(params.value(QLatin1String("payload")).toString());
    } else if (method == QLatin1String("Page.frameNavigated")) {
        onFrameNavigated(params.value(QLatin1String("frame")).toObject());
    } else if (method == QLatin1String("Page.navigatedWithinDocument")) {
        if (params.value(QLatin1String("frameId")).toString() == m_mainFrameId)
            m_url = params.value(QLatin1String("url")).toString();
    } else if (method == QLatin1String("Page.loadEventFired")) {
        finishLoad();
    }
}

void DevToolsPage::onFrameNavigated(const QJsonObject &frame)
{
    if (frame.contains(QLatin1String("parentId")))
        return;
    m_mainFrameId = frame.value(QLatin1String("id")).toString();
    const QString unreachable = frame.value(QLatin1String("unreachableUrl")).toString();
    m_errorPage = !unreachable.isEmpty();
    m_url = m_errorPage ? unreachable
                        : frame.value(QLatin1String("url")).toString()
                              + frame.value(QLatin1String("urlFragment")).toString();
}

void DevToolsPage::onContextCreated(const QJsonObject &context)
{
    if (context.value(QLatin1String("name")).toString() != QLatin1String(WorldName))
        return;
    const QString frameId =
        context.value(QLatin1String("auxData")).toObject().value(QLatin1String("frameId")).toString();
    m_worlds.insert(frameId, context.value(QLatin1String("id")).toInt());
    if (m_ready && frameId == m_mainFrameId && !m_creatingWorld)
        for (const auto &run : std::exchange(m_waitingForWorld, {}))
            withWorld(run);
}

void DevToolsPage::onContextDestroyed(int contextId)
{
    for (auto it = m_worlds.begin(); it != m_worlds.end();) {
        if (it.value() == contextId)
            it = m_worlds.erase(it);
        else
            ++it;
    }
}

void DevToolsPage::finishLoad()
{
    const bool ok = !m_errorPage;
    QPointer<DevToolsPage> self(this);
    // The title is read from the document so that it is current when the load is reported.
    runScriptAsync(QStringLiteral("document.title"), [self, ok](const QJsonValue &title) {
        if (!self || self->m_closed)
            return;
        if (!title.toString().isEmpty())
            self->m_title = title.toString();
        else if (self->m_title.isEmpty())
            self->m_title = self->m_url;
        emit self->loadFinished(ok);
    });
}
