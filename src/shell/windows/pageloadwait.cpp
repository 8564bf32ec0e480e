#include "shell/windows/pageloadwait.h"

#include "shell/pageaddress.h"
#include "shell/windows/browserwindow.h"

#include <QTimer>

PageLoadWait::PageLoadWait(BrowserWindow *window, const QString &address, int timeoutMs, QObject *parent)
    : QObject(parent), m_window(window), m_address(address)
{
    if (!window) {
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    // The engine reports one finish for a load that replaced one under way. A failure
    // elsewhere is such an earlier load broken off by ours; the search page's own failure
    // ends the wait.
    connect(window, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!m_window)
            return;
        const bool expected = SameAddress(m_address, m_window->LocationURL());
        if (ok || expected)
            finish(ok && expected);
    });
    connect(window, &QObject::destroyed, this, [this] { finish(false); });
    QTimer::singleShot(timeoutMs, this, [this] { finish(false); });
}

void PageLoadWait::finish(bool success)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    deleteLater();
    if (success && m_window)
        emit loaded(m_window);
    else
        emit gaveUp();
}
