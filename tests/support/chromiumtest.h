#pragma once

#include "simple/chromiumlauncher.h"

#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class DevToolsBrowser;
class DevToolsPage;

// A Chromium of its own for one test: a fresh profile folder, quiet switches for a
// machine without network, headless or with windows on the display of an XDisplay.
// The browser is ended when the fixture goes, whoever started it.
class ChromiumFixture
{
public:
    enum class Mode { Headless, Windowed };

    // The profile folder defaults to one of the fixture's own.
    explicit ChromiumFixture(Mode mode = Mode::Headless, const QString &profileFolder = QString());
    ~ChromiumFixture();
    ChromiumFixture(const ChromiumFixture &) = delete;
    ChromiumFixture &operator=(const ChromiumFixture &) = delete;

    ChromiumOptions options() const;
    QString profileFolder() const { return m_profileFolder; }

    // A browser object of the fixture, connected (the browser started when needed).
    DevToolsBrowser &browser();
    bool start();

    // Process id of the running browser of the profile (from its singleton lock), or 0.
    qint64 browserProcessId() const;
    // Kills the browser as a crash would, and waits until it has gone.
    bool kill();
    // Ends the browser and waits until it has gone.
    void end();

    // Runs a script in the page's own world, where the page's scripts run.
    static QJsonValue runInPageWorld(DevToolsPage &page, const QString &script, int timeoutMs = 10000);

private:
    bool signalAndWait(int signal, int timeoutMs);

    Mode m_mode;
    QTemporaryDir m_dir;
    QString m_profileFolder;
    std::unique_ptr<DevToolsBrowser> m_browser;
};

// An X server (Xvfb) with a window manager (openbox), for tests where windows take the
// focus. DISPLAY names it while the object lives.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    // Empty when it runs; else what is missing.
    QString error() const { return m_error; }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QByteArray m_previousDisplay;
    QString m_error;
};
