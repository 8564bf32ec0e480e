#include "support/chromiumtest.h"

#include "simple/devtoolsbrowser.h"
#include "simple/devtoolsconnection.h"
#include "simple/devtoolspage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>

ChromiumFixture::ChromiumFixture(Mode mode, const QString &profileFolder)
    : m_mode(mode), m_profileFolder(profileFolder.isEmpty() ? m_dir.path() + QStringLiteral("/profile") : profileFolder)
{
}

ChromiumFixture::~ChromiumFixture()
{
    m_browser.reset();
    end();
}

ChromiumOptions ChromiumFixture::options() const
{
    ChromiumOptions options;
    options.executable = FindBrowserExecutable();
    options.profileFolder = profileFolder();
    // Without network the background services would only flood refused connections.
    options.extraArguments = {QStringLiteral("--disable-gpu"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--disable-quic"),
                              QStringLiteral("--disable-dev-shm-usage"),
                              QStringLiteral("--password-store=basic"),
                              QStringLiteral("--use-mock-keychain")};
    if (m_mode == Mode::Headless)
        options.extraArguments << QStringLiteral("--headless");
    return options;
}

DevToolsBrowser &ChromiumFixture::browser()
{
    if (!m_browser)
        m_browser = std::make_unique<DevToolsBrowser>(options());
    return *m_browser;
}

bool ChromiumFixture::start()
{
    return browser().startAndWait();
}

qint64 ChromiumFixture::browserProcessId() const
{
    // Chromium's singleton lock is a link to "host-pid".
    const QString target = QFileInfo(QDir(profileFolder()).filePath(QStringLiteral("SingletonLock"))).symLinkTarget();
    const QString name = QFileInfo(target).fileName();
    return name.section(QLatin1Char('-'), -1).toLongLong();
}

bool ChromiumFixture::signalAndWait(int signal, int timeoutMs)
{
    const qint64 pid = browserProcessId();
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), signal) != 0)
        return false;
    return QTest::qWaitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, timeoutMs);
}

bool ChromiumFixture::kill()
{
    return signalAndWait(SIGKILL, 10000);
}

void ChromiumFixture::end()
{
    if (!signalAndWait(SIGTERM, 10000))
        signalAndWait(SIGKILL, 10000);
}

QJsonValue ChromiumFixture::runInPageWorld(DevToolsPage &page, const QString &script, int timeoutMs)
{
    auto answer = std::make_shared<std::optional<QJsonValue>>();
    auto *browser = qobject_cast<DevToolsBrowser *>(page.parent());
    if (!browser || page.sessionId().isEmpty())
        return QStringLiteral("no session");
    browser->connection().send(QStringLiteral("Runtime.evaluate"),
                               {{QStringLiteral("expression"), script}, {QStringLiteral("returnByValue"), true}},
                               page.sessionId(), [answer](const QJsonObject &result, const QString &error) {
                                   *answer = error.isEmpty() ? result[QLatin1String("result")][QLatin1String("value")]
                                                             : QJsonValue(error);
                               });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, timeoutMs))
        return QStringLiteral("no answer");
    return answer->value();
}

XDisplay::XDisplay() : m_previousDisplay(qgetenv("DISPLAY"))
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        m_error = QStringLiteral("Xvfb and openbox are needed (scripts/setup.sh installs them)");
        return;
    }
    int number = 90 + static_cast<int>(QCoreApplication::applicationPid() % 400);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
           || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString display = QStringLiteral(":%1").arg(number);
    m_server.start(xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    qputenv("DISPLAY", display.toLatin1());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(openbox, {});
    if (!m_windowManager.waitForStarted(10000))
        m_error = QStringLiteral("openbox did not start");
    QTest::qWait(500); // the window manager takes over the screen
}

XDisplay::~XDisplay()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
    if (m_previousDisplay.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", m_previousDisplay);
}
