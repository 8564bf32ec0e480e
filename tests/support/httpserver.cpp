#include "httpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

constexpr qsizetype MaxRequestBytes = 8 * 1024 * 1024;

QByteArray contentTypeFor(const QString &path)
{
    static const QHash<QString, QByteArray> types{
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"}, {"css", "text/css; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"}, {"json", "application/json"},
        {"xml", "text/xml; charset=utf-8"}, {"svg", "image/svg+xml"},
        {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
        {"gif", "image/gif"}, {"bmp", "image/bmp"}, {"ico", "image/x-icon"},
    };
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    default: return "Error";
    }
}

void writeResponse(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                   bool withBody, const QByteArray &location = {})
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\n";
    if (!location.isEmpty())
        head += "Location: " + location + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (withBody)
        socket->write(body);
    socket->disconnectFromHost();
}

// Parses a complete request from the buffer; false while more bytes are needed.
// `bad` is set when the request cannot be understood.
bool parseRequest(const QByteArray &buffer, HttpServer::Request &request, bool &bad)
{
    bad = false;
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        bad = true;
        return true;
    }
    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(target.left(question < 0 ? target.size() : question));
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    bool ok = true;
    const qsizetype length = request.headers.value("content-length", "0").toLongLong(&ok);
    if (!ok || length < 0) {
        bad = true;
        return true;
    }
    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() - bodyStart < length)
        return false;
    request.body = buffer.mid(bodyStart, length);
    return true;
}

} // namespace

HttpServer::HttpServer(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::accept);
}

QString HttpServer::defaultFolder()
{
    return QStringLiteral(VENDRASEL_FIXTURES "/pages");
}

bool HttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl HttpServer::url(const QString &path, Host host) const
{
    const QString hostName = host == Host::Ip ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
    const QString slash = path.startsWith(u'/') ? QString() : QStringLiteral("/");
    return QUrl(QStringLiteral("http://%1:%2%3%4").arg(hostName).arg(port()).arg(slash, path));
}

void HttpServer::addRoute(const QString &path, const QByteArray &content, const QByteArray &contentType)
{
    m_routes.insert(path.startsWith(u'/') ? path : u'/' + path, {content, contentType});
}

QList<HttpServer::Request> HttpServer::posts() const
{
    QList<Request> found;
    for (const Request &r : m_requests) {
        if (r.method == "POST")
            found.append(r);
    }
    return found;
}

QList<std::pair<QString, QString>> HttpServer::formFields(const QByteArray &body)
{
    QByteArray plus = body;
    plus.replace('+', ' ');
    QList<std::pair<QString, QString>> fields;
    for (const QByteArray &pair : plus.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return fields;
}

void HttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    Request request;
    bool bad = false;
    if (buffer.size() > MaxRequestBytes) {
        bad = true;
    } else if (!parseRequest(buffer, request, bad)) {
        return;
    }
    socket->disconnect(this); // one request per connection
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    m_buffers.remove(socket);
    if (bad) {
        writeResponse(socket, 400, "text/plain", "bad request", true);
        return;
    }
    m_requests.append(request);
    respond(socket, request);
    emit requestServed(request);
}

void HttpServer::respond(QTcpSocket *socket, const Request &request)
{
    if (m_held.contains(request.path))
        return; // the socket stays open, answered by nobody
    const bool withBody = request.method != "HEAD";
    if (const auto moved = m_redirects.constFind(request.path); moved != m_redirects.constEnd()) {
        writeResponse(socket, 302, "text/plain", "moved", withBody, moved->toUtf8());
        return;
    }
    if (const auto route = m_routes.constFind(request.path); route != m_routes.constEnd()) {
        writeResponse(socket, 200, route->contentType, route->content, withBody);
        return;
    }
    QByteArray content;
    QByteArray contentType;
    if (findFile(request.path, content, contentType)) {
        writeResponse(socket, 200, contentType, content, withBody);
        return;
    }
    if (request.method == "POST") {
        // A form may post to an address that has no page; the post is recorded all the same.
        writeResponse(socket, 200, "text/html; charset=utf-8",
                      "<!DOCTYPE html><html><head><title>posted</title></head><body>posted</body></html>", withBody);
        return;
    }
    writeResponse(socket, 404, "text/plain", "not found", withBody);
}

bool HttpServer::findFile(const QString &path, QByteArray &content, QByteArray &contentType) const
{
    // Only files inside the folder: no step may climb above its root.
    const QString relative = QDir::cleanPath(path);
    if (!relative.startsWith(u'/') || relative.split(u'/').contains(QStringLiteral("..")))
        return false;
    QString full = m_folder + relative;
    if (QFileInfo(full).isDir())
        full += QStringLiteral("/index.html");
    QFile file(full);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    contentType = contentTypeFor(full);
    return true;
}
