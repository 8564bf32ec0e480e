#pragma once

#include "simple/chromiumlauncher.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DevToolsConnection;
class DevToolsPage;

// The outside Chromium of one profile: started when none runs, reached over one
// DevTools WebSocket, with a DevToolsPage for each of its page targets (its tabs).
// The browser keeps running when this object goes.
class DevToolsBrowser : public QObject
{
    Q_OBJECT

public:
    enum class State { Stopped, Starting, Connected };

    explicit DevToolsBrowser(const ChromiumOptions &options, QObject *parent = nullptr);
    ~DevToolsBrowser() override;

    // Connects to the profile's running browser, or starts one that opens the addresses.
    // Ends in connected() or startFailed().
    void start(const QStringList &addressesIfStarted = {});
    // start() and waits while events run; true when connected.
    bool startAndWait(const QStringList &addressesIfStarted = {}, int timeoutMs = StartTimeoutMs);

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    // Whether the last start() started a browser (rather than reaching a running one).
    bool launched() const { return m_launched; }
    // Process id of a browser this object started, else 0.
    qint64 startedProcessId() const { return m_pid; }

    // The open pages in the order the browser reported them.
    QList<DevToolsPage *> pages() const;
    DevToolsPage *page(const QString &targetId) const;

    // Opens a new browser window on the address, starting the browser first when needed,
    // and waits for its page while events run; nullptr on failure.
    DevToolsPage *openWindow(const QString &address, int timeoutMs = StartTimeoutMs);

    DevToolsConnection &connection() { return *m_connection; }

    static constexpr int StartTimeoutMs = 30000;

signals:
    void connected();
    void startFailed();
    // The connection ended; pagesWereOpen tells a browser that went away with pages open.
    void disconnected(bool pagesWereOpen);
    void pageAdded(DevToolsPage *page);
    void pageRemoved(DevToolsPage *page);

private:
    void connectTo(const DevToolsEndpoint &endpoint);
    void launch();
    void pollActivePort();
    void onOpened();
    void onClosed();
    void fail();
    void onEvent(const QString &method, const QJsonObject &params, const QString &sessionId);
    void addTarget(const QJsonObject &targetInfo);
    void attach(DevToolsPage *page);
    void removeTarget(const QString &targetId);
    void dropAllPages();

    ChromiumOptions m_options;
    DevToolsConnection *m_connection;
    State m_state = State::Stopped;
    bool m_launched = false;
    qint64 m_pid = 0;
    QStringList m_addresses;
    QTimer m_portPoll;
    int m_portPolls = 0;
    QList<QPointer<DevToolsPage>> m_pages;
    QHash<QString, QPointer<DevToolsPage>> m_sessions;
};
