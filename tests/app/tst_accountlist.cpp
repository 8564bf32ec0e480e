/*
 * Tests the account list and the password functions under it: parsing the unscrambled text,
 * loading and saving the scrambled user file, case-blind lookup, key derivation, key wrapping, the
 * stored field of a "$p$" verifier optionally followed by a "$k$" wrapped key, the rehash rule and
 * the check on user IDs. Every slot shares one user.dat path in a temporary folder, and init
 * deletes that file before each run, so no slot depends on another. Data-driven checks pair a
 * _data table with a slot that fetches one row at a time. Parse works on the plain text (the key,
 * then "ID,password,reserved\" records). Load and save add scrambling and one CR LF line on top of
 * that text.
 */
#include "app/accountlist.h"
#include "app/constants.h"
#include "app/modEncryption.h"
#include "app/passwordcrypto.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Few rounds keep the tests fast; the stored form carries its own count.
constexpr int FastIterations = 3;

// The account key that opens every text; parse skips as many characters as it has before reading
// records.
const QString Key = QLatin1String(Keys::AccountKey);

// "ID,password,reserved" per account, "|" between accounts.
QString describe(const AccountList &list)
{
    QStringList records;
    for (const Account &a : list.accounts())
        records << a.userId + QLatin1Char(',') + a.password + QLatin1Char(',') + QString::number(a.reserved);
    // An empty list joins to the empty string, which is the expected value of every row that
    // should yield no account.
    return records.join(QLatin1Char('|'));
}

// A missing or unopenable file reads as empty bytes, so the later checks fail on content instead
// of stopping here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns only from this helper, so a failed open records a failure while the calling slot
// carries on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a file the way save writes one: the scrambled text as Latin-1 bytes, then CR LF.
QByteArray scrambledFile(const QString &accountText)
{
    return ScrambleText(accountText).toLatin1() + "\r\n";
}

} // namespace

// The temporary folder lives as long as the test object, so all slots see the same user.dat path.
class TestAccountList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("user.dat")); }

