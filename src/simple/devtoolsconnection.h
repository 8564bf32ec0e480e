#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebSocket>

#include <functional>

// One WebSocket to a browser's DevTools endpoint. Commands go out with an id and their
// answer comes back to the callback; events of attached targets carry the session id of
// their flattened session. When the socket closes every waiting callback gets an error.
class DevToolsConnection : public QObject
{
    Q_OBJECT

public:
    // error is empty on success; result is the command's result object.
    using Callback = std::function<void(const QJsonObject &result, const QString &error)>;

    explicit DevToolsConnection(QObject *parent = nullptr);
    ~DevToolsConnection() override;

    void open(const QUrl &url);
    void close();
    bool isOpen() const;

    // Sends a command to the browser (empty session) or to an attached target's session.
    // Returns the command id, 0 when the socket is not open (the callback then gets an
    // error at once).
    int send(const QString &method, const QJsonObject &params = {}, const QString &sessionId = {},
             Callback callback = {});

signals:
    void opened();
    // The socket closed or could not connect; emitted once per open().
    void closed();
    void eventReceived(const QString &method, const QJsonObject &params, const QString &sessionId);

private:
    void handleMessage(const QString &text);
    void failPending(const QString &error);

    QWebSocket m_socket;
    int m_nextId = 1;
    QHash<int, Callback> m_pending;
    bool m_open = false;
    bool m_closed = true;
};
