#include "app/modEncryption.h"

#include <QRegularExpression>
#include <QTest>

class TestScrambler : public QObject
{
    Q_OBJECT

    // Every character the scrambled form may contain: the alphabet and the fillers.
    static bool onlyScrambleCharacters(const QString &text)
    {
        static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9\\-!#$%&()*+./:;=?]*$"));
        return allowed.match(text).hasMatch();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("scrambledLength");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one character") << QStringLiteral("a") << 3;
        QTest::newRow("ascii") << QStringLiteral("abc") << 9;
        QTest::newRow("ascii symbols") << QStringLiteral("P@ss w0rd,\\~") << 36;
        QTest::newRow("half-width katakana") << QStringLiteral("ｱｲｳｴｵﾊﾟ") << 21;
        QTest::newRow("kanji and kana") << QStringLiteral("東京都千代田区ｶﾀｶﾅabc") << 42;
        QTest::newRow("wave dash of cp932") << QStringLiteral("～") << 3;
        QTest::newRow("control characters") << QStringLiteral("a\r\nb\t\x01") + QChar(0) << 21;
        // Outside CP932 each UTF-16 unit takes two codes.
        QTest::newRow("accented latin") << QStringLiteral("é") << 6;
        QTest::newRow("emoji") << QStringLiteral("😀") << 12;
        QTest::newRow("rare kanji mixed") << QStringLiteral("a𠮷b") << 18;
        QTest::newRow("hangul") << QStringLiteral("한") << 6;
    }

    void roundTrip()
    {
        QFETCH(QString, plain);
        QFETCH(int, scrambledLength);
        const QString scrambled = ScrambleText(plain);
        QCOMPARE(scrambled.size(), scrambledLength);
        QVERIFY2(onlyScrambleCharacters(scrambled), qPrintable(scrambled));
        QCOMPARE(UnscrambleText(scrambled), plain);
    }

    // Fillers are drawn at random, so the same text usually scrambles differently; each
    // result reads back alike. NUL has every group 0: three fillers per character.
    void fillersReadAsZero()
    {
        const QString plain = QString(64, QChar(0));
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) {
            const QString scrambled = ScrambleText(plain);
            QVERIFY(!scrambled.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9\\-]"))));
            QCOMPARE(UnscrambleText(scrambled), plain);
            seen.insert(scrambled);
        }
        QVERIFY(seen.size() > 1);
    }

    void middleGroupZeroWithEveryFiller()
    {
        // Find a character whose scrambled middle group is a filler, then try all fillers there.
        const QString fillers = QStringLiteral("!#$%&()*+./:;=?");
        QString sample;
        for (char16_t u = 0x20; u < 0x7F && sample.isEmpty(); ++u) {
            const QString s = ScrambleText(QString(QChar(u)));
            if (fillers.contains(s.at(1)) && !fillers.contains(s.at(0)))
                sample = s;
        }
        QVERIFY2(!sample.isEmpty(), "no ASCII character with a zero middle group");
        const QString plain = UnscrambleText(sample);
        for (const QChar f : fillers) {
            QString variant = sample;
            variant[1] = f;
            QCOMPARE(UnscrambleText(variant), plain);
        }
    }

    void everyCp932CharacterRoundTrips()
    {
        QString all;
        for (char16_t u = 0; u < 0xFFFF; ++u)
            if (!QChar::isSurrogate(u))
                all.append(QChar(u));
        QCOMPARE(UnscrambleText(ScrambleText(all)), all);
    }

    void shortOrDamaged_data()
    {
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<int>("plainLength");
        QTest::newRow("one character") << QStringLiteral("A") << 0;
        QTest::newRow("two characters") << QStringLiteral("AB") << 0;
        QTest::newRow("four characters: last piece ignored") << ScrambleText(QStringLiteral("x")) + "Q" << 1;
        QTest::newRow("five characters") << ScrambleText(QStringLiteral("x")) + "QQ" << 1;
        QTest::newRow("blanks and non-ascii") << QStringLiteral("  \u3042\u3042 ~") << 2;
        QTest::newRow("lone escape") << ScrambleText(QStringLiteral("é")).left(3) << 1;
    }

    void shortOrDamaged()
    {
        QFETCH(QString, scrambled);
        QFETCH(int, plainLength);
        QCOMPARE(UnscrambleText(scrambled).size(), plainLength);
    }

    void damagedKeepsWholePieces()
    {
        const QString scrambled = ScrambleText(QStringLiteral("ab")) + "Zz";
        QCOMPARE(UnscrambleText(scrambled), QStringLiteral("ab"));
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
