#include "support/windows/scripteduiwithkeys.h"

void ScriptedUiWithKeys::clearClipboard()
{
    ScriptedUi::clearClipboard();
    m_desktop.clearClipboard();
}

void ScriptedUiWithKeys::setClipboardText(const QString &text)
{
    ScriptedUi::setClipboardText(text);
    m_desktop.setClipboardText(text);
}

void ScriptedUiWithKeys::setClipboardSecret(const QString &text)
{
    ScriptedUi::setClipboardSecret(text);
    m_desktop.setClipboardSecret(text);
}

QString ScriptedUiWithKeys::clipboardText()
{
    return m_desktop.clipboardText();
}

void ScriptedUiWithKeys::sendKeys(const QString &keys)
{
    ScriptedUi::sendKeys(keys);
    m_desktop.sendKeys(keys);
}