private slots:
    // Runs before each slot and each of its data rows, so a file left behind by one check never
    // reaches the next.
    void init() { QFile::remove(path()); }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        // Text shorter than the key gives no accounts instead of reading part of a record.
        QTest::newRow("shorter than the key") << Key.left(10) << QString();
        QTest::newRow("key alone") << Key << QString();
        // A record counts only once its closing backslash is seen, so a record after the key with
        // no backslash gives nothing.
        QTest::newRow("key and no record end") << Key + QStringLiteral("Taro1,abc,0") << QString();
        QTest::newRow("one record") << Key + QStringLiteral("Taro1,abc,0\\") << QStringLiteral("Taro1,abc,0");
        // The half record after the last backslash is dropped, earlier records keep their order,
        // and an empty password field is kept.
        QTest::newRow("records in order, tail ignored")
            << Key + QStringLiteral("Taro1,abc,0\\hanako,,7\\half,way")
            << QStringLiteral("Taro1,abc,0|hanako,,7");
        // Reserved numbers pass through as signed 32-bit values, the largest one included.
        QTest::newRow("reserved numbers kept")
            << Key + QStringLiteral("Aaaa,x,-5\\Bbbb,y,2147483647\\")
            << QStringLiteral("Aaaa,x,-5|Bbbb,y,2147483647");
        // Only the key's length matters: 22 question marks take its place and the record after
        // them still reads.
        QTest::newRow("key characters are not compared")
            << QString(22, QLatin1Char('?')) + QStringLiteral("Taro1,abc,0\\") << QStringLiteral("Taro1,abc,0");
        // Each middle record breaks one rule and is skipped alone: two fields, four fields, an
        // empty ID, an ID with characters other than letters and digits, a reserved field that is
        // no number or overflows 32 bits, and an empty record between two backslashes; the good
        // records on both sides survive.
        QTest::newRow("damaged records skipped")
            << Key + QStringLiteral("Good1,a,0\\two,fields\\four,f,i,0\\,nokey,0\\Bad/../x,p,0\\"
                                    "Bad2,p,notanumber\\Bad3,p,99999999999\\\\Good2,b,1\\")
            << QStringLiteral("Good1,a,0|Good2,b,1");
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // parse takes the unscrambled text directly; no file or scrambling is involved.
        QCOMPARE(describe(AccountList::parse(text)), expected);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty file") << QByteArray() << QString();
        // A file too short to hold a scrambled key, or holding only a line break, gives an empty
        // list rather than a failure.
        QTest::newRow("line break only") << QByteArray("\r\n") << QString();
        QTest::newRow("one or two characters") << QByteArray("ab") << QString();
        QTest::newRow("scrambled key alone") << scrambledFile(Key) << QString();
        QTest::newRow("scrambled key cut short") << scrambledFile(Key).left(40) << QString();
        // The explicit length 10 keeps the embedded zero byte, which would otherwise end the
        // literal; such bytes must give an empty list.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x81\x40\\,\r\n\xfe", 10) << QString();
        QTest::newRow("one account") << scrambledFile(Key + QStringLiteral("Taro1,abc,0\\"))
                                     << QStringLiteral("Taro1,abc,0");
        const QByteArray two = scrambledFile(Key + QStringLiteral("Taro1,abc,0\\hanako,,3\\"));
        // CR LF and bare LF are removed wherever they sit, so a line split after bytes 30 and 70
        // reads the same as one line.
        QTest::newRow("lines are joined")
            << two.left(30) + "\r\n" + two.mid(30, 40) + "\n" + two.mid(70)
            << QStringLiteral("Taro1,abc,0|hanako,,3");
        // The closing CR LF is optional.
        QTest::newRow("no line end") << two.chopped(2) << QStringLiteral("Taro1,abc,0|hanako,,3");
        // Cutting five bytes removes the CR LF and the last scrambled characters, so the second
        // record loses its closing backslash and is dropped.
        QTest::newRow("last record cut off")
            << scrambledFile(Key + QStringLiteral("Taro1,abc,0\\hanako,,3\\")).chopped(5)
            << QStringLiteral("Taro1,abc,0");
    }

    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        writeAll(path(), file);
        QCOMPARE(describe(AccountList::load(path())), expected);
    }

    void loadMissingFile()
    {
        // With no file, as after init, load gives an empty list, not an error.
        QVERIFY(AccountList::load(path()).isEmpty());
    }

    void saveWritesOneScrambledLine()
    {
        // These passwords are already in the "$p$" form, so save must write the text back
        // unchanged.
        AccountList list = AccountList::parse(
            Key + QStringLiteral("Taro1,$p$3$00$00,0\\hanako,$p$3$11$11,-42\\"));
        QVERIFY(list.save(path()));

        const QByteArray bytes = readAll(path());
        QVERIFY(bytes.endsWith("\r\n"));
        // The only line feed is the closing one, so the whole list sits on one line.
        QCOMPARE(bytes.count('\n'), 1);
        // Unscrambling gives back the key and records exactly, the negative reserved number
        // included.
        QCOMPARE(UnscrambleText(QString::fromLatin1(bytes.chopped(2))),
                 Key + QStringLiteral("Taro1,$p$3$00$00,0\\hanako,$p$3$11$11,-42\\"));
        // Group and others must have no read permission on the saved file.
        QCOMPARE(QFile::permissions(path()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void emptyListKeepsTheKey()
    {
        AccountList list;
        // Even with no accounts the file holds the key, keeping the layout load expects.
        QVERIFY(list.save(path()));
        QCOMPARE(UnscrambleText(QString::fromLatin1(readAll(path()).chopped(2))), Key);
    }

    // An older list kept the passwords in plain text: still accepted, hashed once rewritten,
    // and the reserved number survives the rewrite.
    void plainPasswordsHashedAtRewrite()
    {
        writeAll(path(), scrambledFile(Key + QStringLiteral("Taro1,secret1,17\\Nopass,,0\\")));
        AccountList list = AccountList::load(path());
        // Lookup ignores case, and the plain password still verifies before any rewrite.
        QVERIFY(list.verify(QStringLiteral("taro1"), QStringLiteral("secret1")));
        // Saving is the step that turns plain passwords into hashes.
        QVERIFY(list.save(path()));

        const QString text = UnscrambleText(QString::fromLatin1(readAll(path()).chopped(2)));
        // The plain secret no longer appears anywhere in the unscrambled text.
        QVERIFY(!text.contains(QStringLiteral("secret1")));
        const AccountList reread = AccountList::load(path());
        QCOMPARE(reread.userIds(), QStringList({QStringLiteral("Taro1"), QStringLiteral("Nopass")}));
        QCOMPARE(reread.accounts()[0].reserved, 17);
        for (const Account &a : reread.accounts())
            QVERIFY2(a.password.startsWith(QStringLiteral("$p$")), qPrintable(a.password));
        QVERIFY(reread.verify(QStringLiteral("Taro1"), QStringLiteral("secret1")));
        QVERIFY(!reread.verify(QStringLiteral("Taro1"), QStringLiteral("secret2")));
        // An empty typed password matches the hashed empty password, with the ID in any case.
        QVERIFY(reread.verify(QStringLiteral("NOPASS"), QString()));
    }

    // Published PBKDF2-HMAC-SHA256 vectors (RFC 7914 section 11 and the RFC 6070 inputs).
    void deriveKnownVectors_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("keyLength");
        QTest::addColumn<QByteArray>("key");
        // Key lengths are in bytes; 64 bytes needs two 32-byte SHA-256 output blocks.
        QTest::newRow("two rounds") << "password" << QByteArray("salt") << 2 << 32
                                    << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("RFC 7914, two blocks")
            << "passwd" << QByteArray("salt") << 1 << 64
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("one round") << "password" << QByteArray("salt") << 1 << 32
                                   << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    }

    void deriveKnownVectors()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, keyLength);
        QFETCH(QByteArray, key);
        // toHex gives lowercase digits, the form the expected keys are written in.
        QCOMPARE(DerivePasswordKey(password, salt, iterations, keyLength).toHex(), key);
    }

    // RFC 3394 section 4.6: 256 bits of key data wrapped with a 256-bit key.
    void wrapKnownVector()
    {
        const QByteArray kek = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");
        const QByteArray key = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF000102030405060708090A0B0C0D0E0F");
        const QByteArray wrapped = QByteArray::fromHex("28C9F404C4B810F4CBCCB35CFB87F8263F5786E2D80ED326"
                                                       "CBC7F0E71A99F43BFB988B9B7A02DD21");
        // Wrapping has no random part, so its exact output is known; the result is 8 bytes longer
        // than the key, 40 bytes for 32.
        QCOMPARE(WrapKey(kek, key), wrapped);
        QCOMPARE(UnwrapKey(kek, wrapped), key);

        QByteArray otherKek = kek;
        otherKek[0] = char(otherKek[0] ^ 1);
        // A one-bit change in the wrapping key makes unwrap return empty bytes instead of a wrong
        // key.
        QVERIFY(UnwrapKey(otherKek, wrapped).isEmpty());
        QByteArray changed = wrapped;
        changed[20] = char(changed[20] ^ 0x80);
        // Flipping the top bit of one wrapped byte fails the same integrity check.
        QVERIFY(UnwrapKey(kek, changed).isEmpty());
        // Dropping the last 8 bytes, one 64-bit block, is rejected as well.
        QVERIFY(UnwrapKey(kek, wrapped.chopped(8)).isEmpty());
    }

    // A field worked out by hand: the verifier is PBKDF2("passwd", "salt", 1) (RFC 7914),
    // and the key part wraps the RFC 3394 key data with PBKDF2("passwd", "salt", 1) as
    // the key-encryption key (the wrap computed with another implementation).
    void storedFieldVector()
    {
        // Each part reads prefix, round count, hex salt and hex output, separated by dollar signs.
        const QString verifier = QStringLiteral("$p$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
        // The 80 hex digits hold the 40 wrapped bytes of a 32-byte key.
        const QString keyPart = QStringLiteral("$k$1$73616c74$"
                                               "a29f48b1496b099da1cc01b65c73a0579887f5d9a8ea5566139d7f63c25d3e154f335d26ceb43697");
        const QByteArray key = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF000102030405060708090A0B0C0D0E0F");

        QVERIFY(VerifyPassword(QStringLiteral("passwd"), verifier));
        // A key part after the verifier does not disturb the password check.
        QVERIFY(VerifyPassword(QStringLiteral("passwd"), verifier + keyPart));
        QVERIFY(!VerifyPassword(QStringLiteral("passwe"), verifier + keyPart));
        QCOMPARE(UnwrapDatabaseKey(QStringLiteral("passwd"), verifier + keyPart), key);
        QVERIFY(UnwrapDatabaseKey(QStringLiteral("passwe"), verifier + keyPart).isEmpty());
        // With no key part there is nothing to unwrap, so the result is empty.
        QVERIFY(UnwrapDatabaseKey(QStringLiteral("passwd"), verifier).isEmpty());
        // One round is below the current count, so this field asks for a rehash.
        QVERIFY(NeedsRehash(verifier + keyPart));

        // What this version writes: the same layout with today's iterations.
        const QString written = HashPassword(QStringLiteral("passwd")) + WrapDatabaseKey(QStringLiteral("passwd"), key);
        // Both parts use 600000 rounds and a 16-byte salt (32 hex digits); the verifier output is
        // 32 bytes and the wrapped key 40.
        static const QRegularExpression format(QStringLiteral(
            "^\\$p\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{64}\\$k\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{80}$"));
        QVERIFY2(format.match(written).hasMatch(), qPrintable(written));
        // A field written just now needs no rehash and still unwraps to the same key.
        QVERIFY(!NeedsRehash(written));
        QCOMPARE(UnwrapDatabaseKey(QStringLiteral("passwd"), written), key);
    }

    void needsRehash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("rehash");
        const QByteArray key(32, 'k');
        const QString today = HashPassword("abc");
        const QString wrapped = WrapDatabaseKey("abc", key);
        // A plain password, even an empty one, always needs a rehash.
        QTest::newRow("plain") << "abc" << true;
        QTest::newRow("plain empty") << "" << true;
        // A verifier alone needs a rewrite because it carries no wrapped key.
        QTest::newRow("verifier without a key") << today << true;
        // Fewer rounds in either part than the current count are enough to ask for a rehash.
        QTest::newRow("fewer rounds in the verifier") << HashPassword("abc", 50000) + wrapped << true;
        QTest::newRow("fewer rounds in the key") << today + WrapDatabaseKey("abc", key, 50000) << true;
        QTest::newRow("today's field") << today + wrapped << false;
        // A key part cut short counts as damaged and asks for a rewrite too.
        QTest::newRow("damaged key part") << today + wrapped.chopped(2) << true;
    }

    void needsRehash()
    {
        QFETCH(QString, stored);
        QFETCH(bool, rehash);
        QCOMPARE(NeedsRehash(stored), rehash);
    }

    void hashFormat()
    {
        // Three rounds keep the slot fast; the count is stored in the field itself, so verify
        // needs no extra argument.
        const QString a = HashPassword(QStringLiteral("abc"), FastIterations);
        const QString b = HashPassword(QStringLiteral("abc"), FastIterations);
        static const QRegularExpression format(QStringLiteral("^\\$p\\$3\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
        QVERIFY2(format.match(a).hasMatch(), qPrintable(a));
        QVERIFY2(a != b, "every hash gets its own salt");
        // A hash is never taken for a plain password.
        QVERIFY(!IsPlainPassword(a));
        QVERIFY(VerifyPassword(QStringLiteral("abc"), a));
        QVERIFY(VerifyPassword(QStringLiteral("abc"), b));
    }

    void verify_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        const QString hash = HashPassword(QStringLiteral("abc1"), FastIterations);
        // Stored text without the prefix is compared as a plain password.
        QTest::newRow("plain same") << "abc1" << "abc1" << true;
        QTest::newRow("plain other") << "abc2" << "abc1" << false;
        QTest::newRow("plain empty") << "" << "" << true;
        QTest::newRow("plain empty against text") << "" << "abc1" << false;
        // A plain field has at most 32 characters and no upper case; a stored value breaking
        // either rule matches nothing, not even itself.
        QTest::newRow("plain 32") << QString(32, u'a') << QString(32, u'a') << true;
        QTest::newRow("33 characters is no plain field") << QString(33, u'a') << QString(33, u'a') << false;
        QTest::newRow("upper case is no plain field") << "ABC" << "ABC" << false;
        QTest::newRow("hash same") << "abc1" << hash << true;
        QTest::newRow("hash other") << "abc2" << hash << false;
        QTest::newRow("hash empty typed") << "" << hash << false;
        // Typing the stored hash fails: a verifier is never compared as text.
        QTest::newRow("typed the stored hash") << hash << hash << false;
        QString badIterations = hash;
        // Round counts are checked before use, so zero and an excessive count are refused rather
        // than run.
        badIterations.replace(QStringLiteral("$p$3$"), QStringLiteral("$p$0$"));
        QTest::newRow("zero rounds") << "abc1" << badIterations << false;
        badIterations.replace(QStringLiteral("$p$0$"), QStringLiteral("$p$999999999$"));
        QTest::newRow("too many rounds") << "abc1" << badIterations << false;
        // A non-hex digit in the output, a missing output, or a shortened output each fail rather
        // than matching a prefix.
        QTest::newRow("not hex") << "abc1" << QString(hash).replace(hash.size() - 1, 1, u'g') << false;
        QTest::newRow("missing part") << "abc1" << hash.left(hash.lastIndexOf(u'$')) << false;
        QTest::newRow("hash cut short") << "abc1" << hash.chopped(2) << false;
        QTest::newRow("bare prefix") << "abc1" << "$p$" << false;
        // A key part alone holds no verifier, so no password matches it.
        QTest::newRow("key part alone") << "abc1" << WrapDatabaseKey("abc1", QByteArray(32, 'k'), FastIterations) << false;
        QTest::newRow("hash and key part") << "abc1" << hash + WrapDatabaseKey("abc1", QByteArray(32, 'k'), FastIterations) << true;
    }

    void verify()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        QCOMPARE(VerifyPassword(typed, stored), matches);
    }

    void addRemoveAndChange()
    {
        // Different fill bytes per account show which key each field unwraps to.
        const QByteArray taroKey(32, 't');
        const QByteArray hanakoKey(32, 'h');
        AccountList list;
        // add hashes the password and wraps the given key into the one stored field.
        list.add(QStringLiteral("Taro1"), QStringLiteral("abc"), taroKey);
        list.add(QStringLiteral("hanako"), QString(), hanakoKey);
        QCOMPARE(list.userIds(), QStringList({QStringLiteral("Taro1"), QStringLiteral("hanako")}));
        // A new account starts with reserved number 0.
        QCOMPARE(list.accounts()[1].reserved, 0);
        // indexOf ignores case and gives -1 for an unknown ID.
        QCOMPARE(list.indexOf(QStringLiteral("TARO1")), 0);
        QCOMPARE(list.indexOf(QStringLiteral("nobody")), -1);
        QVERIFY(list.verify(QStringLiteral("taro1"), QStringLiteral("abc")));
        QVERIFY(!list.verify(QStringLiteral("nobody"), QStringLiteral("abc")));

        QCOMPARE(UnwrapDatabaseKey(QStringLiteral("abc"), list.storedPassword(QStringLiteral("taro1"))), taroKey);
        QCOMPARE(UnwrapDatabaseKey(QString(), list.storedPassword(QStringLiteral("hanako"))), hanakoKey);

        // changePassword needs the old password; a wrong one fails and leaves the field as it was.
        QVERIFY(!list.changePassword(QStringLiteral("HANAKO"), QStringLiteral("wrong"), QStringLiteral("new1")));
        QVERIFY(list.verify(QStringLiteral("hanako"), QString()));
        // With the right old password, here the empty one, the field is rewritten for the new
        // password.
        QVERIFY(list.changePassword(QStringLiteral("HANAKO"), QString(), QStringLiteral("new1")));
        QVERIFY(list.verify(QStringLiteral("hanako"), QStringLiteral("new1")));
        QVERIFY(!list.verify(QStringLiteral("hanako"), QString()));
        // The same key, now wrapped for the new password only.
        QCOMPARE(UnwrapDatabaseKey(QStringLiteral("new1"), list.storedPassword(QStringLiteral("hanako"))), hanakoKey);
        QVERIFY(UnwrapDatabaseKey(QString(), list.storedPassword(QStringLiteral("hanako"))).isEmpty());
        // An unknown ID cannot be changed.
        QVERIFY(!list.changePassword(QStringLiteral("nobody"), QString(), QStringLiteral("x")));

        list.remove(QStringLiteral("taro1"));
        QCOMPARE(list.userIds(), QStringList({QStringLiteral("hanako")}));
    }

    void removeTakesEveryCaseVariant()
    {
        // Two IDs differ only in case, so one remove call must take both.
        AccountList list = AccountList::parse(Key + QStringLiteral("Taro1,a,0\\Jiro2,b,0\\taro1,c,0\\"));
        list.remove(QStringLiteral("TARO1"));
        QCOMPARE(describe(list), QStringLiteral("Jiro2,b,0"));
    }

    void accountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The empty string passes; only ASCII letters and digits are allowed, so blanks,
        // full-width forms, accents and the comma and backslash that separate stored records are
        // refused.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters and digits") << "AZaz09Taro1" << true;
        QTest::newRow("blank") << "ta ro" << false;
        QTest::newRow("full-width letter") << "taroＡ" << false;
        QTest::newRow("full-width digit") << "taro１" << false;
        QTest::newRow("accented") << "tarö" << false;
        QTest::newRow("comma") << "ta,ro" << false;
        QTest::newRow("backslash") << "ta\\ro" << false;
        QTest::newRow("underscore") << "ta_ro" << false;
    }

    void accountText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(IsAccountText(text), accepted);
    }
};

// Builds main around a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAccountList)
#include "tst_accountlist.moc"
