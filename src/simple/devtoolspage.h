#pragma once

#include "page/browserpage.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class DevToolsConnection;

// The page interface on one page target of an outside Chromium, driven through a
// flattened DevTools session. Our scripts run in an isolated world of the top document,
// created again for every new document and known by the execution-context events, so
// that the page's own scripts can neither see them nor answer for them.
class DevToolsPage : public BrowserPage
{
    Q_OBJECT

public:
    // Name of our isolated world and of the binding our world scripts report through.
    static constexpr char WorldName[] = "vendrasel";
    static constexpr char BindingName[] = "vendraselReport";

    DevToolsPage(DevToolsConnection &connection, const QString &targetId, QObject *parent = nullptr);

    QString targetId() const { return m_targetId; }
    QString sessionId() const { return m_sessionId; }
    bool isClosed() const { return m_closed; }

    void navigate(const QString &address) override;
    QString url() const override { return m_url; }
    QString title() const override { return m_title; }
    void runScriptAsync(const QString &script, ScriptCallback callback) override;
    // Brings the page's tab and window to the front.
    void focus() override;
    // Inserts the text into the page's focused element (no OS focus needed); the text is
    // also left on the clipboard, as the keyboard paste would leave it.
    void paste(const QString &text) override;
    void pasteAndTab(const QString &text) override;

    // Runs the script in our world of every new document, and at once in the current one.
    // The script may call the binding vendraselReport(text), which arrives as worldMessage.
    void addWorldScript(const QString &source);

    // Closes the page's tab.
    void close();

    // Called by the browser object.
    void attach(const QString &sessionId);
    void detach();
    void updateTargetInfo(const QJsonObject &targetInfo);
    void handleEvent(const QString &method, const QJsonObject &params);
    void markClosed();

signals:
    void worldMessage(const QString &payload);

private:
    using ReplyHandler = std::function<void(const QJsonObject &result, const QString &error)>;

    void send(const QString &method, const QJsonObject &params = {}, ReplyHandler handler = {});
    void sendNow(const QString &method, const QJsonObject &params = {}, ReplyHandler handler = {});
    bool sendAndWait(const QString &method, const QJsonObject &params, int timeoutMs);
    void setUpSession();
    void withWorld(std::function<void(int contextId)> run);
    void createWorld();
    void runWorldScripts(int contextId);
    void finishLoad();
    void sendTab();
    void onFrameNavigated(const QJsonObject &frame);
    void onContextCreated(const QJsonObject &context);
    void onContextDestroyed(int contextId);

    DevToolsConnection &m_connection;
    QString m_targetId;
    QString m_sessionId;
    bool m_ready = false;
    bool m_closed = false;
    struct Command
    {
        QString method;
        QJsonObject params;
        ReplyHandler handler;
    };
    QList<Command> m_queued; // commands waiting for the session to be set up

    QString m_url;
    QString m_title;
    QString m_mainFrameId;
    bool m_errorPage = false;

    QHash<QString, int> m_worlds; // frame id -> our world's context id
    QList<std::function<void(int)>> m_waitingForWorld;
    bool m_creatingWorld = false;
    QStringList m_worldScripts;
};
