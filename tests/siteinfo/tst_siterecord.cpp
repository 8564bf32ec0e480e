#include "support/tempsitebook.h"

#include "app/codepage.h"
#include "app/modEncryption.h"
#include "siteinfo/siterecord.h"

#include <QTest>

class TestSiteRecord : public QObject
{
    Q_OBJECT

private slots:
    void credentialsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("one character") << QStringLiteral("a");
        QTest::newRow("five characters") << QStringLiteral("abcde");
        QTest::newRow("japanese") << QStringLiteral("パスワード１２３");
        QTest::newRow("no CP932 code") << QStringLiteral("pass😀ü");
        QTest::newRow("longer than a 255 column") << QString(300, QLatin1Char('x'));
    }
    void credentialsRoundTrip()
    {
        QFETCH(QString, value);
        const QString stored = StoredCredential(value);
        QCOMPARE(stored.isEmpty(), value.isEmpty());
        if (!value.isEmpty()) {
            QVERIFY(stored != value);
            QVERIFY(UnscrambleText(stored).startsWith(QStringLiteral("vdrsl")));
        }
        QCOMPARE(ReadCredential(stored), value);
    }

    void showsUserSitesOnlyUnderTheirKind()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        SiteRecord site;
        site.SiteID = 42;
        site.Type = 1;
        site.SiteName = QStringLiteral("Bank");
        site.SiteURL = QStringLiteral("https://bank.example/");
        site.UserID = StoredCredential(QStringLiteral("taro"));
        site.Password = StoredCredential(QStringLiteral("secret"));
        site.Other3 = StoredCredential(QStringLiteral("x"));
        site.AutoInput = StoredCredential(QStringLiteral("pattern"));
        site.Comment = StoredCredential(QStringLiteral("line 1\r\nline 2"));
        QVERIFY(book.store().insertSite(site));

        const std::optional<SiteInfoData> data = ReadSiteInfo(book.store(), QStringLiteral("US42"));
        QVERIFY(data);
        QCOMPARE(data->url, site.SiteURL);
        QCOMPARE(data->siteName, site.SiteName);
        QCOMPARE(data->autoInput, QStringLiteral("pattern"));
        QCOMPARE(data->loginData, QStringList({"taro", "secret", "", "", "", "x"}));
        QCOMPARE(data->memo, QStringLiteral("line 1\nline 2"));

        QVERIFY(!ReadSiteInfo(book.store(), QStringLiteral("OS42"))); // a preset site has Type 0
        QVERIFY(!ReadSiteInfo(book.store(), QStringLiteral("US43")));
        QVERIFY(!ReadSiteInfo(book.store(), QStringLiteral("US")));
    }

    void saveStoresTheStoredFormAndStampsTheDay_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("scrambled");
        QTest::newRow("plain") << "SiteURL" << "https://a.example/" << false;
        QTest::newRow("scrambled") << "Password" << "abc" << true;
        QTest::newRow("scrambled empty stays empty") << "UserID" << "" << true;
        QTest::newRow("plain empty") << "SiteName" << "" << false;
    }
    void saveStoresTheStoredFormAndStampsTheDay()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, scrambled);
        TempSiteBook book;
        QVERIFY(book.addSite(7, QStringLiteral("Old")));
        QVERIFY(SaveSiteField(book.store(), QStringLiteral("US7"), field, value, scrambled, QDate(2024, 3, 9)));
        const SiteRecord site = *book.store().site(7);
        const QString stored = field == "SiteURL" ? site.SiteURL : field == "Password" ? site.Password
            : field == "UserID" ? site.UserID : site.SiteName;
        QVERIFY(!stored.isNull()); // the empty text, not NULL
        QCOMPARE(scrambled ? ReadCredential(stored) : stored, value);
        QCOMPARE(stored == value, !scrambled || value.isEmpty());
        QCOMPARE(site.LastUpDate, QStringLiteral("2024/03/09"));
    }

    void savesOfAMissingRecordChangeNothing()
    {
        TempSiteBook book;
        QVERIFY(book.addSite(1, QStringLiteral("One")));
        QVERIFY(!SaveSiteField(book.store(), QStringLiteral("US2"), "SiteName", "x", false));
        QVERIFY(!SaveSiteFlag(book.store(), QStringLiteral("US2"), "Flg", false));
        QVERIFY(!SaveSiteField(book.store(), QStringLiteral("US1"), "NoSuchField", "x", false));
        QCOMPARE(book.store().site(1)->LastUpDate, QString()); // refused as a whole
        QCOMPARE(book.store().userSites().size(), 1);
    }

    void flagKeepsTheDay()
    {
        TempSiteBook book;
        QVERIFY(book.addSite(3, QStringLiteral("Three")));
        QVERIFY(book.store().setSiteField(3, "LastUpDate", "2001/01/01"));
        QVERIFY(SaveSiteFlag(book.store(), QStringLiteral("US3"), "Flg", false));
        QCOMPARE(book.store().site(3)->Flg, false);
        QVERIFY(SaveSiteFlag(book.store(), QStringLiteral("US3"), "Flg", true));
        QCOMPARE(book.store().site(3)->Flg, true);
        QCOMPARE(book.store().site(3)->LastUpDate, QStringLiteral("2001/01/01"));
    }

    void loginDataRegistered_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("registered");
        QTest::newRow("all empty") << QStringList(6) << false;
        QTest::newRow("blanks only") << QStringList({" ", "", "\u3000", "", "  ", ""}) << false;
        QTest::newRow("one character") << QStringList({"", "", "", "", "", "x"}) << true;
        QTest::newRow("blank-padded") << QStringList({"", " a ", "", "", "", ""}) << true;
    }
    void loginDataRegistered()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, registered);
        QCOMPARE(LoginDataRegistered(texts), registered);
    }

    void memoIsTrimmedAndClipped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        const QString wide600(600, QChar(0x3042)); // あ, two bytes each
        QTest::newRow("600 two-byte characters") << wide600 << wide600.left(500);
        QTest::newRow("one ASCII in front") << QStringLiteral("a") + wide600 << QStringLiteral("a") + wide600.left(499);
        QTest::newRow("blanks around") << QStringLiteral("  memo \n") << QStringLiteral("memo");
        QTest::newRow("lines end in CR LF") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("exactly 1000 bytes") << QString(1000, QLatin1Char('z')) << QString(1000, QLatin1Char('z'));
    }
    void memoIsTrimmedAndClipped()
    {
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QCOMPARE(MemoToStore(box), stored);
        QVERIFY(ByteLength(MemoToStore(box)) <= MemoByteLimit);
        QCOMPARE(MemoToShow(stored), QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void infoPageAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("address");
        QTest::newRow("1234") << "https://data.example/" << 1234
                              << "https://data.example/ServerData/html/info12/info1234.html";
        QTest::newRow("below 100") << "https://data.example/" << 5
                                   << "https://data.example/ServerData/html/info0/info5.html";
        QTest::newRow("base without slash") << "https://data.example" << 100
                                            << "https://data.example/ServerData/html/info1/info100.html";
    }
    void infoPageAddress()
    {
        QFETCH(QString, base);
        QFETCH(int, id);
        QFETCH(QString, address);
        QCOMPARE(SiteInfoPageAddress(base, id), address);
    }
};

QTEST_GUILESS_MAIN(TestSiteRecord)
#include "tst_siterecord.moc"
