#include "simple/devtoolsbrowser.h"

#include "simple/devtoolsconnection.h"
#include "simple/devtoolspage.h"

#include <QEventLoop>
#include <QElapsedTimer>
#include <QJsonObject>

#include <memory>
#include <optional>

namespace {
constexpr int PortPollMs = 100;

// Runs events until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
}

DevToolsBrowser::DevToolsBrowser(const ChromiumOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_connection(new DevToolsConnection(this))
{
    connect(m_connection, &DevToolsConnection::opened, this, &DevToolsBrowser::onOpened);
    connect(m_connection, &DevToolsConnection::closed, this, &DevToolsBrowser::onClosed);
    connect(m_connection, &DevToolsConnection::eventReceived, this, &DevToolsBrowser::onEvent);
    connect(&m_portPoll, &QTimer::timeout, this, &DevToolsBrowser::pollActivePort);
}

DevToolsBrowser::~DevToolsBrowser()
{
    m_connection->disconnect(this);
}

void DevToolsBrowser::start(const QStringList &addressesIfStarted)
{
    if (m_state != State::Stopped)
        return;
    m_state = State::Starting;
    m_launched = false;
    m_addresses = addressesIfStarted;
    if (const auto endpoint = ReadDevToolsActivePort(m_options.profileFolder))
        connectTo(*endpoint);
    else
        launch();
}

bool DevToolsBrowser::startAndWait(const QStringList &addressesIfStarted, int timeoutMs)
{
    start(addressesIfStarted);
    waitFor([this] { return m_state != State::Starting; }, timeoutMs);
    return isConnected();
}

void DevToolsBrowser::connectTo(const DevToolsEndpoint &endpoint)
{
    m_connection->open(endpoint.webSocketUrl());
}

void DevToolsBrowser::launch()
{
    m_launched = true;
    m_pid = 0;
    if (!StartChromium(m_options, m_addresses, &m_pid)) {
        fail();
        return;
    }
    m_portPolls = 0;
    m_portPoll.start(PortPollMs);
}

void DevToolsBrowser::pollActivePort()
{
    if (const auto endpoint = ReadDevToolsActivePort(m_options.profileFolder)) {
        m_portPoll.stop();
        connectTo(*endpoint);
    } else if (++m_portPolls * PortPollMs >= StartTimeoutMs) {
        m_portPoll.stop();
        fail();
    }
}

void DevToolsBrowser::fail()
{
    m_state = State::Stopped;
    emit startFailed();
}

void DevToolsBrowser::onOpened()
{
    // Existing targets are reported before the answer, so the pages are known when it comes.
    m_connection->send(QStringLiteral("Target.setDiscoverTargets"), {{QStringLiteral("discover"), true}}, {},
                       [this](const QJsonObject &, const QString &error) {
                           if (!error.isEmpty())
                               return; // the socket closing ends the start
                           m_state = State::Connected;
                           emit connected();
                       });
}

void DevToolsBrowser::onClosed()
{
    if (m_state == State::Starting) {
        // A stale port file: start a browser of our own; a browser we started: give up.
        if (!m_launched)
            launch();
        else
            fail();
        return;
    }
    const bool pagesWereOpen = !pages().isEmpty();
    dropAllPages();
    m_state = State::Stopped;
    emit disconnected(pagesWereOpen);
}

QList<DevToolsPage *> DevToolsBrowser::pages() const
{
    QList<DevToolsPage *> open;
    for (const auto &page : m_pages)
        if (page && !page->isClosed())
            open.append(page);
    return open;
}

DevToolsPage *DevToolsBrowser::page(const QString &targetId) const
{
    for (const auto &page : m_pages)
        if (page && page->targetId() == targetId)
            return page;
    return nullptr;
}

void DevToolsBrowser::onEvent(const QString &method, const QJsonObject &params, const QString &sessionId)
{
    if (!sessionId.isEmpty()) {
        if (DevToolsPage *page = m_sessions.value(sessionId))
            page->handleEvent(method, params);
        return;
    }
    const QJsonObject info = params.value(QLatin1String("targetInfo")).toObject();
    if (method == QLatin1String("Target.targetCreated")) {
        addTarget(info);
    } else if (method == QLatin1String("Target.targetInfoChanged")) {
        if (DevToolsPage *page = this->page(info.value(QLatin1String("targetId")).toString()))
            page->updateTargetInfo(info);
    } else if (method == QLatin1String("Target.targetDestroyed")) {
        removeTarget(params.value(QLatin1String("targetId")).toString());
    } else if (method == QLatin1String("Target.detachedFromTarget")) {
        // Attach again while the target lives; attaching fails when it has gone.
        if (DevToolsPage *page = m_sessions.take(params.value(QLatin1String("sessionId")).toString())) {
            page->detach();
            attach(page);
        }
    }
}

void DevToolsBrowser::addTarget(const QJsonObject &targetInfo)
{
    const QString targetId = targetInfo.value(QLatin1String("targetId")).toString();
    if (targetInfo.value(QLatin1String("type")).toString() != QLatin1String("page") || page(targetId))
        return;
    auto *page = new DevToolsPage(*m_connection, targetId, this);
    page->updateTargetInfo(targetInfo);
    m_pages.append(page);
    attach(page);
    emit pageAdded(page);
}

void DevToolsBrowser::attach(DevToolsPage *page)
{
    QPointer<DevToolsPage> guard(page);
    const QString targetId = page->targetId();
    m_connection->send(QStringLiteral("Target.attachToTarget"),
                       {{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}}, {},
                       [this, guard, targetId](const QJsonObject &result, const QString &error) {
                           if (!guard || guard->isClosed())
                               return;
                           const QString sessionId = result.value(QLatin1String("sessionId")).toString();
                           if (!error.isEmpty() || sessionId.isEmpty()) {
                               removeTarget(targetId);
                               return;
                           }
                           m_sessions.insert(sessionId, guard);
                           guard->attach(sessionId);
                       });
}

void DevToolsBrowser::removeTarget(const QString &targetId)
{
    DevToolsPage *page = this->page(targetId);
    if (!page)
        return;
    m_pages.removeAll(page);
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it.value() == page)
            it = m_sessions.erase(it);
        else
            ++it;
    }
    page->markClosed();
    emit pageRemoved(page);
    page->deleteLater();
}

