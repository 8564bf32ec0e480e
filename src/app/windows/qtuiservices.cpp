#include "app/windows/qtuiservices.h"

#include "app/keystrokes.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>

namespace {

QMessageBox::Icon toQtIcon(UiServices::Icon icon)
{
    switch (icon) {
    case UiServices::Icon::Critical: return QMessageBox::Critical;
    case UiServices::Icon::Question: return QMessageBox::Question;
    case UiServices::Icon::Warning: return QMessageBox::Warning;
    case UiServices::Icon::Information: return QMessageBox::Information;
    case UiServices::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The buttons in the order they appear; the first one is the default unless said.
QList<QMessageBox::StandardButton> toQtButtons(UiServices::Buttons buttons)
{
    switch (buttons) {
    case UiServices::Buttons::Ok: return {QMessageBox::Ok};
    case UiServices::Buttons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case UiServices::Buttons::YesNo:
    case UiServices::Buttons::YesNoDefaultNo: return {QMessageBox::Yes, QMessageBox::No};
    case UiServices::Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case UiServices::Buttons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

UiServices::Answer toAnswer(QMessageBox::StandardButton button, UiServices::Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return UiServices::Answer::Ok;
    case QMessageBox::Yes: return UiServices::Answer::Yes;
    case QMessageBox::No: return UiServices::Answer::No;
    case QMessageBox::Retry: return UiServices::Answer::Retry;
    case QMessageBox::Cancel: return UiServices::Answer::Cancel;
    default: break;
    }
    // Closed without a button: an OK-only box counts as acknowledged, the others as No
    // (Yes/No has no Cancel) or Cancel.
    if (buttons == UiServices::Buttons::Ok)
        return UiServices::Answer::Ok;
    if (buttons == UiServices::Buttons::YesNo || buttons == UiServices::Buttons::YesNoDefaultNo)
        return UiServices::Answer::No;
    return UiServices::Answer::Cancel;
}

Qt::Key modifierKey(Qt::KeyboardModifier modifier)
{
    switch (modifier) {
    case Qt::ControlModifier: return Qt::Key_Control;
    case Qt::ShiftModifier: return Qt::Key_Shift;
    case Qt::AltModifier: return Qt::Key_Alt;
    default: return Qt::Key_unknown;
    }
}

constexpr Qt::KeyboardModifier kModifierOrder[] = {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};

// Sends one event; stops when the receiver went away meanwhile.
bool sendKeyEvent(const QPointer<QWidget> &target, QEvent::Type type, int key,
                  Qt::KeyboardModifiers modifiers, const QString &text = QString())
{
    if (!target)
        return false;
    QKeyEvent event(type, key, modifiers, text);
    QCoreApplication::sendEvent(target.data(), &event);
    return true;
}

// Modifier keys go down before the key and up after it, as on a real keyboard.
void sendStroke(const QPointer<QWidget> &target, const KeyStroke &stroke)
{
    Qt::KeyboardModifiers held;
    for (Qt::KeyboardModifier m : kModifierOrder) {
        if (stroke.modifiers.testFlag(m)) {
            held |= m;
            sendKeyEvent(target, QEvent::KeyPress, modifierKey(m), held);
        }
    }
    sendKeyEvent(target, QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    sendKeyEvent(target, QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
    for (auto it = std::rbegin(kModifierOrder); it != std::rend(kModifierOrder); ++it) {
        if (stroke.modifiers.testFlag(*it)) {
            held &= ~*it;
            sendKeyEvent(target, QEvent::KeyRelease, modifierKey(*it), held);
        }
    }
}

} // namespace

QtUiServices::~QtUiServices()
{
    while (m_waitCursorDepth > 0)
        setWaitCursor(false);
}

QWidget *QtUiServices::dialogParent()
{
    return QApplication::activeWindow();
}

QWidget *QtUiServices::keyTarget()
{
    QWidget *target = QApplication::focusWidget();
    while (target && target->focusProxy())
        target = target->focusProxy();
    return target;
}

UiServices::Answer QtUiServices::messageBox(const QString &text, const QString &title, Icon icon,
                                            Buttons buttons)
{
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton, dialogParent());
    // Texts often carry page titles, addresses or site names: never markup.
    box.setTextFormat(Qt::PlainText);
    const QList<QMessageBox::StandardButton> order = toQtButtons(buttons);
    for (QMessageBox::StandardButton b : order)
        box.addButton(b);
    box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : order.first());
    box.exec();
    return toAnswer(box.standardButton(box.clickedButton()), buttons);
}

std::optional<QString> QtUiServices::inputBox(const QString &prompt, const QString &title,
                                              const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtUiServices::beep()
{
    QApplication::beep();
}

void QtUiServices::clearClipboard()
{
    QApplication::clipboard()->clear();
}

void QtUiServices::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

void QtUiServices::setClipboardSecret(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    // The hint of KDE's Klipper, also honoured by other clipboard managers.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QApplication::clipboard()->setMimeData(data);
}

QString QtUiServices::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtUiServices::sendKeys(const QString &keys)
{
    // Each stroke goes to whatever has the focus by then, as a Tab moves it on.
    for (const KeyStroke &stroke : ParseKeyStrokes(keys)) {
        const QPointer<QWidget> target = keyTarget();
        if (!target)
            return;
        sendStroke(target, stroke);
    }
}

QString QtUiServices::openFileName(const QString &title, const QString &filter, const QString &directory)
{
    return QFileDialog::getOpenFileName(dialogParent(), title, directory, filter);
}

QString QtUiServices::saveFileName(const QString &title, const QString &filter, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(dialogParent(), title, suggestedPath, filter);
}

QString QtUiServices::existingDirectory(const QString &title, const QString &directory)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, directory);
}

void QtUiServices::setWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_waitCursorDepth;
    } else if (m_waitCursorDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitCursorDepth;
    }
}
