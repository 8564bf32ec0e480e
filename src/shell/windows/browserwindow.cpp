/*
 * Wraps a web view so that each event of its page is sent on as a signal that carries the window's
 * index, and one receiver can follow many windows. The constructor installs a page subclass that
 * reports top-level navigations before they start, then builds the page wrapper used for forms,
 * then connects the page's signals. connectPageEvents must run after setPage, because it connects
 * to whatever page() returns at that moment. A load clears the certificate-error flag, a
 * certificate error sets it, and the finished load reads it to choose the lock level. New-window
 * requests go to the handler set from outside.
 */
#include "shell/windows/browserwindow.h"

#include "shell/windows/webenginebrowserpage.h"

#include <QWebEngineCertificateError>
#include <QWebEngineHistory>

namespace {

// A page that reports each navigation of its top-level document before it starts; a
// frame's navigation would put the frame's address in the address bar.
class BrowserWebPage : public QWebEnginePage
{
public:
    using NavigationHook = std::function<void(const QUrl &)>;

    BrowserWebPage(QWebEngineProfile *profile, NavigationHook hook, QObject *parent)
        : QWebEnginePage(profile, parent), m_hook(std::move(hook))
    {
    }

protected:
    // Every request is accepted, because the hook only observes and leaves the navigation to the
    // engine.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame)
            m_hook(url);
        return true;
    }

private:
    NavigationHook m_hook;
};

} // namespace

BrowserWindow::BrowserWindow(int index, QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent), m_index(index)
{
    setObjectName(QStringLiteral("webMain(%1)").arg(index));
    // The lambda reads m_index, which the initializer list has already set before this line runs.
    setPage(new BrowserWebPage(
        profile, [this](const QUrl &url) { emit BeforeNavigate2(m_index, url.toString()); }, this));
    m_browserPage = new WebEngineBrowserPage(this, this);
    connectPageEvents();
}

BrowserWindow::~BrowserWindow()
{
    // The page must go before the profile it was made with, and before the view.
    delete page();
}

void BrowserWindow::connectPageEvents()
{
    QWebEnginePage *p = page();
    connect(p, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { emit StatusTextChange(m_index, url); });
    connect(p, &QWebEnginePage::loadStarted, this, [this] {
        // A new load clears the flag, so a certificate error on an earlier page does not deny this
        // page the lock.
        m_certificateErrorSeen = false;
        emit StatusTextChange(m_index, tr("ページを読み込んでいます..."));
    });
    connect(p, &QWebEnginePage::loadProgress, this,
            [this](int progress) { emit ProgressChange(m_index, progress, 100); });
    connect(p, &QWebEnginePage::titleChanged, this,
            [this](const QString &title) { emit TitleChange(m_index, title); });
    connect(p, &QWebEnginePage::urlChanged, this, [this] { reportHistoryState(); });
    connect(p, &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError &) { m_certificateErrorSeen = true; });
    connect(p, &QWebEnginePage::loadFinished, this, [this](bool ok) { reportLoadFinished(ok); });
    connect(p, &QWebEnginePage::windowCloseRequested, this, [this] { emit WindowClosing(m_index); });
}

// Both states are sent on every address change and again when each load finishes, so the back and
// forward buttons follow history moves.
void BrowserWindow::reportHistoryState()
{
    emit CommandStateChange(m_index, 1, history()->canGoForward());
    emit CommandStateChange(m_index, 2, history()->canGoBack());
}

void BrowserWindow::reportLoadFinished(bool ok)
{
    reportHistoryState();
    // A successful https load with no certificate error since loadStarted gives 6. An http page, a
    // failed load, or an https page that reported a certificate error gives 0.
    const bool secure = ok && url().scheme() == QLatin1String("https") && !m_certificateErrorSeen;
    emit SetSecureLockIcon(m_index, secure ? 6 : 0);
    emit StatusTextChange(m_index, ok ? tr("ページが表示されました") : tr("ページを表示できませんでした"));
    emit DocumentComplete(m_index, url().toString());
}

void BrowserWindow::Navigate2(const QString &address)
{
    // fromUserInput gives a bare host name a scheme and turns a local path into a file URL, so
    // typed text can be loaded as it is.
    load(QUrl::fromUserInput(address));
}

QString BrowserWindow::LocationURL() const
{
    return url().toString();
}

QWebEngineView *BrowserWindow::createWindow(QWebEnginePage::WebWindowType)
{
    // With no handler set, nullptr is returned and the page opens no window.
    return m_newWindowHandler ? m_newWindowHandler(this) : nullptr;
}
