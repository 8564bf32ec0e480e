#include "support/tempsitebook.h"

#include "exchange/csvexport.h"
#include "exchange/exportfile.h"
#include "siteinfo/siterecord.h"
#include "store/sitestore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Header = QStringLiteral(
    "\"フォルダ名\",\"サイト名\",\"URL\",\"ID\",\"パスワード\",\"E-Mail\",\"予備１\",\"予備２\",\"予備３\",\"コメント\"");

AllSiteRow row(const QString &folder, const QString &site, const QString &url, const QStringList &plain)
{
    AllSiteRow r;
    r.FolderName = folder;
    r.SiteName = site;
    r.SiteURL = url;
    QString *fields[] = {&r.UserID, &r.Password, &r.Email, &r.Other1, &r.Other2, &r.Other3, &r.Comment};
    for (int i = 0; i < 7; ++i)
        *fields[i] = StoredCredential(plain.value(i));
    return r;
}

} // namespace

Q_DECLARE_METATYPE(AllSiteRow)

class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void linesQuoteEveryValueAndDecodeTheLogins_data()
    {
        QTest::addColumn<AllSiteRow>("site");
        QTest::addColumn<QString>("line");

        QTest::newRow("all ten columns in order")
            << row("F", "S", "http://s/", {"id", "pw", "m@x", "o1", "o2", "o3", "memo"})
            << R"("F","S","http://s/","id","pw","m@x","o1","o2","o3","memo")";
        QTest::newRow("empty logins") << row("F", "S", "", {}) << R"("F","S","","","","","","","","")";
        QTest::newRow("comma stays inside its value") << row("F", "S", "u", {"", "a,b"})
                                                        << R"("F","S","u","","a,b","","","","","")";
        QTest::newRow("quote is doubled") << row("F", "S", "u", {"", "p\"w\""})
                                          << R"("F","S","u","","p""w""","","","","","")";
        QTest::newRow("memo keeps its CR LF") << row("F", "S", "u", {"", "", "", "", "", "", "a\r\nb"})
                                              << "\"F\",\"S\",\"u\",\"\",\"\",\"\",\"\",\"\",\"\",\"a\r\nb\"";
        QTest::newRow("missing folder is a bare #NULL#") << row(QString(), "S", "u", {})
                                                         << R"(#NULL#,"S","u","","","","","","","")";
        QTest::newRow("empty folder name is quoted") << row(QStringLiteral(""), "S", "u", {})
                                                     << R"("","S","u","","","","","","","")";
    }

    void linesQuoteEveryValueAndDecodeTheLogins()
    {
        QFETCH(AllSiteRow, site);
        QFETCH(QString, line);
        QCOMPARE(CsvLines({site}), (QStringList{Header, line}));
    }

    void fileIsInTheJapaneseCodePageWhenEverythingFits()
    {
        const CsvFile file = EncodeCsv({QStringLiteral("\"フォルダ名\",\"サイト名\""), QStringLiteral("\"予備１\"")});
        QVERIFY(!file.utf8);
        QCOMPARE(file.bytes, QByteArray::fromHex("2283748348838b835f96bc222c2283548343836796bc22" "0d0a"
                                                 "22975c94f5825022" "0d0a"));
    }

    void fileFallsBackToUtf8WithAMarkWhenAValueDoesNotFit()
    {
        const CsvFile file = EncodeCsv({QStringLiteral("\"한\",\"é\"")});
        QVERIFY(file.utf8);
        QCOMPARE(file.bytes, QByteArray("\xEF\xBB\xBF\"\xED\x95\x9C\",\"\xC3\xA9\"\r\n"));
    }

    void rowsComeFromTheStoreInFolderThenSiteOrder()
    {
        TempSiteBook book;
        QVERIFY(book.addFolder(1, "B", 0, 2) && book.addFolder(2, "A", 0, 1));
        QVERIFY(book.addSite(1, "b1", 1, 1) && book.addSite(2, "a1", 2, 1) && book.addSite(3, "orphan", 9, 0));
        QVERIFY(book.store().setSiteField(2, QStringLiteral("Password"), StoredCredential(QStringLiteral("pw"))));
        const QStringList lines = CsvLines(book.store().allSites());
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith(QStringLiteral("#NULL#,\"orphan\",")));
        QVERIFY(lines[2].startsWith(QStringLiteral("\"A\",\"a1\",#NULL#,\"\",\"pw\",")));  // a URL never stored
        QVERIFY(lines[3].startsWith(QStringLiteral("\"B\",\"b1\",")));
    }

    void privateFileIsForItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/out.csv");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        QVERIFY(existing.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(WritePrivateFile(path, "new"));
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("new"));
        QVERIFY(WritePrivateFile(dir.path() + QStringLiteral("/fresh.csv"), "x"));
        QCOMPARE(QFile::permissions(dir.path() + QStringLiteral("/fresh.csv")) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
