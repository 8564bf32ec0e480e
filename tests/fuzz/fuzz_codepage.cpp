// CP932 conversion of any bytes and any text: codes that exist convert back, byte
// clipping never exceeds its limit or halves a character.
#include "app/codepage.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = CodePage::toUnicode(bytes);
    CodePage::decodeLines(bytes);

    const QString text = utf16Of(data, size);
    CodePage::fromUnicode(text);
    const int limit = size > 0 ? data[0] % 16 : 0;
    const QString clipped = ClipToBytes(text, limit);
    FUZZ_CHECK(text.startsWith(clipped));
    FUZZ_CHECK(ByteLength(clipped) <= qMax(limit, 0));

    for (const QString &sample : { decoded, text }) {
        for (const QChar c : sample) {
            const int code = CodePage::charCode(c);
            if (code >= 0)
                FUZZ_CHECK(CodePage::codeChar(code) == c);
        }
    }
    const QString representable = CodePage::toUnicode(CodePage::fromUnicode(decoded));
    FUZZ_CHECK(CodePage::toUnicode(CodePage::fromUnicode(representable)) == representable);
    return 0;
}
