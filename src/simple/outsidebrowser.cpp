#include "simple/outsidebrowser.h"

#include "app/modDecrear.h"
#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"
#include "simple/servedbrowsertracker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
constexpr int ReportWaitTickMs = 100;
}

QString OutsideBrowserAddress(const QString &address, const QString &folder)
{
    if (!address.startsWith(QLatin1String("qrc:")))
        return address;
    QFile resource(QLatin1Char(':') + QUrl(address).path());
    if (!resource.open(QIODevice::ReadOnly))
        return address;
    MakePrivateFolder(folder);
    const QString path = QDir(folder).filePath(QFileInfo(resource.fileName()).fileName());
    WriteWholeFile(path, resource.readAll());
    return QUrl::fromLocalFile(path).toString();
}

ChromiumOptions AccountBrowserOptions(const QString &userFolder)
{
    ChromiumOptions options;
    options.executable = FindBrowserExecutable();
    options.profileFolder = QDir(userFolder).filePath(QStringLiteral("browser"));
    options.extraArguments = BrowserArgumentsFromEnvironment();
    return options;
}

QString OutsideBrowserText::startFailed()
{
    return QStringLiteral("ブラウザ（Chromium）を起動できませんでした。\n"
                          "Chromiumをインストールするか、環境変数 VENDRASEL_BROWSER でブラウザを指定してください。");
}

QString OutsideBrowserText::connectionLost()
{
    return QStringLiteral("ブラウザ（Chromium）が終了しました。");
}

OutsideBrowser::OutsideBrowser(const ChromiumOptions &options, const QString &homePage, QObject *parent)
    : QObject(parent),
      m_browser(new DevToolsBrowser(options, this)),
      m_tracker(new ServedBrowserTracker(*m_browser, this)),
      m_homePage(homePage)
{
    connect(m_browser, &DevToolsBrowser::connected, this, &OutsideBrowser::onConnected);
    connect(m_browser, &DevToolsBrowser::startFailed, this, [this] {
        m_loading = false;
        emit failed(OutsideBrowserText::startFailed());
    });
    connect(m_browser, &DevToolsBrowser::disconnected, this, [this](bool pagesWereOpen) {
        if (pagesWereOpen)
            emit failed(OutsideBrowserText::connectionLost());
    });
    connect(&m_reportWait, &QTimer::timeout, this, &OutsideBrowser::checkForHtmlPage);
}

OutsideBrowser::~OutsideBrowser() = default;

void OutsideBrowser::start()
{
    m_loading = true;
    m_browser->start({m_homePage});
}

void OutsideBrowser::onConnected()
{
    if (!m_loading)
        return;
    if (m_browser->launched()) {
        // Started for the load: its first window shows the home page.
        m_loading = false;
        const QList<DevToolsPage *> pages = m_browser->pages();
        if (!pages.isEmpty()) {
            m_tracker->serve(pages.first());
            return;
        }
        // Its window may be reported a moment later.
        auto *once = new QObject(this);
        connect(m_browser, &DevToolsBrowser::pageAdded, once, [this, once](DevToolsPage *page) {
            m_tracker->serve(page);
            once->deleteLater();
        });
        return;
    }
    m_reportWaitTicks = 0;
    m_reportWait.start(ReportWaitTickMs);
}

void OutsideBrowser::checkForHtmlPage()
{
    if (!m_browser->isConnected()) {
        // The browser went away meanwhile; the next command that needs it starts it.
        m_reportWait.stop();
        m_loading = false;
        return;
    }
    m_tracker->track(); // asks the pages that have not reported yet
    const bool waited = ++m_reportWaitTicks * ReportWaitTickMs >= DocumentReportWaitMs;
    if (!m_tracker->anyPageShowsHtml() && !m_tracker->allPagesKnown() && !waited)
        return;
    m_reportWait.stop();
    m_loading = false;
    if (!m_tracker->anyPageShowsHtml())
        openServedWindow(m_homePage);
}

DevToolsPage *OutsideBrowser::served() const
{
    DevToolsPage *page = m_tracker->servedPage();
    return page && !page->isClosed() ? page : nullptr;
}

DevToolsPage *OutsideBrowser::openServedWindow(const QString &address)
{
    DevToolsPage *page = m_browser->openWindow(address);
    if (page)
        m_tracker->serve(page);
    return page;
}

void OutsideBrowser::goHome()
{
    if (DevToolsPage *page = served())
        page->navigate(m_homePage);
    else
        openServedWindow(m_homePage);
}
