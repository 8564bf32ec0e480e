#include "support/exchangefiles.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "app/codepage.h"
#include "exchange/idmimport.h"
#include "exchange/idmreader.h"
#include "exchange/importwriter.h"
#include "siteinfo/siterecord.h"

#include <QTest>

namespace {

const QDate Day(2026, 12, 13);

QByteArray wrap(const QByteArray &items)
{
    return "<?xml version=\"1.0\"?>\n<IDManager>" + items + "</IDManager>";
}

} // namespace

class TestIdmImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;
    SiteStore &store() { return m_book->store(); }

    bool importDocument(const IdmDocument &document)
    {
        ImportWriter writer(store());
        const bool imported = ImportIdmEntries(writer, document.topLevel, Day);
        return writer.commit() && imported;
    }

    // The one site the items import, read back.
    SiteRecord importOne(const QByteArray &items)
    {
        const IdmDocument document = ReadIdmXml(wrap(items));
        if (!document.ok() || !importDocument(document) || store().userSites().size() != 1)
            return {};
        return store().userSites().constFirst();
    }

private slots:
    void init()
    {
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
    }

    void cleanup() { m_book.reset(); }

    void importsTheSampleExport()
    {
        const IdmDocument document = ReadIdmFile(ExchangeFiles::fixture("idm_sample.xml"));
        QVERIFY2(document.ok(), qPrintable(document.error));
        QCOMPARE(CountIdmEntries(document.topLevel), 7);
        QVERIFY(importDocument(document));
        // Top folder Sort 0, folders 1, 2 … in document order, sites 0, 1, 2 ….
        QCOMPARE(ExchangeFiles::outline(store()),
                 QStringLiteral("IDM_2026/12/13/0{ショッピング/1{/2{内側/1=https://inner.example/} "
                                "本屋/0=http://books.example/login} 銀行/2=https://bank.example/}"));
        const QList<SiteRecord> sites = store().userSites();
        const SiteRecord &book = sites[0];
        QCOMPARE(ReadCredential(book.UserID), QStringLiteral("taro"));
        QCOMPARE(ReadCredential(book.Password), QStringLiteral("p\"a,ss"));
        QCOMPARE(ReadCredential(book.Email), QStringLiteral("taro@example.jp"));
        QCOMPARE(ReadCredential(book.Other1), QStringLiteral("会員番号 123"));
        QCOMPARE(book.Other2, QStringLiteral(""));
        QCOMPARE(book.Other3, QStringLiteral(""));
        QCOMPARE(ReadCredential(book.Comment), QStringLiteral("一行目\r\n二行目"));
        QVERIFY(!book.UserID.contains(QStringLiteral("taro")));
        QCOMPARE(book.Type, 1);
        QVERIFY(book.Flg);
        QVERIFY(book.LastUpDate.isNull());
        const SiteRecord &bank = sites[2];
        QVERIFY(!bank.UserID.isNull());
        QCOMPARE(bank.UserID, QStringLiteral("")); // no account: empty, not a scrambled empty text
        QCOMPARE(ReadCredential(bank.Password), QStringLiteral("secret"));
    }

    void readsTheEncodingTheDocumentNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::newRow("Shift_JIS declaration") << "idm_shiftjis.xml" << "日本語サイト" << "山田";
        QTest::newRow("UTF-16 with byte-order mark") << "idm_utf16.xml" << "ユニコード" << "花子";
    }

    void readsTheEncodingTheDocumentNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, account);
        const IdmDocument document = ReadIdmFile(ExchangeFiles::fixture(file));
        QVERIFY2(document.ok(), qPrintable(document.error));
        QCOMPARE(document.topLevel.size(), 1);
        QCOMPARE(document.topLevel[0].name, name);
        QCOMPARE(document.topLevel[0].account, account);
    }

    void shiftJisMemoKeepsItsWaveDashes()
    {
        const IdmDocument document = ReadIdmFile(ExchangeFiles::fixture("idm_shiftjis.xml"));
        QCOMPARE(document.topLevel[0].comment, QStringLiteral("\uFF5Eメモ\uFF5E"));
    }

    void readsChildrenByExactName_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("account");

        QTest::newRow("later value wins")
            << QByteArray("<item n='a'><url>http://1/</url><url>http://2/</url><account>x</account><account>y</account></item>")
            << "http://2/" << "y";
        QTest::newRow("an empty later value does not win")
            << QByteArray("<item n='a'><url>http://1/</url><url>  </url></item>") << "http://1/" << "";
        QTest::newRow("names compared exactly")
            << QByteArray("<item n='a'><URL>http://no/</URL><Account>no</Account><url>http://yes/</url></item>")
            << "http://yes/" << "";
        QTest::newRow("blanks trimmed, references resolved")
            << QByteArray("<item n='a'><url>  http://a/?x=1&amp;y=&#x65E5;  </url><account><![CDATA[<b>]]></account></item>")
            << "http://a/?x=1&y=日" << "<b>";
        QTest::newRow("first attribute is the name, whatever it is called")
            << QByteArray("<item title='t' name='n'><url>http://t/</url></item>") << "http://t/" << "";
    }

    void readsChildrenByExactName()
    {
        QFETCH(QByteArray, items);
        QFETCH(QString, url);
        QFETCH(QString, account);
        const IdmDocument document = ReadIdmXml(wrap(items));
        QVERIFY2(document.ok(), qPrintable(document.error));
        QCOMPARE(document.topLevel.size(), 1);
        QCOMPARE(document.topLevel[0].url, url);
        QCOMPARE(document.topLevel[0].account, account);
    }

    void firstAttributeNamesTheSite()
    {
        const SiteRecord site = importOne("<item title='first' name='second'><url>http://t/</url></item>");
        QCOMPARE(site.SiteName, QStringLiteral("first"));
    }

    void topLevelIsTheFirstEntryAndItsSiblingsAnywhere()
    {
        const IdmDocument document = ReadIdmXml(
            "<root><meta><x/></meta><deep><wrap><item n='a'><url>u</url></item><other/>"
            "<folder n='f'><item n='b'><url>v</url></item></folder></wrap><item n='outside'/></deep></root>");
        QVERIFY(document.ok());
        QCOMPARE(document.topLevel.size(), 2);
        QCOMPARE(document.topLevel[0].name, QStringLiteral("a"));
        QCOMPARE(document.topLevel[1].name, QStringLiteral("f"));
        QCOMPARE(CountIdmEntries(document.topLevel), 3);
    }

    void memoIsClippedTrimmedAndGetsCrLf_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("stored");
        const QString kanji600(600, QChar(0x6F22)); // 漢, two bytes each
        QTest::newRow("600 two-byte characters keep 500") << kanji600 << QString(500, QChar(0x6F22));
        QTest::newRow("1000th byte inside a character drops it")
            << QString(999, QLatin1Char('a')) + QStringLiteral("漢字") << QString(999, QLatin1Char('a'));
        QTest::newRow("LF becomes CR LF") << "one\ntwo\n\nthree" << "one\r\ntwo\r\n\r\nthree";
        QTest::newRow("CR and CR LF become CR LF") << "a\rb\r\nc" << "a\r\nb\r\nc";
        QTest::newRow("clipped then trimmed") << QString(998, QLatin1Char('a')) + QStringLiteral("  x")
                                              << QString(998, QLatin1Char('a'));
    }

    void memoIsClippedTrimmedAndGetsCrLf()
    {
        QFETCH(QString, comment);
        QFETCH(QString, stored);
        QCOMPARE(IdmMemo(comment), stored);
    }

    void memoReachesTheStoreAsClipped()
    {
        const QByteArray memo = QString(600, QChar(0x6F22)).toUtf8();
        const SiteRecord site = importOne("<item n='m'><comment>" + memo + "</comment></item>");
        QCOMPARE(ReadCredential(site.Comment), QString(500, QChar(0x6F22)));
        QCOMPARE(ByteLength(ReadCredential(site.Comment)), 1000);
    }

    void twoImportsADayMakeTwoTopFolders()
    {
        const IdmDocument document = ReadIdmXml(wrap("<item n='a'><url>http://a/</url></item>"));
        QVERIFY(importDocument(document));
        QVERIFY(importDocument(document));
        QCOMPARE(ExchangeFiles::outline(store()),
                 QStringLiteral("IDM_2026/12/13/0{a/0=http://a/} IDM_2026/12/13/0{a/0=http://a/}"));
    }

    void documentWithoutEntriesReadsAsEmpty()
    {
        const IdmDocument document = ReadIdmXml("<?xml version='1.0'?><!DOCTYPE IDManager><IDManager/>");
        QVERIFY2(document.ok(), qPrintable(document.error));
        QVERIFY(document.topLevel.isEmpty());
    }

    void siteRootOfTheUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("root");
        QTest::newRow("http") << "http://shop.example/login?x=1" << "http://shop.example/";
        QTest::newRow("https") << "https://bank.example/a/b" << "https://bank.example/";
        QTest::newRow("no slash after the host") << "http://host.example" << "http://host.example";
        QTest::newRow("slash at the 9th character") << "https://x/y" << "https://x/";
    }

    void siteRootOfTheUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, root);
        QCOMPARE(PresetSiteRoot(url), root);
    }

    void fillsTheFirstMatchingPresetSiteWithoutLoginData_data()
    {
        QTest::addColumn<QStringList>("presetUrls"); // "url" or "url|login" for a preset with a login
        QTest::addColumn<QString>("entryUrl");
        QTest::addColumn<int>("filled"); // index of the filled preset, -1 for none

        QTest::newRow("same site") << QStringList{"http://shop.example/top"} << "http://shop.example/login" << 0;
        QTest::newRow("letter case of the address ignored")
            << QStringList{"HTTP://Shop.Example/top"} << "http://shop.example/login" << 0;
        QTest::newRow("other site") << QStringList{"http://other.example/"} << "http://shop.example/" << -1;
        QTest::newRow("first match has a login: nothing filled")
            << QStringList{"http://shop.example/a|user", "http://shop.example/b"} << "http://shop.example/x" << -1;
        QTest::newRow("wildcards of a pattern are plain characters")
            << QStringList{"http://axb.example/", "http://a_b.example/"} << "http://a_b.example/[1]?q=*#top" << 1;
        QTest::newRow("only addresses starting with http") << QStringList{"ftp://f.example/"} << "ftp://f.example/" << -1;
    }

    void fillsTheFirstMatchingPresetSiteWithoutLoginData()
    {
        QFETCH(QStringList, presetUrls);
        QFETCH(QString, entryUrl);
        QFETCH(int, filled);
        for (int i = 0; i < presetUrls.size(); ++i) {
            SiteRecord preset;
            preset.SiteID = 100 + i;
            preset.Type = 0;
            preset.SiteURL = presetUrls[i].section(QLatin1Char('|'), 0, 0);
            preset.UserID = StoredCredential(presetUrls[i].section(QLatin1Char('|'), 1));
            preset.Other3 = StoredCredential(QString());
            preset.Comment = StoredCredential(QStringLiteral("old memo"));
            preset.Flg = false;
            QVERIFY(store().insertSite(preset));
        }
        const QByteArray items = "<item n='e'><url>" + entryUrl.toUtf8()
            + "</url><account>u</account><password>p</password><e-mail>m</e-mail>"
              "<item1>1</item1><item2>2</item2></item>";
        const SiteRecord site = importOne(items);
        QCOMPARE(site.SiteURL, entryUrl);
        const QList<SiteRecord> presets = store().presetSites();
        for (int i = 0; i < presets.size(); ++i) {
            const SiteRecord &preset = presets[i];
            if (i == filled) {
                QCOMPARE(ReadCredential(preset.UserID), QStringLiteral("u"));
                QCOMPARE(ReadCredential(preset.Password), QStringLiteral("p"));
                QCOMPARE(ReadCredential(preset.Email), QStringLiteral("m"));
                QCOMPARE(ReadCredential(preset.Other1), QStringLiteral("1"));
                QCOMPARE(ReadCredential(preset.Other2), QStringLiteral("2"));
                QCOMPARE(preset.Comment, QStringLiteral("")); // the entry's memo, empty
                QVERIFY(preset.Flg);
            } else {
                QVERIFY(!preset.Flg);
                QCOMPARE(ReadCredential(preset.Comment), QStringLiteral("old memo"));
            }
        }
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("not XML") << QByteArray("ID,Password\nfoo,bar\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray("<IDManager><folder n='a'><item n='b'><url>http://x/</url>");
        QTest::newRow("damaged") << QByteArray("<IDManager><item n='b'><url>http://x/</account></item></IDManager>");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
        QTest::newRow("NUL inside") << QByteArray("<r><item n='a'>\0</item></r>", 27);
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'lol'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
                          "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'>]><r><item n='x'><url>&c;</url></item></r>");
        QTest::newRow("outside file as entity")
            << QByteArray("<!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><r><item n='a'><url>&x;</url></item></r>");
        QTest::newRow("outside document type")
            << QByteArray("<!DOCTYPE r SYSTEM 'http://127.0.0.1:9/r.dtd'><r><item n='a'><url>u</url></item></r>");
        QTest::newRow("public document type")
            << QByteArray("<!DOCTYPE r PUBLIC '-//X//DTD X//EN' 'r.dtd'><r><item n='a'><url>u</url></item></r>");
        QTest::newRow("undeclared entity") << QByteArray("<r><item n='a'><url>&nbsp;</url></item></r>");
        QTest::newRow("undeclared entity in an attribute") << QByteArray("<r><item n='&x;'><url>u</url></item></r>");
        QTest::newRow("bad character reference") << QByteArray("<r><item n='a'><url>&#0;</url></item></r>");
        QTest::newRow("invalid UTF-8") << QByteArray("<r><item n='\xff\xfe\xfd'><url>u</url></item></r>");
        QTest::newRow("unknown encoding")
            << QByteArray("<?xml version='1.0' encoding='EUC-JP'?><r><item n='a'><url>u</url></item></r>");
        QTest::newRow("nested too deep") << QByteArray("<r>").repeated(1) + QByteArray("<folder n='f'>").repeated(400)
                + QByteArray("</folder>").repeated(400) + QByteArray("</r>");
    }

    void refusesBadInput()
    {
        QFETCH(QByteArray, bytes);
        const IdmDocument document = ReadIdmXml(bytes);
        QVERIFY(!document.ok());
        QVERIFY(document.topLevel.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIdmImport)
#include "tst_idmimport.moc"
