#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class BrowserWindow;

// Waits, without an event loop of its own, for a browser window to load one address that
// a command has just sent it to. It reports `loaded` when the window's next page is that
// address and `gaveUp` at once when another page loaded instead (a redirect) or the
// address failed to load, when the window goes, or after the time-out; then it deletes
// itself. Deleting it earlier (its owner went, a newer command replaces it) cancels it
// silently.
class PageLoadWait : public QObject
{
    Q_OBJECT

public:
    // Set up before the window is sent to the address: a load may start at once.
    PageLoadWait(BrowserWindow *window, const QString &address, int timeoutMs, QObject *parent);

signals:
    void loaded(BrowserWindow *window);
    void gaveUp();

private:
    void finish(bool success);

    QPointer<BrowserWindow> m_window;
    QString m_address;
    bool m_finished = false;
};
