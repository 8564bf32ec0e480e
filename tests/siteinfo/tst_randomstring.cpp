#include "siteinfo/randomstring.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestRandomString : public QObject
{
    Q_OBJECT

private slots:
    // Many proposals: each has the form, none repeats the one before, and every allowed
    // character turns up where it may (a clock-seeded or narrowed generator fails here).
    void proposalsFollowTheRuleAndVary()
    {
        const QRegularExpression rule(QStringLiteral("^[a-z][a-z0-9]{7}$"));
        QSet<QChar> firsts;
        QSet<QChar> others;
        QString previous;
        for (int i = 0; i < 10000; ++i) {
            const QString proposal = RandomString::MakeProposal();
            QVERIFY2(rule.match(proposal).hasMatch(), qPrintable(proposal));
            QVERIFY2(proposal != previous, qPrintable(proposal));
            firsts.insert(proposal.at(0));
            for (qsizetype k = 1; k < proposal.size(); ++k)
                others.insert(proposal.at(k));
            previous = proposal;
        }
        QCOMPARE(firsts.size(), 26);
        QCOMPARE(others.size(), 36);
    }

    // Digits take 10 of the 36 places after the first character.
    void digitsAppearAtTheirShare()
    {
        int digits = 0;
        const int proposals = 10000;
        for (int i = 0; i < proposals; ++i) {
            const QString proposal = RandomString::MakeProposal();
            for (qsizetype k = 1; k < proposal.size(); ++k)
                digits += proposal.at(k).isDigit() ? 1 : 0;
        }
        const double share = double(digits) / (proposals * 7);
        QVERIFY2(share > 10.0 / 36 - 0.02 && share < 10.0 / 36 + 0.02, qPrintable(QString::number(share)));
    }

    // The same seed gives the same proposal, so the text depends only on the draws.
    void proposalFollowsTheGenerator()
    {
        QRandomGenerator first(1234);
        QRandomGenerator second(1234);
        QCOMPARE(RandomString::MakeProposal(first), RandomString::MakeProposal(second));
    }
};

QTEST_APPLESS_MAIN(TestRandomString)
#include "tst_randomstring.moc"
