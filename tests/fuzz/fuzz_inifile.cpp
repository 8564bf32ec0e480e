// The profile reader takes any file and never returns more than read size - 1 bytes;
// a value written into any file reads back.
#include "app/codepage.h"
#include "app/inifile.h"
#include "fuzzinput.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where possible: every rewrite of the file is flushed to its disk.
    static QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/vendrasel-fuzz-XXXXXX")
                                                                       : QString());
    const QString path = dir.filePath(QStringLiteral("setting.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // The first bytes choose the read size; section and key come from the file's own
    // words as often as not.
    const int readSize = size > 0 ? data[0] % 40 : 5;
    for (const char *section : { "FormSize", "formsize", "Setting", "" }) {
        for (const char *key : { "LAWidth", "toolbar", "", "=" }) {
            const QString value = ReadIniValue(QString::fromLatin1(section), QString::fromLatin1(key), readSize, path);
            FUZZ_CHECK(ByteLength(value) <= qMax(readSize - 1, 0));
            FUZZ_CHECK(value == value.trimmed());
        }
    }

    WriteIniValue(QStringLiteral("Fuzz"), QStringLiteral("Key1"), QStringLiteral("値 42"), path);
    FUZZ_CHECK(ReadIniValue(QStringLiteral("fuzz"), QStringLiteral("key1"), 100, path) == QStringLiteral("値 42"));
    return 0;
}
