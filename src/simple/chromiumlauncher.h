#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Finding and starting the outside browser (Chromium) with its DevTools endpoint on the
// loopback interface. The browser is started detached: it keeps running when the
// program's window closes or the program ends.

struct ChromiumOptions
{
    QString executable;
    // The browser's own profile folder (user data directory).
    QString profileFolder;
    // Further switches, e.g. for running headless in tests.
    QStringList extraArguments;
};

// $VENDRASEL_BROWSER when set, else the first of chromium, chromium-browser and
// google-chrome found on the PATH; empty when there is none.
QString FindBrowserExecutable();

// Switches for a browser that listens for DevTools on a free port of 127.0.0.1 and
// opens the addresses given.
QStringList ChromiumArguments(const ChromiumOptions &options, const QStringList &addresses);

// Where a running browser of that profile listens, read from its DevToolsActivePort file
// (port on the first line, browser path on the second).
struct DevToolsEndpoint
{
    quint16 port = 0;
    QString browserPath;

    QUrl webSocketUrl() const;
};
std::optional<DevToolsEndpoint> ReadDevToolsActivePort(const QString &profileFolder);
QString DevToolsActivePortPath(const QString &profileFolder);

// Starts the browser detached; false when it could not be started. `pid` receives the
// browser's process id.
bool StartChromium(const ChromiumOptions &options, const QStringList &addresses, qint64 *pid = nullptr);

// Extra switches for the program's own browser: $VENDRASEL_BROWSER_ARGS split at blanks.
QStringList BrowserArgumentsFromEnvironment();
