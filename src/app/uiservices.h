#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Everything a window asks of the desktop: message and input boxes, beep, clipboard,
// key strokes, file dialogs and the wait cursor. Windows call ui(); tests install a
// scripted implementation that records each call and answers from a queue.
class UiServices
{
public:
    enum class Icon { None, Critical, Question, Warning, Information };
    // YesNoDefaultNo: Yes and No with No as the default, for a question whose safe
    // answer is No.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~UiServices() = default;

    virtual Answer messageBox(const QString &text, const QString &title, Icon icon,
                              Buttons buttons = Buttons::Ok) = 0;
    // Returns nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = QString()) = 0;
    virtual void beep() = 0;

    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // Plain text marked as a secret, so that clipboard managers keep no history of it.
    virtual void setClipboardSecret(const QString &text) = 0;
    virtual QString clipboardText() = 0;
    // Key strokes in the notation "^v" (Ctrl+V) and "{TAB}", sent to the focused widget.
    virtual void sendKeys(const QString &keys) = 0;

    // Empty result when the user cancels.
    virtual QString openFileName(const QString &title, const QString &filter,
                                 const QString &directory = QString()) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter,
                                 const QString &suggestedPath = QString()) = 0;
    virtual QString existingDirectory(const QString &title, const QString &directory = QString()) = 0;

    virtual void setWaitCursor(bool on) = 0;
};

// The services in use; installUi takes ownership of nothing and returns the previous one.
UiServices &ui();
UiServices *installUi(UiServices *services);

// Shows the wait cursor for the lifetime of the guard.
class WaitCursor
{
public:
    WaitCursor() { ui().setWaitCursor(true); }
    ~WaitCursor() { ui().setWaitCursor(false); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
