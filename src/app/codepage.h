#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Japanese code page (CP932, Microsoft's Shift_JIS) through glibc iconv.
namespace CodePage {

// Characters without a CP932 code become '?' (use the scrambler's escape where a
// character must survive).
QByteArray fromUnicode(const QString &text);
QString toUnicode(const QByteArray &bytes);

// CP932 code of one UTF-16 unit: a byte value below 256, or lead * 256 + trail;
// -1 when the unit has no code that converts back to it.
int charCode(QChar c);
// Character for a CP932 code; an undefined code gives U+FFFD.
QChar codeChar(int code);

// CP932 text files: CR LF line ends.
QByteArray encodeLines(const QStringList &lines);
QStringList decodeLines(const QByteArray &bytes);

}

// Number of bytes of the text in the Japanese code page.
int ByteLength(const QString &text);
// The longest prefix of at most limit bytes; never splits a double-byte character.
QString ClipToBytes(const QString &text, int limit);
