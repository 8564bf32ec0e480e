// Any text comes back from scrambling, as one line of the alphabet and fillers; any
// scrambled text reads without harm.
#include "app/modEncryption.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = utf16Of(data, size);
    const QString scrambled = ScrambleText(text);
    FUZZ_CHECK(scrambled.size() >= text.size() * 3 && scrambled.size() % 3 == 0);
    for (const QChar c : scrambled)
        FUZZ_CHECK(c.unicode() > 32 && c.unicode() < 127);
    FUZZ_CHECK(UnscrambleText(scrambled) == text);

    UnscrambleText(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)));
    UnscrambleText(text);
    return 0;
}
