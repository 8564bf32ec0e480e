#pragma once

#include "simple/chromiumlauncher.h"

#include <QObject>
#include <QString>
#include <QTimer>

class DevToolsBrowser;
class DevToolsPage;
class ServedBrowserTracker;

// The outside browser of simple mode: the account's Chromium, the window of it that is
// served, and the commands that open windows in it.
class OutsideBrowser : public QObject
{
    Q_OBJECT

public:
    OutsideBrowser(const ChromiumOptions &options, const QString &homePage, QObject *parent = nullptr);
    ~OutsideBrowser() override;

    DevToolsBrowser &browser() { return *m_browser; }
    ServedBrowserTracker &tracker() { return *m_tracker; }
    QString homePage() const { return m_homePage; }

    // At load: reaches the account's browser, or starts it on the home page. When none of
    // the pages of a running browser shows an HTML document, a new window on the home
    // page opens and is served.
    void start();
    // Whether the load is still finding out if a page of the browser shows a document.
    bool isLoading() const { return m_loading; }
    // The served page; nullptr when none.
    DevToolsPage *served() const;
    // Opens a new browser window on the address (starting the browser when needed) and
    // serves it; nullptr when the browser cannot be reached.
    DevToolsPage *openServedWindow(const QString &address);
    // The home page in the served window, a new one when none is served.
    void goHome();

    static constexpr int DocumentReportWaitMs = 3000;

signals:
    // The browser could not be started, or it went away with pages open.
    void failed(const QString &message);

private:
    void onConnected();
    void checkForHtmlPage();

    DevToolsBrowser *m_browser;
    ServedBrowserTracker *m_tracker;
    QString m_homePage;
    bool m_loading = false;
    QTimer m_reportWait;
    int m_reportWaitTicks = 0;
};

// An address the outside browser can open: a page built into the program ("qrc:") is
// written into the folder and given as a file address; any other address stays.
QString OutsideBrowserAddress(const QString &address, const QString &folder);

// The options for the account's own browser: its executable, its profile folder in the
// account's data folder, and $VENDRASEL_BROWSER_ARGS.
ChromiumOptions AccountBrowserOptions(const QString &userFolder);

// Messages of the outside browser.
namespace OutsideBrowserText {
QString startFailed();
QString connectionLost();
}
