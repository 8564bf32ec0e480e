#include "app/codepage.h"

#include <QStringList>

#include <array>
#include <iconv.h>
#include <memory>

namespace {

constexpr char16_t NoChar = 0xFFFF;

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Both directions between UTF-16 code units and CP932 codes, filled once from glibc.
// A unit counts as representable only when its code decodes back to the same unit.
struct Tables
{
    std::array<int, 0x10000> codeOfUnit;      // -1: no CP932 code
    std::array<char16_t, 0x10000> unitOfCode; // NoChar: code undefined

    Tables()
    {
        codeOfUnit.fill(-1);
        unitOfCode.fill(NoChar);
        iconv_t dec = iconv_open("UTF-16LE", "CP932");
        if (dec == reinterpret_cast<iconv_t>(-1))
            return;
        for (int code = 0; code < 0x100; ++code)
            if (!isLeadByte(code))
                decodeOne(dec, code);
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (isLeadByte(lead))
                for (int trail = 0x40; trail <= 0xFC; ++trail)
                    if (trail != 0x7F)
                        decodeOne(dec, lead * 256 + trail);
        iconv_close(dec);

        iconv_t enc = iconv_open("CP932", "UTF-16LE");
        if (enc == reinterpret_cast<iconv_t>(-1))
            return;
        for (int unit = 0; unit < 0x10000; ++unit) {
            if (unit >= 0xD800 && unit <= 0xDFFF)
                continue;
            const int code = encodeOne(enc, unit);
            if (code >= 0 && unitOfCode[code] == unit)
                codeOfUnit[unit] = code;
        }
        iconv_close(enc);
    }

    void decodeOne(iconv_t cd, int code)
    {
        char in[2];
        size_t inLeft = 0;
        if (code < 0x100) {
            in[0] = char(code);
            inLeft = 1;
        } else {
            in[0] = char(code >> 8);
            in[1] = char(code & 0xFF);
            inLeft = 2;
        }
        char out[8];
        char *inPtr = in;
        char *outPtr = out;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
            return;
        if (sizeof out - outLeft != 2) // only single UTF-16 units
            return;
        unitOfCode[code] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
    }

    static int encodeOne(iconv_t cd, int unit)
    {
        char in[2] = {char(unit & 0xFF), char(unit >> 8)};
        char out[8];
        char *inPtr = in;
        char *outPtr = out;
        size_t inLeft = 2;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
            return -1;
        const size_t n = sizeof out - outLeft;
        if (n == 1)
            return uchar(out[0]);
        if (n == 2)
            return uchar(out[0]) * 256 + uchar(out[1]);
        return -1;
    }
};

const Tables &tables()
{
    static const auto t = std::make_unique<Tables>();
    return *t;
}

} // namespace

namespace CodePage {

int charCode(QChar c)
{
    return tables().codeOfUnit[c.unicode()];
}

QChar codeChar(int code)
{
    if (code < 0 || code > 0xFFFF)
        return QChar::ReplacementCharacter;
    const char16_t unit = tables().unitOfCode[code];
    return unit == NoChar ? QChar(QChar::ReplacementCharacter) : QChar(unit);
}

QByteArray fromUnicode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one replacement for the whole pair
        const int code = charCode(c);
        if (code < 0)
            bytes.append('?');
        else if (code < 0x100)
            bytes.append(char(code));
        else
            bytes.append(char(code >> 8)).append(char(code & 0xFF));
    }
    return bytes;
}

QString toUnicode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (isLeadByte(b) && i + 1 < bytes.size()) {
            text.append(codeChar(b * 256 + uchar(bytes.at(i + 1))));
            ++i;
        } else {
            text.append(codeChar(b));
        }
    }
    return text;
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes.append(fromUnicode(line)).append("\r\n");
    return bytes;
}

QStringList decodeLines(const QByteArray &bytes)
{
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(toUnicode(line));
    }
    if (bytes.endsWith('\n'))
        lines.removeLast(); // the final line break ends the last line, it starts none
    return lines;
}

} // namespace CodePage

namespace {
// Bytes one character takes; a surrogate pair counts once, as its replacement.
int charBytes(const QString &text, qsizetype i, qsizetype *units)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return 1;
    }
    *units = 1;
    const int code = CodePage::charCode(c);
    return code >= 0x100 ? 2 : 1;
}
}

int ByteLength(const QString &text)
{
    int total = 0;
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        total += charBytes(text, i, &units);
    return total;
}

QString ClipToBytes(const QString &text, int limit)
{
    if (limit <= 0)
        return QString();
    int total = 0;
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const int width = charBytes(text, i, &units);
        if (total + width > limit)
            return text.left(i);
        total += width;
    }
    return text;
}
