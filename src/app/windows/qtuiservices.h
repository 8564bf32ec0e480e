#pragma once

#include "app/uiservices.h"

class QWidget;

// The desktop services on Qt Widgets. Dialogs are parented to the active window.
class QtUiServices : public UiServices
{
public:
    ~QtUiServices() override;

    Answer messageBox(const QString &text, const QString &title, Icon icon,
                      Buttons buttons = Buttons::Ok) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = QString()) override;
    void beep() override;

    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    void setClipboardSecret(const QString &text) override;
    QString clipboardText() override;
    // Synthesised press and release events for the focused widget; a widget that hands its
    // focus on (a web view to its render widget) gets them through its focus proxy.
    void sendKeys(const QString &keys) override;

    QString openFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &suggestedPath = QString()) override;
    QString existingDirectory(const QString &title, const QString &directory = QString()) override;

    // Calls nest: the cursor returns when every "on" has had its "off".
    void setWaitCursor(bool on) override;

private:
    static QWidget *dialogParent();
    static QWidget *keyTarget();

    int m_waitCursorDepth = 0;
};
