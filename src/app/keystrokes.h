#pragma once

#include <QList>
#include <QString>
#include <Qt>

// One key press and release, as the desktop's key-stroke notation describes it.
struct KeyStroke
{
    int key = 0;                                   // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;                                  // what the key types, as a real key event carries it

    bool operator==(const KeyStroke &other) const = default;
};

// Parses the key-stroke notation of the desktop's SendKeys: "^" Ctrl, "+" Shift and "%" Alt
// apply to the next key or to a group in parentheses; "~" is Enter; names in braces
// ("{TAB}", "{ENTER}", "{BS}", "{DEL}", "{ESC}", "{HOME}", "{LEFT}", "{F1}" …) name keys and
// may carry a repeat count ("{TAB 3}"); "{+}", "{^}", "{{}" … type the character itself.
// Any other character types itself. An unknown name in braces sends nothing.
QList<KeyStroke> ParseKeyStrokes(const QString &keys);
