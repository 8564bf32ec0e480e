#include "simple/devtoolsconnection.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

// QT_LOGGING_RULES="vendrasel.devtools.debug=true" shows the traffic.
Q_LOGGING_CATEGORY(lcDevTools, "vendrasel.devtools", QtWarningMsg)

DevToolsConnection::DevToolsConnection(QObject *parent) : QObject(parent)
{
    // DevTools messages of big pages exceed the default frame size limits.
    m_socket.setMaxAllowedIncomingMessageSize(256 * 1024 * 1024);
    m_socket.setMaxAllowedIncomingFrameSize(256 * 1024 * 1024);
    connect(&m_socket, &QWebSocket::connected, this, [this] {
        m_open = true;
        emit opened();
    });
    // A refused connect and a lost connection both end in the unconnected state.
    connect(&m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::UnconnectedState || m_closed)
            return;
        m_closed = true;
        m_open = false;
        // Listeners learn first, so that the failed answers find their pages closed.
        QPointer<DevToolsConnection> self(this);
        emit closed();
        if (self)
            failPending(QStringLiteral("connection closed"));
    });
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &DevToolsConnection::handleMessage);
}

DevToolsConnection::~DevToolsConnection()
{
    // Callbacks must not run while this object is half destroyed.
    m_pending.clear();
    m_socket.disconnect(this);
    m_socket.abort();
}

void DevToolsConnection::open(const QUrl &url)
{
    m_closed = false;
    m_socket.open(url);
}

void DevToolsConnection::close()
{
    m_socket.close();
}

bool DevToolsConnection::isOpen() const
{
    return m_open;
}

int DevToolsConnection::send(const QString &method, const QJsonObject &params, const QString &sessionId,
                             Callback callback)
{
    if (!m_open) {
        if (callback)
            callback({}, QStringLiteral("not connected"));
        return 0;
    }
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}};
    if (!params.isEmpty())
        message.insert(QStringLiteral("params"), params);
    if (!sessionId.isEmpty())
        message.insert(QStringLiteral("sessionId"), sessionId);
    if (callback)
        m_pending.insert(id, std::move(callback));
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    qCDebug(lcDevTools).noquote() << "->" << text.left(300);
    m_socket.sendTextMessage(text);
    return id;
}

void DevToolsConnection::handleMessage(const QString &text)
{
    qCDebug(lcDevTools).noquote() << "<-" << text.left(300);
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue id = message.value(QLatin1String("id"));
    if (!id.isUndefined()) {
        Callback callback = m_pending.take(id.toInt());
        if (!callback)
            return;
        const QJsonObject error = message.value(QLatin1String("error")).toObject();
        const QString errorText =
            message.contains(QLatin1String("error"))
                ? error.value(QLatin1String("message")).toString(QStringLiteral("error"))
                : QString();
        callback(message.value(QLatin1String("result")).toObject(), errorText);
        return;
    }
    emit eventReceived(message.value(QLatin1String("method")).toString(),
                       message.value(QLatin1String("params")).toObject(),
                       message.value(QLatin1String("sessionId")).toString());
}

void DevToolsConnection::failPending(const QString &error)
{
    const QHash<int, Callback> pending = std::exchange(m_pending, {});
    for (const Callback &callback : pending)
        callback({}, error);
}
