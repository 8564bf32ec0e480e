// The account list reader takes any file; what it reads is written back and read again
// unchanged.
#include "app/accountlist.h"
#include "app/modEncryption.h"
#include "fuzzinput.h"

namespace {

void readTwice(const QString &accountText)
{
    const AccountList list = AccountList::parse(accountText);
    const AccountList again = AccountList::parse(list.toText());
    FUZZ_CHECK(again.accounts().size() == list.accounts().size());
    for (qsizetype i = 0; i < list.accounts().size(); ++i) {
        FUZZ_CHECK(again.accounts()[i].userId == list.accounts()[i].userId);
        FUZZ_CHECK(again.accounts()[i].password == list.accounts()[i].password);
        FUZZ_CHECK(again.accounts()[i].reserved == list.accounts()[i].reserved);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the file holds it: scrambled bytes of one line.
    readTwice(UnscrambleText(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size))));
    // As any unscrambled text.
    readTwice(utf16Of(data, size));
    return 0;
}
