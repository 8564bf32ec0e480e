#include "support/httpserver.h"

#include <QTcpSocket>
#include <QTest>

namespace {
struct Reply
{
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// Sends raw bytes and reads the whole answer; the server closes every connection.
// The server lives in this thread, so the wait keeps events running.
Reply exchange(quint16 port, const QByteArray &raw)
{
    QTcpSocket socket;
    QByteArray all;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { all += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(raw);
    // A connection left open shows in the checks of the reply.
    (void)QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000);
    all += socket.readAll();
    Reply reply;
    const qsizetype headEnd = all.indexOf("\r\n\r\n");
    reply.headers = all.left(headEnd);
    reply.body = all.mid(headEnd + 4);
    reply.status = all.mid(9, 3).toInt();
    return reply;
}

QByteArray get(const QByteArray &path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}
}

class TestHttpServer : public QObject
{
    Q_OBJECT

    HttpServer *server = nullptr;

private slots:
    void init()
    {
        server = new HttpServer(HttpServer::defaultFolder(), this);
        QVERIFY(server->listen());
    }

    void cleanup()
    {
        delete server;
        server = nullptr;
    }

    void answersGet_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bodyPart");
        QTest::addColumn<QByteArray>("contentType");

        QTest::newRow("fixture file") << QByteArray("/login.html") << 200 << QByteArray("<title>Login fixture</title>")
                                      << QByteArray("text/html; charset=utf-8");
        QTest::newRow("query is not part of the path") << QByteArray("/login.html?a=1") << 200
                                                       << QByteArray("Login fixture") << QByteArray("text/html; charset=utf-8");
        QTest::newRow("route") << QByteArray("/data.txt") << 200 << QByteArray("route body") << QByteArray("text/plain");
        QTest::newRow("route before file") << QByteArray("/login.html") << 200 << QByteArray("shadowed")
                                           << QByteArray("text/html; charset=utf-8");
        QTest::newRow("missing") << QByteArray("/nothing.html") << 404 << QByteArray() << QByteArray("text/plain");
        QTest::newRow("no climbing out") << QByteArray("/../pages/login.html") << 404 << QByteArray() << QByteArray("text/plain");
        QTest::newRow("no climbing out, encoded") << QByteArray("/%2e%2e/pages/login.html") << 404 << QByteArray()
                                                  << QByteArray("text/plain");
    }

    void answersGet()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, bodyPart);
        QFETCH(QByteArray, contentType);
        server->addRoute("/data.txt", "route body", "text/plain");
        if (QTest::currentDataTag() == QByteArray("route before file"))
            server->addRoute("/login.html", "shadowed");

        const Reply reply = exchange(server->port(), get(path));
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.body.contains(bodyPart), reply.body.constData());
        QVERIFY(reply.headers.contains("Content-Type: " + contentType + "\r\n"));
        QVERIFY(reply.headers.contains("Content-Length: " + QByteArray::number(reply.body.size())));
        QVERIFY(reply.headers.contains("Connection: close"));
    }

    void recordsPostedForm()
    {
        const QByteArray body = "userid=taro+yamada&password=p%26ss%3D1";
        // The body arrives in two pieces, as it may over a real connection.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /submit?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(10));
        QVERIFY(socket.waitForBytesWritten(5000));
        QTRY_COMPARE(server->requests().size(), 0);
        socket.write(body.mid(10));
        QTRY_COMPARE(server->posts().size(), 1);

        const HttpServer::Request post = server->posts().first();
        QCOMPARE(post.path, QStringLiteral("/submit"));
        QCOMPARE(post.query, QByteArray("x=1"));
        QCOMPARE(post.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(post.body, body);
        const QList<std::pair<QString, QString>> expected{{"userid", "taro yamada"}, {"password", "p&ss=1"}};
        QCOMPARE(HttpServer::formFields(post.body), expected);
    }

    void buildsTwoOrigins()
    {
        const QString port = QString::number(server->port());
        QCOMPARE(server->url("/a.html").toString(), "http://127.0.0.1:" + port + "/a.html");
        QCOMPARE(server->url("a.html", HttpServer::Host::Localhost).toString(), "http://localhost:" + port + "/a.html");
    }
};

QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
