#include "scriptedui.h"

namespace {
UiServices::Answer firstButton(UiServices::Buttons buttons)
{
    switch (buttons) {
    case UiServices::Buttons::YesNo:
    case UiServices::Buttons::YesNoCancel: return UiServices::Answer::Yes;
    case UiServices::Buttons::RetryCancel: return UiServices::Answer::Retry;
    case UiServices::Buttons::YesNoDefaultNo: return UiServices::Answer::No;
    case UiServices::Buttons::Ok:
    case UiServices::Buttons::OkCancel: break;
    }
    return UiServices::Answer::Ok;
}

// A record of one call; the fields a kind does not use stay empty.
ScriptedUi::Call makeCall(ScriptedUi::Kind kind, const QString &text = QString(), const QString &title = QString())
{
    ScriptedUi::Call call{};
    call.kind = kind;
    call.text = text;
    call.title = title;
    return call;
}
}

QList<ScriptedUi::Call> ScriptedUi::callsOf(Kind kind) const
{
    QList<Call> found;
    for (const Call &c : calls) {
        if (c.kind == kind)
            found.append(c);
    }
    return found;
}

QStringList ScriptedUi::sentKeys() const
{
    QStringList keys;
    for (const Call &c : callsOf(Kind::SendKeys))
        keys.append(c.text);
    return keys;
}

UiServices::Answer ScriptedUi::messageBox(const QString &text, const QString &title, Icon icon, Buttons buttons)
{
    Call c = makeCall(Kind::MessageBox, text, title);
    c.icon = icon;
    c.buttons = buttons;
    calls.append(c);
    return messageAnswers.isEmpty() ? firstButton(buttons) : messageAnswers.dequeue();
}

std::optional<QString> ScriptedUi::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const std::optional<QString> answer = inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
    Call c = makeCall(Kind::InputBox, prompt, title);
    c.defaultText = defaultText;
    c.answer = answer.value_or(QString());
    calls.append(c);
    return answer;
}

void ScriptedUi::beep()
{
    ++beeps;
    calls.append(makeCall(Kind::Beep));
}

void ScriptedUi::clearClipboard()
{
    clipboard.clear();
    clipboardSecret = false;
    calls.append(makeCall(Kind::ClearClipboard));
}

void ScriptedUi::setClipboardText(const QString &text)
{
    clipboard = text;
    clipboardSecret = false;
    calls.append(makeCall(Kind::SetClipboard, text));
}

void ScriptedUi::setClipboardSecret(const QString &text)
{
    clipboard = text;
    clipboardSecret = true;
    calls.append(makeCall(Kind::SetClipboard, text));
}

QString ScriptedUi::clipboardText()
{
    return clipboard;
}

void ScriptedUi::sendKeys(const QString &keys)
{
    calls.append(makeCall(Kind::SendKeys, keys));
}

QString ScriptedUi::fileAnswer(Kind kind, const QString &title, const QString &filter, const QString &directory)
{
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    Call c = makeCall(kind, title);
    c.filter = filter;
    c.directory = directory;
    c.answer = answer;
    calls.append(c);
    return answer;
}

QString ScriptedUi::openFileName(const QString &title, const QString &filter, const QString &directory)
{
    return fileAnswer(Kind::OpenFile, title, filter, directory);
}

QString ScriptedUi::saveFileName(const QString &title, const QString &filter, const QString &suggestedPath)
{
    return fileAnswer(Kind::SaveFile, title, filter, suggestedPath);
}

QString ScriptedUi::existingDirectory(const QString &title, const QString &directory)
{
    return fileAnswer(Kind::Directory, title, QString(), directory);
}

void ScriptedUi::setWaitCursor(bool on)
{
    if (on)
        ++waitCursorDepth;
    else if (waitCursorDepth > 0)
        --waitCursorDepth;
    Call c = makeCall(Kind::WaitCursor);
    c.on = on;
    calls.append(c);
}
