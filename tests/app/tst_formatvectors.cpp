// Stored formats against vectors worked out by hand from their rules: the alphabet, the
// bit swaps and the fillers of the scrambler, the account list line and the read sizes of
// the profile reader. A change to any of them breaks files users already have.
#include "app/accountlist.h"
#include "app/constants.h"
#include "app/inifile.h"
#include "app/modEncryption.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Filler characters of the scrambler; "·" in a vector stands for any one of them.
const QString Fillers = QStringLiteral("!#$%&()*+./:;=?");
const QChar AnyFiller = QChar(0x00B7);

bool matches(const QString &actual, const QString &vector)
{
    if (actual.size() != vector.size())
        return false;
    for (qsizetype i = 0; i < vector.size(); ++i) {
        const bool ok = vector[i] == AnyFiller ? Fillers.contains(actual[i]) : actual[i] == vector[i];
        if (!ok)
            return false;
    }
    return true;
}

// The vector with every "·" replaced by fillers in turn, as another writer may have drawn.
QString withFillers(const QString &vector, int shift)
{
    QString text = vector;
    int n = shift;
    for (QChar &c : text) {
        if (c == AnyFiller)
            c = Fillers[n++ % Fillers.size()];
    }
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// user.dat with two accounts: the account key, "Taro1" with password "pass1" and
// reserved number 0, "Hanako" with the empty password and reserved number 7, both
// passwords as PBKDF2-SHA256, 50000 rounds, salt 00112233445566778899aabbccddeeff.
const char UserDatSalt[] = "00112233445566778899aabbccddeeff";
const char Pass1Hash[] = "53fc0a5ad65da1655a9d9421fb98df44d683abbbdf21155f72b9308d43a2feb3";
const char EmptyHash[] = "ffe60a996ad3dcadcb92afefb58869fa90c33696066aa878bc1fa7f3ab07250b";
QString userDatVector()
{
    return QString::fromUtf8(
        "2g·Lq·bq·L··0w·uw·rg·Fg·ow·y··0··og·0g·r··F··8··Fw·Lg·0q·Lw·yg·f··Xw·ug·"
        "0··2q·og·4w·vw·F··vw·oq·o··o··o··o··vw·o··o··og·og·L··L··Lg·Lg·ow·ow·oq·"
        "oq·Lw·Lw·Lq·Lq·r··r··rg·rg·ug·ug·f··f··fg·fg·uw·uw·uq·uq·fw·fw·vw·oq·Lg·"
        "fw·fg·o··ug·oq·ug·uw·Lw·oq·uw·ug·og·Lw·oq·oq·ug·rg·uw·rg·ow·L··og·fw·f··"
        "rg·r··uw·fw·ow·ow·uw·Lw·r··Lg·ug·f··f··f··uw·fw·L··og·og·oq·oq·fw·Lq·L··"
        "f··rg·Lg·o··r··uw·ow·Lg·ug·L··fw·uq·f··Lg·4w·o··Sw·i··ug·2w·ug·2g·2q·4w·"
        "vw·F··vw·oq·o··o··o··o··vw·o··o··og·og·L··L··Lg·Lg·ow·ow·oq·oq·Lw·Lw·Lq·"
        "Lq·r··r··rg·rg·ug·ug·f··f··fg·fg·uw·uw·uq·uq·fw·fw·vw·fw·fw·uq·Lw·o··ug·"
        "rg·rg·Lw·ug·uw·Lg·uw·fg·ug·uw·fg·f··rg·L··ug·fw·uq·fw·f··oq·r··r··Lw·rg·"
        "fw·ug·rg·o··fg·Lg·Lg·Lw·rg·Lw·o··Lw·Lw·ug·ug·r··Lq·r··f··fg·og·fw·ug·Lq·"
        "fw·Lg·ug·f··o··Lq·L··oq·o··f··4w·Lq·Sw·");
}

} // namespace

