#pragma once

#include "app/windows/qtuiservices.h"
#include "support/scriptedui.h"

// Scripted dialogs, but real key strokes and the real clipboard, for tests that paste
// into a page. Every call is still recorded.
class ScriptedUiWithKeys : public ScriptedUi
{
public:
    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    void setClipboardSecret(const QString &text) override;
    QString clipboardText() override;
    void sendKeys(const QString &keys) override;

private:
    QtUiServices m_desktop;
};
