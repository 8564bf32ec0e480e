#pragma once

#include "app/uiservices.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <optional>

// User-interface services for tests: every call is recorded in `calls`, dialogs answer
// from queues. With an empty queue a message box answers with its default button (OK or
// Yes, Retry for Retry/Cancel, No for Yes/No with No the default), an input box is cancelled (nullopt) and a file or folder
// dialog is cancelled (""). The clipboard lives in memory; key strokes are only recorded.
class ScriptedUi : public UiServices
{
public:
    enum class Kind {
        MessageBox, InputBox, Beep, ClearClipboard, SetClipboard, SendKeys,
        OpenFile, SaveFile, Directory, WaitCursor
    };

    struct Call
    {
        Kind kind;
        QString text;       // message, prompt, clipboard text, keys or dialog title
        QString title;      // message box and input box title
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString defaultText;// input box default text
        QString filter;     // file dialog filter
        QString directory;  // file dialog directory or suggested path
        bool on = false;    // wait cursor switched on
        QString answer;     // what an input or file dialog answered ("" when cancelled)
    };

    // Answers, taken front first.
    QQueue<Answer> messageAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<QString> fileAnswers; // open, save and folder dialogs share one queue

    QList<Call> calls;
    QString clipboard;
    bool clipboardSecret = false; // the clipboard's text was set as a secret
    int beeps = 0;
    int waitCursorDepth = 0;

    QList<Call> callsOf(Kind kind) const;
    QList<Call> messages() const { return callsOf(Kind::MessageBox); }
    // The keys of every sendKeys call, in order.
    QStringList sentKeys() const;

    Answer messageBox(const QString &text, const QString &title, Icon icon,
                      Buttons buttons = Buttons::Ok) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = QString()) override;
    void beep() override;

    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    void setClipboardSecret(const QString &text) override;
    QString clipboardText() override;
    void sendKeys(const QString &keys) override;

    QString openFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &suggestedPath = QString()) override;
    QString existingDirectory(const QString &title, const QString &directory = QString()) override;

    void setWaitCursor(bool on) override;

private:
    QString fileAnswer(Kind kind, const QString &title, const QString &filter, const QString &directory);
};

// Installs services for its lifetime and puts the previous ones back.
class ScopedUi
{
public:
    explicit ScopedUi(UiServices &services) : m_previous(installUi(&services)) {}
    ~ScopedUi() { installUi(m_previous); }
    ScopedUi(const ScopedUi &) = delete;
    ScopedUi &operator=(const ScopedUi &) = delete;

private:
    UiServices *m_previous;
};
