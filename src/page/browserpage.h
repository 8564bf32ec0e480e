#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>

// One web page that the program reads and fills: a browser window of the main window or
// the outside browser that simple mode serves. Scripts run apart from the page's own
// scripts (which can neither see nor change what ours set) and answer with JSON.
class BrowserPage : public QObject
{
    Q_OBJECT

public:
    using ScriptCallback = std::function<void(const QJsonValue &)>;

    static constexpr int DefaultScriptTimeoutMs = 5000;

    explicit BrowserPage(QObject *parent = nullptr) : QObject(parent) {}

    virtual void navigate(const QString &address) = 0;
    // Address of the top-level page.
    virtual QString url() const = 0;
    virtual QString title() const = 0;

    // Runs the script and calls back once with its value: null when it threw or gave
    // nothing, Undefined when the page has gone. The callback may come after the caller
    // has gone, so it must not hold raw pointers to it.
    virtual void runScriptAsync(const QString &script, ScriptCallback callback) = 0;

    // Waits for the script's value while events keep running. Undefined when no answer
    // came within the time-out or the page went away meanwhile; a script should return a
    // value (not undefined) when the caller needs to tell success from failure.
    // The page object itself may be destroyed by an event handled during the wait.
    QJsonValue runScript(const QString &script, int timeoutMs = DefaultScriptTimeoutMs);

    // Gives the keyboard focus to the page (brings the outside browser to the front).
    virtual void focus() = 0;

    // Paste by keystrokes: clears the clipboard, puts the text on it as a secret,
    // focuses the page, waits 300 ms and sends Ctrl+V, all through ui(). No key is sent
    // once the page has gone during a wait; the caller may have gone too.
    virtual void paste(const QString &text);
    // paste, then waits 300 ms and sends Tab to move on to the next input.
    virtual void pasteAndTab(const QString &text);

signals:
    // The underlying browser is gone; nothing more will load or answer.
    void closed();
    // The top-level page has finished loading (ok is false on failure).
    void loadFinished(bool ok);
};
