#include "app/codepage.h"
#include "personal/fieldaliases.h"
#include "personal/personalvalues.h"
#include "support/temphome.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {
const QStringList Table{
    "zip3,zip01,zip1,entry[zip][zip01],",
    "name_f,name01,customer[name1],sei?,a*b,#1,",
    "mail_pc,email,mail_pc,",
    "zip8,zip1,zip,",
    "name_s,name,",
    " age ,age,",
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

class TestFieldAliases : public QObject
{
    Q_OBJECT

private slots:
    void looksUp_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("valueName");
        QTest::newRow("plain") << "zip01" << "zip3";
        QTest::newRow("brackets compared as text") << "customer[name1]" << "name_f";
        QTest::newRow("nested brackets") << "entry[zip][zip01]" << "zip3";
        QTest::newRow("no wildcard character class") << "customer[name]" << "";
        QTest::newRow("question mark as text") << "sei?" << "name_f";
        QTest::newRow("question mark is no wildcard") << "seix" << "";
        QTest::newRow("asterisk as text") << "a*b" << "name_f";
        QTest::newRow("asterisk is no wildcard") << "aXXb" << "";
        QTest::newRow("hash as text") << "#1" << "name_f";
        QTest::newRow("hash is no digit wildcard") << "71" << "";
        QTest::newRow("first line wins") << "zip1" << "zip3";
        QTest::newRow("whole name between commas") << "zip" << "zip8";
        QTest::newRow("part of a name is no match") << "ip0" << "";
        QTest::newRow("value name found as its own alias") << "mail_pc" << "mail_pc";
        QTest::newRow("value name alone is not an alias") << "zip3" << "";
        QTest::newRow("letter case counts") << "Email" << "";
        QTest::newRow("blanks around the value name dropped") << "age" << "age";
        QTest::newRow("empty name") << "" << "";
        QTest::newRow("comma in the name") << "zip01,zip1" << "zip3";
    }

    void looksUp()
    {
        QFETCH(QString, field);
        QFETCH(QString, valueName);
        QCOMPARE(LookUpFieldAlias(field, Table), valueName);
    }

    void emptyTableTranslatesNothing()
    {
        QCOMPARE(LookUpFieldAlias("zip01", {}), QString());
    }

    void readsTheTableFile()
    {
        TempHome home;
        const QString path = home.path() + "ita.txt";
        QVERIFY(writeFile(path, CodePage::fromUnicode("name_f,姓,\r\n\r\nzip3,zip01,\r\n")));
        const QStringList lines = ReadFieldAliasTable(path);
        QCOMPARE(lines, QStringList({"name_f,姓,", "zip3,zip01,"}));
        QCOMPARE(LookUpFieldAlias("姓", lines), QStringLiteral("name_f"));
    }

    void missingOrEmptyTableReadsEmpty()
    {
        TempHome home;
        QVERIFY(ReadFieldAliasTable(home.path() + "none.txt").isEmpty());
        QVERIFY(writeFile(home.path() + "blank.txt", "\r\n  \r\n"));
        QVERIFY(ReadFieldAliasTable(home.path() + "blank.txt").isEmpty());
    }

    void ownTableTakesPrecedence()
    {
        TempHome home;
        const QString shipped = FieldAliasTablePath();
        QVERIFY(shipped.startsWith(":/"));
        QVERIFY(!ReadFieldAliasTable(shipped).isEmpty());

        QVERIFY(writeFile(home.path() + "ita.txt", "zip3,only,\r\n"));
        QCOMPARE(FieldAliasTablePath(), home.path() + "ita.txt");
        QCOMPARE(ReadFieldAliasTable(), QStringList({"zip3,only,"}));
    }

    // Each line of the shipped table names a value name and lists field names, each
    // ended by a comma; a field name on a second line could never be reached.
    void shippedTableIsWellFormed()
    {
        TempHome home;
        const QStringList lines = ReadFieldAliasTable();
        QVERIFY(!lines.isEmpty());
        const QSet<QString> valueNames(PersonalValueNames().cbegin(), PersonalValueNames().cend());
        QSet<QString> lineNames;
        QSet<QString> aliases;
        for (const QString &line : lines) {
            QVERIFY2(line.endsWith(QLatin1Char(',')), qPrintable(line.left(20)));
            QStringList fields = line.chopped(1).split(QLatin1Char(','));
            const QString valueName = fields.takeFirst();
            QVERIFY2(valueNames.contains(valueName), qPrintable(valueName));
            QVERIFY2(!lineNames.contains(valueName), qPrintable(valueName));
            lineNames.insert(valueName);
            for (const QString &alias : fields) {
                QVERIFY2(!alias.trimmed().isEmpty(), qPrintable(valueName));
                QVERIFY2(!aliases.contains(alias), qPrintable(alias));
                aliases.insert(alias);
                QCOMPARE(LookUpFieldAlias(alias, lines), valueName);
            }
        }
        QCOMPARE(lineNames, valueNames);
    }

    // Field names of widely used Japanese shop and form systems, as their templates
    // name them.
    void shippedTableKnowsCommonSystems_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("valueName");
        QTest::newRow("EC-CUBE 2 family name") << "name01" << "name_f";
        QTest::newRow("EC-CUBE 2 kana") << "kana02" << "namek_s";
        QTest::newRow("EC-CUBE 2 zip") << "zip01" << "zip3";
        QTest::newRow("EC-CUBE 2 street and building") << "addr02" << "ad_all3";
        QTest::newRow("EC-CUBE 2 phone") << "tel03" << "htel_t";
        QTest::newRow("EC-CUBE 2 mail again") << "email02" << "mail_pc";
        QTest::newRow("EC-CUBE 3/4 name") << "entry[name][name01]" << "name_f";
        QTest::newRow("EC-CUBE 3/4 mail again") << "entry[email][second]" << "mail_pc";
        QTest::newRow("EC-CUBE 3/4 birth month") << "entry[birth][month]" << "bm_2";
        QTest::newRow("EC-CUBE 4 prefecture") << "entry[address][pref]" << "ad_area";
        QTest::newRow("Welcart given name") << "customer[name2]" << "name_s";
        QTest::newRow("Welcart furigana") << "customer[name3]" << "namek_f";
        QTest::newRow("Welcart building") << "customer[address3]" << "ad_manbil";
        QTest::newRow("WooCommerce yomigana") << "billing_yomigana_first_name" << "namek_s";
        QTest::newRow("Contact Form 7") << "your-email" << "mail_pc";
        QTest::newRow("ajaxzip3 street") << "strt21" << "ad_all3";
        QTest::newRow("Japanese field name") << "郵便番号" << "zip8";
    }

    void shippedTableKnowsCommonSystems()
    {
        QFETCH(QString, field);
        QFETCH(QString, valueName);
        TempHome home;
        QCOMPARE(LookUpFieldAlias(field, ReadFieldAliasTable()), valueName);
    }
};

QTEST_GUILESS_MAIN(TestFieldAliases)
#include "tst_fieldaliases.moc"
