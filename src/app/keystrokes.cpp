#include "app/keystrokes.h"

#include <QHash>

namespace {

struct NamedKey
{
    int key;
    QString text;
};

const QHash<QString, NamedKey> &namedKeys()
{
    static const QHash<QString, NamedKey> keys = [] {
        QHash<QString, NamedKey> k{
            {"TAB", {Qt::Key_Tab, "\t"}},
            {"ENTER", {Qt::Key_Return, "\r"}},
            {"BS", {Qt::Key_Backspace, "\b"}},
            {"BKSP", {Qt::Key_Backspace, "\b"}},
            {"BACKSPACE", {Qt::Key_Backspace, "\b"}},
            {"DEL", {Qt::Key_Delete, "\x7f"}},
            {"DELETE", {Qt::Key_Delete, "\x7f"}},
            {"ESC", {Qt::Key_Escape, "\x1b"}},
            {"INS", {Qt::Key_Insert, {}}},
            {"INSERT", {Qt::Key_Insert, {}}},
            {"HOME", {Qt::Key_Home, {}}},
            {"END", {Qt::Key_End, {}}},
            {"PGUP", {Qt::Key_PageUp, {}}},
            {"PGDN", {Qt::Key_PageDown, {}}},
            {"LEFT", {Qt::Key_Left, {}}},
            {"RIGHT", {Qt::Key_Right, {}}},
            {"UP", {Qt::Key_Up, {}}},
            {"DOWN", {Qt::Key_Down, {}}},
        };
        for (int n = 1; n <= 16; ++n)
            k.insert(QStringLiteral("F%1").arg(n), {Qt::Key_F1 + n - 1, {}});
        return k;
    }();
    return keys;
}

// Text a real key event carries: Ctrl+letter gives the control character.
KeyStroke stroke(int key, QString text, Qt::KeyboardModifiers modifiers)
{
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter && modifiers.testFlag(Qt::ControlModifier))
        text = QChar(key - Qt::Key_A + 1);
    else if (letter && modifiers.testFlag(Qt::ShiftModifier))
        text = text.toUpper();
    return {key, modifiers, text};
}

KeyStroke characterStroke(QChar c, Qt::KeyboardModifiers modifiers)
{
    return stroke(c.toUpper().unicode(), QString(c), modifiers);
}

Qt::KeyboardModifiers modifierOf(QChar c)
{
    switch (c.unicode()) {
    case '^': return Qt::ControlModifier;
    case '+': return Qt::ShiftModifier;
    case '%': return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

// "{NAME}" or "{NAME count}" starting at keys[open]; returns the index after "}" or -1.
int parseBraces(const QString &keys, int open, Qt::KeyboardModifiers modifiers, QList<KeyStroke> &out)
{
    // "{}}" types a closing brace, so the search for "}" starts after the first character.
    const int close = keys.indexOf(u'}', open + 2);
    if (close < 0)
        return -1;
    QString name = keys.mid(open + 1, close - open - 1);
    int count = 1;
    const int space = name.lastIndexOf(u' ');
    if (space > 0) {
        bool ok = false;
        const int n = name.mid(space + 1).toInt(&ok);
        if (ok && n >= 0) {
            count = n;
            name.truncate(space);
        }
    }
    QList<KeyStroke> one;
    if (name.size() == 1)
        one.append(characterStroke(name.at(0), modifiers));
    else if (const auto it = namedKeys().constFind(name.toUpper()); it != namedKeys().constEnd())
        one.append(stroke(it->key, it->text, modifiers));
    for (int i = 0; i < count; ++i)
        out.append(one);
    return close + 1;
}

} // namespace

QList<KeyStroke> ParseKeyStrokes(const QString &keys)
{
    QList<KeyStroke> out;
    Qt::KeyboardModifiers pending;
    int i = 0;
    while (i < keys.size()) {
        const QChar c = keys.at(i);
        if (const auto m = modifierOf(c); m != Qt::NoModifier) {
            pending |= m;
            ++i;
            continue;
        }
        if (c == u'(') {
            const int close = keys.indexOf(u')', i + 1);
            if (close >= 0) {
                for (KeyStroke s : ParseKeyStrokes(keys.mid(i + 1, close - i - 1))) {
                    s = stroke(s.key, s.text, s.modifiers | pending);
                    out.append(s);
                }
                pending = {};
                i = close + 1;
                continue;
            }
        } else if (c == u'{') {
            const int next = parseBraces(keys, i, pending, out);
            if (next >= 0) {
                pending = {};
                i = next;
                continue;
            }
        } else if (c == u'~') {
            out.append(stroke(Qt::Key_Return, QStringLiteral("\r"), pending));
            pending = {};
            ++i;
            continue;
        }
        out.append(characterStroke(c, pending));
        pending = {};
        ++i;
    }
    return out;
}
