#include "app/keystrokes.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<KeyStroke>)

namespace {
KeyStroke k(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    return {key, modifiers, text};
}
}

class TestKeyStrokes : public QObject
{
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<KeyStroke>>("expected");

        const auto ctrl = Qt::ControlModifier;
        const auto shift = Qt::ShiftModifier;
        const auto none = Qt::NoModifier;

        QTest::newRow("paste") << "^v" << QList{k(Qt::Key_V, ctrl, "\x16")};
        QTest::newRow("tab") << "{TAB}" << QList{k(Qt::Key_Tab, none, "\t")};
        QTest::newRow("name in lower case") << "{tab}" << QList{k(Qt::Key_Tab, none, "\t")};
        QTest::newRow("enter and tilde")
            << "{ENTER}~" << QList{k(Qt::Key_Return, none, "\r"), k(Qt::Key_Return, none, "\r")};
        QTest::newRow("backspace") << "{BS}" << QList{k(Qt::Key_Backspace, none, "\b")};
        QTest::newRow("plain characters")
            << "a1 " << QList{k(Qt::Key_A, none, "a"), k(Qt::Key_1, none, "1"), k(Qt::Key_Space, none, " ")};
        QTest::newRow("modifier applies to next key only")
            << "^ab" << QList{k(Qt::Key_A, ctrl, "\x01"), k(Qt::Key_B, none, "b")};
        QTest::newRow("shift upper-cases")
            << "+a" << QList{k(Qt::Key_A, shift, "A")};
        QTest::newRow("group takes the modifier")
            << "^(ab)c" << QList{k(Qt::Key_A, ctrl, "\x01"), k(Qt::Key_B, ctrl, "\x02"), k(Qt::Key_C, none, "c")};
        QTest::newRow("combined modifiers")
            << "^+{HOME}" << QList{k(Qt::Key_Home, ctrl | shift, "")};
        QTest::newRow("repeat count")
            << "{TAB 3}" << QList{k(Qt::Key_Tab, none, "\t"), k(Qt::Key_Tab, none, "\t"), k(Qt::Key_Tab, none, "\t")};
        QTest::newRow("literal specials")
            << "{+}{^}{}}{{}" << QList{k(Qt::Key_Plus, none, "+"), k(Qt::Key_AsciiCircum, none, "^"),
                                     k(Qt::Key_BraceRight, none, "}"), k(Qt::Key_BraceLeft, none, "{")};
        QTest::newRow("function key") << "{F12}" << QList{k(Qt::Key_F12, none, "")};
        QTest::newRow("unknown name sends nothing") << "{NOSUCH}x" << QList{k(Qt::Key_X, none, "x")};
        QTest::newRow("unclosed brace is literal")
            << "{TA" << QList{k(Qt::Key_BraceLeft, none, "{"), k(Qt::Key_T, none, "T"), k(Qt::Key_A, none, "A")};
        QTest::newRow("japanese character") << QString::fromUtf8("あ") << QList{k(0x3042, none, QString::fromUtf8("あ"))};
        QTest::newRow("empty") << "" << QList<KeyStroke>{};
    }

    void parses()
    {
        QFETCH(QString, keys);
        QFETCH(QList<KeyStroke>, expected);
        const QList<KeyStroke> actual = ParseKeyStrokes(keys);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual[i].key, expected[i].key);
            QCOMPARE(actual[i].modifiers, expected[i].modifiers);
            QCOMPARE(actual[i].text, expected[i].text);
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyStrokes)
#include "tst_keystrokes.moc"
