#include "tree/sitesearch.h"

#include <QTest>

class TestSiteSearch : public QObject
{
    Q_OBJECT

private slots:
    void wordsOfASearchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("full-width space") << QStringLiteral("Shop\u3000Tokyo") << QStringList{"shop", "tokyo"};
        QTest::newRow("runs of blanks") << QStringLiteral("  a   B  ") << QStringList{"a", "b"};
        QTest::newRow("mixed blanks") << QStringLiteral("\u3000x \u3000\u3000y\u3000") << QStringList{"x", "y"};
        QTest::newRow("all blank") << QStringLiteral(" \u3000 ") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("tab stays inside a word") << QStringLiteral("a\tb") << QStringList{"a\tb"};
        QTest::newRow("full-width letters lowered") << QStringLiteral("ＡＢＣ") << QStringList{"ａｂｃ"};
    }

    void wordsOfASearchText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(SearchWords(text), words);
    }

    // The lower-case copy of a node's text that the search compares with.
    void loweredTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lowered");
        QTest::newRow("capital first") << QStringLiteral("Amazon") << QStringLiteral("amazon");
        QTest::newRow("capital last") << QStringLiteral("shop ABC") << QStringLiteral("shop abc");
        QTest::newRow("kana and digits unchanged") << QStringLiteral("サイト 12(3)") << QStringLiteral("サイト 12(3)");
        QTest::newRow("kana then full-width capital") << QStringLiteral("ショップＺ") << QStringLiteral("ショップｚ");
        QTest::newRow("accented capital") << QStringLiteral("café É") << QStringLiteral("café é");
        QTest::newRow("empty") << QString() << QString();
    }

    void loweredTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, lowered);
        QCOMPARE(LowerCased(text), lowered);
        QString buffer = QStringLiteral("longer leftover text");
        LowerCaseInto(text, buffer);
        QCOMPARE(buffer, lowered);
    }

    // A word occurs in a text when the text matches "*" + word + "*".
    void wordPatterns_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("occurs");
        QTest::newRow("plain inside") << "shop" << "tokyo shop(2)" << true;
        QTest::newRow("plain absent") << "shops" << "tokyo shop(2)" << false;
        QTest::newRow("star joins") << "to*op" << "tokyo shop(2)" << true;
        QTest::newRow("star order") << "op*to" << "tokyo shop(2)" << false;
        QTest::newRow("question one") << "sh?p" << "tokyo shop" << true;
        QTest::newRow("question not zero") << "sho?p" << "tokyo shop" << false;
        QTest::newRow("hash digit") << "(#)" << "shop(2)" << true;
        QTest::newRow("hash not letter") << "p#" << "shop(2)" << false;
        QTest::newRow("hash full-width digit") << "#" << "店２" << true;
        QTest::newRow("list") << "sh[aeiou]p" << "shop" << true;
        QTest::newRow("list misses") << "sh[ae]p" << "shop" << false;
        QTest::newRow("range") << "[0-9][0-9]" << "page 42" << true;
        QTest::newRow("range misses") << "[0-3]2" << "page 42" << false;
        QTest::newRow("negated list") << "s[!a]op" << "shop" << true;
        QTest::newRow("negated list misses") << "s[!h]op" << "shop" << false;
        QTest::newRow("dash at the end is itself") << "a[x-]b" << "a-b" << true;
        QTest::newRow("pattern chars literal in a list") << "[*]" << "a*b" << true;
        QTest::newRow("pattern chars literal in a list, absent") << "[*]" << "ab" << false;
        QTest::newRow("unclosed bracket stands for itself") << "[ab" << "x[aby" << true;
        QTest::newRow("unclosed bracket absent") << "[ab" << "xaby" << false;
        QTest::newRow("star alone") << "*" << "" << true;
        QTest::newRow("backtracking") << "a*a*b" << "aaaaaac aab" << true;
        QTest::newRow("backtracking fails") << "a*a*b" << "aaaaaac" << false;
        QTest::newRow("japanese") << "東京" << "東京の店(3)" << true;
    }

    void wordPatterns()
    {
        QFETCH(QString, word);
        QFETCH(QString, text);
        QFETCH(bool, occurs);
        QCOMPARE(SearchPattern(word).occursIn(text), occurs);
    }

    void andOrMatching_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("orMode");
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<bool>("matches");
        QTest::newRow("and, both words, any order") << "shop tokyo" << false << "Tokyo Shop(2)" << true;
        QTest::newRow("and, one word missing") << "shop osaka" << false << "Tokyo Shop(2)" << false;
        QTest::newRow("or, one word present") << "shop osaka" << true << "Tokyo Shop(2)" << true;
        QTest::newRow("or, none present") << "kyoto osaka" << true << "Tokyo Shop(2)" << false;
        QTest::newRow("count suffix is text") << "(2)" << false << "Tokyo Shop(2)" << true;
        QTest::newRow("letter case of the text") << "ＳＨＯＰ" << false << "ｓｈｏｐ" << true;
        QTest::newRow("full-width space splits") << "Shop\u3000Tokyo" << false << "Tokyo Shop(2)" << true;
        QTest::newRow("blank search, and") << "   " << false << "anything" << false;
        QTest::newRow("blank search, or") << "   " << true << "anything" << false;
    }

    void andOrMatching()
    {
        QFETCH(QString, search);
        QFETCH(bool, orMode);
        QFETCH(QString, nodeText);
        QFETCH(bool, matches);
        const SiteSearchQuery query(search, orMode ? SearchMode::Or : SearchMode::And);
        QCOMPARE(query.matches(nodeText), matches);
    }
};

QTEST_APPLESS_MAIN(TestSiteSearch)
#include "tst_sitesearch.moc"
