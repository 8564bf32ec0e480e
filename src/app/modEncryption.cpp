#include "app/modEncryption.h"

#include "app/codepage.h"

#include <QRandomGenerator>

#include <array>

namespace {

// Group value 1..63 → alphabet[value - 1]; 0 → one of the fillers at random.
constexpr char Alphabet[] = "vwOh49MguqnibP7CsJWpamtKfdHB2kIZoe1xrRDXFj6SyANzLc3l5YEU0-GV8TQ";
constexpr char Fillers[] = "!#$%&()*+./:;=?";

// Eight disjoint swaps of bit positions covering all sixteen.
constexpr std::array<std::pair<int, int>, 8> Swaps{{
    {0, 9}, {1, 14}, {2, 7}, {3, 12}, {4, 15}, {5, 10}, {6, 13}, {8, 11},
}};

// Escapes for UTF-16 units without a CP932 code: lead bytes 0x01 and 0x02 never start
// a CP932 code, so "0x01hh 0x02ll" cannot be mistaken for a real character.
constexpr int EscapeHigh = 0x0100;
constexpr int EscapeLow = 0x0200;

struct GroupTable
{
    std::array<char, 64> charOf{};   // value → character (index 0 unused)
    std::array<int, 128> valueOf{};  // character → value; fillers and strangers read as 0
};

const GroupTable &groups()
{
    static const GroupTable table = [] {
        static_assert(sizeof Alphabet - 1 == 63);
        static_assert(sizeof Fillers - 1 == 15);
        GroupTable t;
        for (int v = 1; v <= 63; ++v) {
            t.charOf[v] = Alphabet[v - 1];
            t.valueOf[uchar(Alphabet[v - 1])] = v;
        }
        return t;
    }();
    return table;
}

quint16 permute(quint16 code)
{
    quint16 out = 0;
    for (const auto &[a, b] : Swaps) {
        out |= quint16(((code >> a) & 1) << b);
        out |= quint16(((code >> b) & 1) << a);
    }
    return out;
}

char groupChar(int value)
{
    // Fillers only hide zeros from the eye; a per-thread generator spares the shared one's lock.
    static thread_local QRandomGenerator fillerChoice(QRandomGenerator::global()->generate());
    if (value == 0)
        return Fillers[fillerChoice.bounded(int(sizeof Fillers - 1))];
    return groups().charOf[value];
}

int groupValue(QChar c)
{
    return c.unicode() < 128 ? groups().valueOf[c.unicode()] : 0;
}

void appendCode(QString &out, quint16 code)
{
    const quint16 p = permute(code);
    out.append(QLatin1Char(groupChar(p >> 10)));
    out.append(QLatin1Char(groupChar((p >> 6) & 0x0F)));
    out.append(QLatin1Char(groupChar(p & 0x3F)));
}

quint16 readCode(const QString &text, qsizetype at)
{
    const int high = groupValue(text.at(at));
    const int middle = groupValue(text.at(at + 1)) & 0x0F;
    const int low = groupValue(text.at(at + 2));
    return permute(quint16(high * 1024 + middle * 64 + low));
}

} // namespace

QString ScrambleText(const QString &plain)
{
    QString out;
    out.reserve(plain.size() * 3);
    for (const QChar c : plain) {
        const int code = CodePage::charCode(c);
        if (code >= 0) {
            appendCode(out, quint16(code));
        } else {
            appendCode(out, quint16(EscapeHigh | (c.unicode() >> 8)));
            appendCode(out, quint16(EscapeLow | (c.unicode() & 0xFF)));
        }
    }
    return out;
}

QString UnscrambleText(const QString &scrambled)
{
    QString out;
    if (scrambled.size() <= 2)
        return out;
    const qsizetype pieces = scrambled.size() / 3; // a shorter last piece is ignored
    for (qsizetype i = 0; i < pieces; ++i) {
        const quint16 code = readCode(scrambled, i * 3);
        if ((code & 0xFF00) == EscapeHigh) {
            const bool hasLow = i + 1 < pieces
                && (readCode(scrambled, (i + 1) * 3) & 0xFF00) == EscapeLow;
            if (hasLow) {
                const quint16 low = readCode(scrambled, ++i * 3) & 0xFF;
                out.append(QChar(char16_t(((code & 0xFF) << 8) | low)));
            } else {
                out.append(QChar::ReplacementCharacter);
            }
        } else {
            out.append(CodePage::codeChar(code));
        }
    }
    return out;
}
