#include "support/windows/mainwindowfixture.h"

#include "app/inifile.h"
#include "app/modDecrear.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace {

// As QTRY_ waits: QTest::qWaitFor sleeps between rounds of events, which holds up the
// engine loading the start page.
bool keepHandlingEventsUntil(const std::function<bool()> &done, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

const QString MainWindowFixture::UserId = QStringLiteral("tester");

MainWindowFixture::~MainWindowFixture()
{
    // The window first: it still talks to the dialogs, the server and the site book.
    delete m_window.data();
    m_scopedUi.reset();
    m_server.reset();
    m_book.reset();
}

bool MainWindowFixture::createUser()
{
    m_book = std::make_unique<TempSiteBook>(UserId);
    if (!m_book->isValid())
        return false;
    Session::current().userId = UserId;
    Session::current().settingsPath = UserPaths::settings(UserId);
    return true;
}

QStringList MainWindowFixture::allAreas()
{
    return {QStringLiteral("LeftArea"), QStringLiteral("BottomArea"), QStringLiteral("RightArea"),
            QStringLiteral("CenterAreaTab")};
}

void MainWindowFixture::showAreasAtStart(const QStringList &areas)
{
    for (const QString &area : areas)
        WriteIniValue(QStringLiteral("FormSize"), area, QStringLiteral("1"), settingsPath());
    // The left pane shows the site tree, as for a new user.
    WriteIniValue(QStringLiteral("LeftArea"), QStringLiteral("Stste"), QStringLiteral("2"), settingsPath());
}

bool MainWindowFixture::startServer()
{
    m_server = std::make_unique<HttpServer>();
    return m_server->listen();
}

void MainWindowFixture::installUi(ScriptedUi &ui)
{
    ui.calls.clear();
    ui.messageAnswers.clear();
    ui.inputAnswers.clear();
    ui.fileAnswers.clear();
    ui.beeps = 0;
    m_scopedUi = std::make_unique<ScopedUi>(ui);
}

frmMain *MainWindowFixture::createWindow()
{
    delete m_window.data();
    m_window = new frmMain(m_book->key());
    return m_window;
}

bool MainWindowFixture::openWindow(Activation activation)
{
    createWindow()->show();
    if (activation == Activation::Active) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            return false;
    }
    return waitForFirstWindow();
}

bool MainWindowFixture::waitForFirstWindow()
{
    return QTest::qWaitForWindowExposed(m_window) && keepHandlingEventsUntil([this] {
        return m_window->browserWindows().windowSet().rows().size() == 1
            && m_window->windowTitle().startsWith(QStringLiteral("VendraSel - "));
    });
}

QString MainWindowFixture::settingsPath() const
{
    return Session::current().settingsPath;
}

QString MainWindowFixture::page(const QString &path, HttpServer::Host host) const
{
    return m_server->url(path, host).toString();
}