class TestFormatVectors : public QObject
{
    Q_OBJECT

private slots:
    // Worked example, "a": code 0x61 = bits 0, 5, 6; the swaps 0-9, 5-10, 6-13 give
    // bits 9, 10, 13 = 0x2600; high group 0x2600 >> 10 = 9 → "u", middle group
    // (0x2600 >> 6) & 15 = 8 → "g", low group 0 → a filler.
    void scramble_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("vector");
        QTest::newRow("one letter") << "a" << QString::fromUtf8("ug·");
        QTest::newRow("ASCII") << "Vendrasel" << QString::fromUtf8("Uw·uq·2w·uw·0··ug·0g·uq·bw·");
        // Full-width katakana ア 0x8341, half-width ｱ 0xB1, wave dash ～ 0x8160 (CP932).
        QTest::newRow("kana") << QString::fromUtf8("アｱ～") << QString::fromUtf8("qgsoghn·C");
        QTest::newRow("kanji") << QString::fromUtf8("漢字") << QString::fromUtf8("5Palh5");
        // No CP932 code: U+D55C travels as codes 0x01D5 and 0x025C; é (U+00E9) as
        // 0x0100 and 0x02E9.
        QTest::newRow("outside the code page") << QString::fromUtf8("한") << QString::fromUtf8("jqhSwv");
        QTest::newRow("accented letter") << QString::fromUtf8("é") << QString::fromUtf8("w··bg4");
        QTest::newRow("empty") << "" << "";
    }

    void scramble()
    {
        QFETCH(QString, plain);
        QFETCH(QString, vector);
        const QString scrambled = ScrambleText(plain);
        QVERIFY2(matches(scrambled, vector), qPrintable(scrambled + " against " + vector));
        // Whatever fillers a writer drew, the text reads back.
        for (int shift : { 0, 5, 11 })
            QCOMPARE(UnscrambleText(withFillers(vector, shift)), plain);
    }

    void userDatWithTwoAccounts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString vector = userDatVector();
        const QString salt = QString::fromLatin1(UserDatSalt);
        const QString file = dir.filePath("user.dat");
        QVERIFY(writeAll(file, withFillers(vector, 3).toLatin1() + "\r\n"));

        const AccountList list = AccountList::load(file);
        QCOMPARE(list.accounts().size(), 2);
        QCOMPARE(list.accounts()[0].userId, QStringLiteral("Taro1"));
        QCOMPARE(list.accounts()[0].password, "$p$50000$" + salt + "$" + Pass1Hash);
        QCOMPARE(list.accounts()[0].reserved, 0);
        QCOMPARE(list.accounts()[1].userId, QStringLiteral("Hanako"));
        QCOMPARE(list.accounts()[1].password, "$p$50000$" + salt + "$" + EmptyHash);
        QCOMPARE(list.accounts()[1].reserved, 7);
        QVERIFY(list.verify("taro1", "pass1"));
        QVERIFY(!list.verify("taro1", "pass2"));
        QVERIFY(list.verify("HANAKO", ""));

        // Written back: one scrambled line of the same text, key first, CR LF.
        AccountList copy = list;
        const QString written = dir.filePath("written.dat");
        QVERIFY(copy.save(written));
        const QByteArray bytes = readAll(written);
        QVERIFY(bytes.endsWith("\r\n"));
        const QString line = QString::fromLatin1(bytes.chopped(2));
        QVERIFY(!line.contains('\n') && !line.contains('\r'));
        QVERIFY2(matches(line, vector), qPrintable(line));
    }

    void userDatKeyIsSkippedNotCompared()
    {
        // Another writer's key of the same length: the records still read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString text = QStringLiteral("abcdefghijklmnopqrstuvTaro1,pass1,3\\");
        QVERIFY(writeAll(dir.filePath("user.dat"), ScrambleText(text).toLatin1() + "\r\n"));
        const AccountList list = AccountList::load(dir.filePath("user.dat"));
        QCOMPARE(list.userIds(), QStringList{ "Taro1" });
        QCOMPARE(list.accounts()[0].reserved, 3);
    }

    // setting.ini as CP932 bytes with CR LF, read as the catalogue reads it.
    void iniReadSizes_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("readSize");
        QTest::addColumn<QString>("expected");
        QTest::newRow("flag, size 5") << "FormSize" << "BottomArea" << 5 << "1";
        QTest::newRow("blanks around =, size 10") << "FormSize" << "LAWidth" << 10 << "2760";
        QTest::newRow("names ignore case") << "formsize" << "lawidth" << 10 << "2760";
        QTest::newRow("five digits, size 10") << "FormSize" << "meW" << 10 << "10965";
        QTest::newRow("five digits, size 5") << "FormSize" << "meW" << 5 << "1096";
        QTest::newRow("blanks before the cut") << "FormSize" << "TextSize" << 5 << "1234";
        QTest::newRow("size 1 gives nothing") << "FormSize" << "BottomArea" << 1 << "";
        QTest::newRow("section in lower case") << "Setting" << "toolbar" << 1024 << "1,2,3,99,4";
        QTest::newRow("key of another section") << "FormSize" << "toolbar" << 1024 << "";
        // 日本語テキスト: two bytes each; size 10 leaves 9 bytes, a character never halved.
        QTest::newRow("double-byte, size 10") << "LeftArea" << "Name" << 10 << QString::fromUtf8("日本語テ");
        QTest::newRow("double-byte, size 9") << "LeftArea" << "Name" << 9 << QString::fromUtf8("日本語テ");
        QTest::newRow("double-byte, size 8") << "LeftArea" << "Name" << 8 << QString::fromUtf8("日本語");
        QTest::newRow("empty value") << "LeftArea" << "Empty" << 5 << "";
        QTest::newRow("missing key") << "LeftArea" << "Stste" << 5 << "";
        QTest::newRow("missing section") << "counter" << "refreshdb" << 5 << "";
    }

    void iniReadSizes()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, readSize);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray bytes = "[FormSize]\r\n"
                                 "BottomArea = 1\r\n"
                                 "LAWidth = 2760\r\n"
                                 "meW=10965\r\n"
                                 "TextSize =   12345  \r\n"
                                 "[setting]\r\n"
                                 "TOOLBAR = 1,2,3,99,4\r\n"
                                 "[LeftArea]\r\n"
                                 "Name = \x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67\r\n"
                                 "Empty =\r\n";
        const QString path = dir.filePath("setting.ini");
        QVERIFY(writeAll(path, bytes));
        const QString value = ReadIniValue(section, key, readSize, path);
        QCOMPARE(value, expected);
        QVERIFY(!value.isNull() || expected.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFormatVectors)
#include "tst_formatvectors.moc"
