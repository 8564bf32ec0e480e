#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class DevToolsBrowser;
class DevToolsPage;

// Which window of the outside browser simple mode serves: the one the user last brought
// to the front. A window's handle is its page target's id.

// The remembered handle besides a window's own.
namespace ServedHandle {
inline const QString NotYet = QStringLiteral("0"); // right after start
inline const QString None = QStringLiteral("-1");  // no served browser
}

// One window of the outside browser as the tracking sees it.
struct ShellWindow
{
    QString handle;
    bool showsHtml = false; // its document's content type is text/html
};

struct TrackOutcome
{
    enum class Change { None, Served, Emptied };
    Change change = Change::None;
    QString handle;            // the new served window for Served
    bool showNoMatch = false;  // Emptied with a handle that was not None before: image dbSerchno
};

// One tick: walks the windows in order, skipping those without an HTML document. The
// foreground window (handle, empty when the browser has none in front) becomes served
// when it differs from the remembered handle; when no window shows HTML the served
// browser is emptied. `remembered` is updated.
TrackOutcome TrackServedBrowser(const QList<ShellWindow> &windows, const QString &foreground, QString &remembered);

// Follows the outside browser's pages: a script in our isolated world of every document
// reports focus and content type, with a document.hasFocus() poll as fallback; track()
// runs one tick of the timer.
class ServedBrowserTracker : public QObject
{
    Q_OBJECT

public:
    explicit ServedBrowserTracker(DevToolsBrowser &browser, QObject *parent = nullptr);

    // One tick of the 100 ms timer.
    void track();

    // Serves a window that a command opened.
    void serve(DevToolsPage *page);

    // The served page; nullptr when there is none or its window has been closed.
    DevToolsPage *servedPage() const;
    QString rememberedHandle() const { return m_remembered; }

    // What the pages have reported of their documents.
    bool showsHtml(const DevToolsPage *page) const;
    bool anyPageShowsHtml() const;
    // Whether every page has reported its document at least once.
    bool allPagesKnown() const;

    // The script that reports to the tracker from our world of a document.
    static QString FocusReportScript();

signals:
    void servedChanged(DevToolsPage *page);
    // true: the served browser exists (image dbSerch); false: none (image dbSerchno).
    void lookupAvailable(bool available);

private:
    struct PageState
    {
        bool known = false;
        bool focused = false;
        bool showsHtml = false;
        quint64 focusOrder = 0; // larger: took the focus later
        bool polling = false;
    };

    void watch(DevToolsPage *page);
    void takeReport(DevToolsPage *page, const QString &payload);
    void poll(DevToolsPage *page);
    QString foregroundHandle() const;

    DevToolsBrowser &m_browser;
    QHash<const DevToolsPage *, PageState> m_states;
    QPointer<DevToolsPage> m_served;
    QString m_remembered = ServedHandle::NotYet;
    quint64 m_focusCounter = 0;
    int m_tick = 0;
};
