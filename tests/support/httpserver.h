#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for page tests. It serves the files of a folder
// and in-memory routes, answers every request with Content-Length and Connection: close,
// and records every request so that tests can see what a form posted.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Host { Ip, Localhost }; // 127.0.0.1 and localhost are two origins

    struct Request
    {
        QByteArray method;
        QString path;        // decoded, without the query
        QByteArray query;    // as sent, without "?"
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    // Serves files under `folder`; the default is the page fixtures folder.
    explicit HttpServer(const QString &folder = defaultFolder(), QObject *parent = nullptr);

    static QString defaultFolder(); // VENDRASEL_FIXTURES "/pages"

    // Listens on a free port of 127.0.0.1.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:port" or "http://localhost:port" followed by path ("/" is added in front when missing).
    QUrl url(const QString &path, Host host = Host::Ip) const;

    // A route takes precedence over a file of the same path.
    void addRoute(const QString &path, const QByteArray &content,
                  const QByteArray &contentType = "text/html; charset=utf-8");

    // Answers requests for the path with "302 Found" and the location.
    void addRedirect(const QString &path, const QString &location) { m_redirects.insert(path, location); }

    // Requests for the path are recorded and reported but never answered, so that a page
    // keeps loading until the server goes (a test acts while something waits for it).
    void holdPath(const QString &path) { m_held.insert(path); }
    // Later requests for the path are answered again; held ones stay unanswered.
    void stopHolding(const QString &path) { m_held.remove(path); }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> posts() const;
    // Name-value pairs of an application/x-www-form-urlencoded body.
    static QList<std::pair<QString, QString>> formFields(const QByteArray &body);

signals:
    void requestServed(const HttpServer::Request &request);

private:
    struct Route
    {
        QByteArray content;
        QByteArray contentType;
    };

    void accept();
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    bool findFile(const QString &path, QByteArray &content, QByteArray &contentType) const;

    QTcpServer m_server;
    QString m_folder;
    QHash<QString, Route> m_routes;
    QSet<QString> m_held;
    QHash<QString, QString> m_redirects;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
