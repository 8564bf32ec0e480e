// Any stored auto-input pattern, scrambled or not, gives entries whose value is a login
// value or text of the pattern, never a separator, and a script for each.
#include "app/modEncryption.h"
#include "fuzzinput.h"
#include "siteinfo/autoinput.h"

#include <algorithm>

namespace {

void check(const QString &pattern, const LoginValues &values)
{
    for (const AutoInputEntry &entry : AutoInputEntries(pattern, values)) {
        FUZZ_CHECK(!entry.value.contains(QLatin1String(AutoInputPattern::EntryTerminator)));
        FUZZ_CHECK(!entry.value.contains(QLatin1String(AutoInputPattern::FieldSeparator)));
        // A login value for a marker; any other text stands for itself.
        FUZZ_CHECK(std::find(values.begin(), values.end(), entry.value) != values.end()
                   || pattern.contains(entry.value));
        FUZZ_CHECK(pattern.contains(entry.frame) && pattern.contains(entry.inputName));
        FUZZ_CHECK(!AutoInputEntryScript(entry, QStringLiteral("https://example.test")).isEmpty());
    }
    ShouldApplyAutoInputOnLoad(pattern, pattern, pattern);
    AutoInputHost(pattern);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = utf16Of(data, size);
    const LoginValues values = { QStringLiteral("taro"), QStringLiteral("pa%%%ss"), QStringLiteral("a@b.example"),
                                 QString(), text.left(4), QStringLiteral("'\"\\</script>") };
    check(text, values);
    check(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)), values);
    // As stored in the site record: the site key and the pattern, scrambled.
    check(UnscrambleText(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size))).mid(5), values);
    return 0;
}
