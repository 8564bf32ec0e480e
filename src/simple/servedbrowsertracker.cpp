#include "simple/servedbrowsertracker.h"

#include "simple/devtoolsbrowser.h"
#include "simple/devtoolspage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Every page is asked again now and then, in case an event went astray.
constexpr int TicksBetweenFullPolls = 10;

const QString StateScript = QStringLiteral(
    "JSON.stringify({focused: document.hasFocus() && document.visibilityState === 'visible',"
    " type: document.contentType})");
}

TrackOutcome TrackServedBrowser(const QList<ShellWindow> &windows, const QString &foreground, QString &remembered)
{
    bool browserExists = false;
    for (const ShellWindow &window : windows) {
        if (!window.showsHtml)
            continue;
        if (window.handle != foreground || foreground.isEmpty()) {
            browserExists = true;
        } else if (window.handle != remembered) {
            remembered = window.handle;
            return {TrackOutcome::Change::Served, window.handle, false};
        } else {
            browserExists = true;
        }
    }
    if (browserExists)
        return {};
    TrackOutcome outcome{TrackOutcome::Change::Emptied, QString(), remembered != ServedHandle::None};
    remembered = ServedHandle::None;
    return outcome;
}

QString ServedBrowserTracker::FocusReportScript()
{
    return QStringLiteral(
        "(function () {"
        " if (window.__vendraselTracked) return; window.__vendraselTracked = true;"
        " function report() { try { vendraselReport(%1); } catch (e) {} }"
        " window.addEventListener('focus', report);"
        " window.addEventListener('blur', report);"
        " document.addEventListener('visibilitychange', report);"
        " report();"
        "})()")
        .arg(StateScript);
}

ServedBrowserTracker::ServedBrowserTracker(DevToolsBrowser &browser, QObject *parent)
    : QObject(parent), m_browser(browser)
{
    connect(&browser, &DevToolsBrowser::pageAdded, this, &ServedBrowserTracker::watch);
    connect(&browser, &DevToolsBrowser::pageRemoved, this,
            [this](DevToolsPage *page) { m_states.remove(page); });
    for (DevToolsPage *page : browser.pages())
        watch(page);
}

void ServedBrowserTracker::watch(DevToolsPage *page)
{
    m_states.insert(page, PageState());
    QPointer<DevToolsPage> guard(page);
    connect(page, &DevToolsPage::worldMessage, this, [this, guard](const QString &payload) {
        if (guard)
            takeReport(guard, payload);
    });
    page->addWorldScript(FocusReportScript());
}

void ServedBrowserTracker::takeReport(DevToolsPage *page, const QString &payload)
{
    auto it = m_states.find(page);
    if (it == m_states.end())
        return;
    const QJsonObject report = QJsonDocument::fromJson(payload.toUtf8()).object();
    if (report.isEmpty())
        return;
    const bool focused = report.value(QLatin1String("focused")).toBool();
    if (focused && !it->focused)
        it->focusOrder = ++m_focusCounter;
    it->known = true;
    it->focused = focused;
    it->showsHtml = report.value(QLatin1String("type")).toString() == QLatin1String("text/html");
}

void ServedBrowserTracker::poll(DevToolsPage *page)
{
    PageState &state = m_states[page];
    if (state.polling)
        return;
    state.polling = true;
    QPointer<DevToolsPage> guard(page);
    page->runScriptAsync(StateScript, [this, guard](const QJsonValue &value) {
        if (!guard)
            return;
        m_states[guard].polling = false;
        takeReport(guard, value.toString());
    });
}

QString ServedBrowserTracker::foregroundHandle() const
{
    const DevToolsPage *front = nullptr;
    quint64 order = 0;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (it->focused && it->focusOrder >= order) {
            front = it.key();
            order = it->focusOrder;
        }
    }
    return front ? front->targetId() : QString();
}

void ServedBrowserTracker::track()
{
    const bool fullPoll = ++m_tick % TicksBetweenFullPolls == 0;
    QList<ShellWindow> windows;
    for (DevToolsPage *page : m_browser.pages()) {
        const PageState &state = m_states[page];
        if (fullPoll || !state.known)
            poll(page);
        // A page that has not reported yet (a new window, a document still loading) is
        // taken for one showing a page, so that it is not dropped before it could say.
        windows.append({page->targetId(), state.showsHtml || !state.known});
    }
    const TrackOutcome outcome = TrackServedBrowser(windows, foregroundHandle(), m_remembered);
    switch (outcome.change) {
    case TrackOutcome::Change::Served:
        m_served = m_browser.page(outcome.handle);
        emit servedChanged(m_served);
        emit lookupAvailable(true);
        break;
    case TrackOutcome::Change::Emptied:
        m_served = nullptr;
        if (outcome.showNoMatch) {
            emit servedChanged(nullptr);
            emit lookupAvailable(false);
        }
        break;
    case TrackOutcome::Change::None:
        break;
    }
}

void ServedBrowserTracker::serve(DevToolsPage *page)
{
    if (!page)
        return;
    m_served = page;
    m_remembered = page->targetId();
    emit servedChanged(page);
    emit lookupAvailable(true);
}

DevToolsPage *ServedBrowserTracker::servedPage() const
{
    return m_served;
}

bool ServedBrowserTracker::showsHtml(const DevToolsPage *page) const
{
    return m_states.value(page).showsHtml;
}

bool ServedBrowserTracker::anyPageShowsHtml() const
{
    for (const PageState &state : m_states)
        if (state.showsHtml)
            return true;
    return false;
}

bool ServedBrowserTracker::allPagesKnown() const
{
    for (const PageState &state : m_states)
        if (!state.known)
            return false;
    return true;
}
