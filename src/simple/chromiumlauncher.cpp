#include "simple/chromiumlauncher.h"

#include "app/modDecrear.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

QString FindBrowserExecutable()
{
    const QString named = qEnvironmentVariable("VENDRASEL_BROWSER").trimmed();
    if (!named.isEmpty())
        return named;
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QStringList ChromiumArguments(const ChromiumOptions &options, const QStringList &addresses)
{
    QStringList arguments{
        QStringLiteral("--user-data-dir=") + QDir(options.profileFolder).absolutePath(),
        QStringLiteral("--remote-debugging-address=127.0.0.1"),
        QStringLiteral("--remote-debugging-port=0"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
    };
    // Chromium refuses to start as root with its sandbox.
    if (::geteuid() == 0)
        arguments << QStringLiteral("--no-sandbox");
    arguments << options.extraArguments;
    arguments << addresses;
    return arguments;
}

QUrl DevToolsEndpoint::webSocketUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(browserPath);
    return url;
}

QString DevToolsActivePortPath(const QString &profileFolder)
{
    return QDir(profileFolder).filePath(QStringLiteral("DevToolsActivePort"));
}

std::optional<DevToolsEndpoint> ReadDevToolsActivePort(const QString &profileFolder)
{
    QFile file(DevToolsActivePortPath(profileFolder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 2)
        return std::nullopt;
    bool ok = false;
    const uint port = lines[0].trimmed().toUInt(&ok);
    const QString path = QString::fromUtf8(lines[1].trimmed());
    if (!ok || port == 0 || port > 65535 || !path.startsWith(QLatin1String("/devtools/browser/")))
        return std::nullopt;
    return DevToolsEndpoint{static_cast<quint16>(port), path};
}

bool StartChromium(const ChromiumOptions &options, const QStringList &addresses, qint64 *pid)
{
    if (options.executable.isEmpty())
        return false;
    MakePrivateFolder(options.profileFolder);
    // A file left by an earlier run would name a port nobody listens on any more.
    QFile::remove(DevToolsActivePortPath(options.profileFolder));
    QProcess process;
    process.setProgram(options.executable);
    process.setArguments(ChromiumArguments(options, addresses));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

QStringList BrowserArgumentsFromEnvironment()
{
    return qEnvironmentVariable("VENDRASEL_BROWSER_ARGS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