void DevToolsBrowser::dropAllPages()
{
    const QList<QPointer<DevToolsPage>> pages = std::exchange(m_pages, {});
    m_sessions.clear();
    for (const auto &page : pages) {
        if (!page)
            continue;
        page->markClosed();
        emit pageRemoved(page);
        page->deleteLater();
    }
}

DevToolsPage *DevToolsBrowser::openWindow(const QString &address, int timeoutMs)
{
    if (!isConnected()) {
        if (!startAndWait({address}, timeoutMs))
            return nullptr;
        // A browser started for this opens the address in its first window.
        if (m_launched) {
            waitFor([this] { return !pages().isEmpty() || !isConnected(); }, timeoutMs);
            return pages().isEmpty() ? nullptr : pages().first();
        }
    }
    // The answer may come after the wait has given up.
    auto created = std::make_shared<std::optional<QString>>();
    m_connection->send(QStringLiteral("Target.createTarget"),
                       {{QStringLiteral("url"), address}, {QStringLiteral("newWindow"), true}}, {},
                       [created](const QJsonObject &result, const QString &) {
                           *created = result.value(QLatin1String("targetId")).toString();
                       });
    QPointer<DevToolsBrowser> self(this);
    waitFor([&] { return created->has_value() || !self; }, timeoutMs);
    if (!self || created->value_or(QString()).isEmpty())
        return nullptr;
    const QString targetId = created->value();
    waitFor([&] { return !self || page(targetId) || !isConnected(); }, timeoutMs);
    return self ? page(targetId) : nullptr;
}
