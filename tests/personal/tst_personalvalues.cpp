#include "app/inifile.h"
#include "personal/personalvalues.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QList<std::pair<QString, QString>> FullRecord{
    {"NameFK", "山田"}, {"NameSK", "太郎"}, {"NameFF", "ヤマダ"}, {"NameSF", "タロウ"},
    {"HName", "たろー"}, {"PcMailA", "taro"}, {"PcMailD", "example.jp"},
    {"HPMailA", "yamada"}, {"HPMailD", "docomo.ne.jp"}, {"Sex", "男"},
    {"BYear", "1980"}, {"BMonth", "5"}, {"BDay", "9"}, {"Kinmusaki", "山田商事"},
    {"Zip3", "100"}, {"Zip4", "0005"}, {"Area", "東京都"}, {"Address1", "千代田区"},
    {"Address2", "丸の内1-1"}, {"Address3", "ビル101"}, {"Tel1", "03"}, {"Tel2", "1234"},
    {"Tel3", "5678"}, {"Fax1", "03"}, {"Fax2", "9999"}, {"Fax3", "0000"}, {"HP1", "090"},
    {"HP2", "1111"}, {"HP3", "2222"}, {"Bank1Name", "みずほ銀行"}, {"Bank1Shiten", "本店"},
    {"Bank1Kouza", "1234567"}, {"Bank1Meigi", "ヤマダ　タロウ"}, {"Bank2Name", "りそな銀行"}};

// Completed years from 9 May 1980 to today, counted by hand.
QString ageOfFullRecord()
{
    const QDate today = QDate::currentDate();
    const QDate birthday(today.year(), 5, 9);
    return QString::number(today.year() - 1980 - (today < birthday ? 1 : 0));
}
}

class TestPersonalValues : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath("userinfo.ini"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        WriteIniValues("User2", FullRecord, path());
        WriteIniValues("User1", {{"Kinmusaki", "only the employer"}}, path());
    }

    void namesInGridOrder()
    {
        const QStringList &names = PersonalValueNames();
        QCOMPARE(names.size(), 47);
        QCOMPARE(names.first(), QStringLiteral("name_f"));
        QCOMPARE(names.at(18), QStringLiteral("age"));
        QCOMPARE(names.at(35), QStringLiteral("ptel_-"));
        QCOMPARE(names.last(), QStringLiteral("bank_meigi"));
    }

    void composes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("empty");
        const QString space = QStringLiteral("　");
        QTest::newRow("name_f") << "name_f" << "山田" << "";
        QTest::newRow("name_s") << "name_s" << "太郎" << "";
        QTest::newRow("name_fs") << "name_fs" << "山田太郎" << "";
        QTest::newRow("name_f_s") << "name_f_s" << "山田　太郎" << space;
        QTest::newRow("namek_f") << "namek_f" << "ヤマダ" << "";
        QTest::newRow("namek_s") << "namek_s" << "タロウ" << "";
        QTest::newRow("namek_fs") << "namek_fs" << "ヤマダタロウ" << "";
        QTest::newRow("namek_f_s") << "namek_f_s" << "ヤマダ　タロウ" << space;
        QTest::newRow("nameh_f") << "nameh_f" << "やまだ" << "";
        QTest::newRow("nameh_s") << "nameh_s" << "たろう" << "";
        QTest::newRow("nameh_fs") << "nameh_fs" << "やまだたろう" << "";
        QTest::newRow("nameh_f_s") << "nameh_f_s" << "やまだ　たろう" << space;
        QTest::newRow("by_4") << "by_4" << "1980" << "";
        QTest::newRow("bm_1") << "bm_1" << "5" << "";
        QTest::newRow("bm_2") << "bm_2" << "05" << "";
        QTest::newRow("bd_1") << "bd_1" << "9" << "";
        QTest::newRow("bd_2") << "bd_2" << "09" << "";
        QTest::newRow("bymd_8") << "bymd_8" << "19800509" << "";
        QTest::newRow("age") << "age" << ageOfFullRecord() << "0";
        QTest::newRow("zip7") << "zip7" << "1000005" << "";
        QTest::newRow("zip8") << "zip8" << "100-0005" << "-";
        QTest::newRow("zip3") << "zip3" << "100" << "";
        QTest::newRow("zip4") << "zip4" << "0005" << "";
        QTest::newRow("ad_area") << "ad_area" << "東京都" << "";
        QTest::newRow("ad_sikucho") << "ad_sikucho" << "千代田区" << "";
        QTest::newRow("ad_choban") << "ad_choban" << "丸の内1-1" << "";
        QTest::newRow("ad_manbil") << "ad_manbil" << "ビル101" << "";
        QTest::newRow("ad_all") << "ad_all" << "千代田区丸の内1-1" << "";
        QTest::newRow("ad_all2") << "ad_all2" << "千代田区丸の内1-1ビル101" << "";
        QTest::newRow("ad_all3") << "ad_all3" << "丸の内1-1ビル101" << "";
        QTest::newRow("htel_-") << "htel_-" << "03-1234-5678" << "--";
        QTest::newRow("htel_num") << "htel_num" << "0312345678" << "";
        QTest::newRow("htel_f") << "htel_f" << "03" << "";
        QTest::newRow("htel_s") << "htel_s" << "1234" << "";
        QTest::newRow("htel_t") << "htel_t" << "5678" << "";
        QTest::newRow("ptel_-") << "ptel_-" << "090-1111-2222" << "--";
        QTest::newRow("mail_pc") << "mail_pc" << "taro@example.jp" << "@";
        QTest::newRow("mail_pc_f") << "mail_pc_f" << "taro" << "";
        QTest::newRow("mail_pc_s") << "mail_pc_s" << "example.jp" << "";
        QTest::newRow("mail_hp") << "mail_hp" << "yamada@docomo.ne.jp" << "@";
        QTest::newRow("mail_hp_f") << "mail_hp_f" << "yamada" << "";
        QTest::newRow("mail_hp_s") << "mail_hp_s" << "docomo.ne.jp" << "";
        QTest::newRow("handlename") << "handlename" << "たろー" << "";
        QTest::newRow("bank_name") << "bank_name" << "みずほ銀行" << "";
        QTest::newRow("bank_shiten") << "bank_shiten" << "本店" << "";
        QTest::newRow("bank_koza") << "bank_koza" << "1234567" << "";
        QTest::newRow("bank_meigi") << "bank_meigi" << "ヤマダ　タロウ" << "";
        QTest::newRow("unknown name") << "Kinmusaki" << "" << "";
        QTest::newRow("empty name") << "" << "" << "";
    }

    void composes()
    {
        QFETCH(QString, name);
        QFETCH(QString, full);
        QFETCH(QString, empty);
        QCOMPARE(ComposePersonalValue(name, "User2", path()), full);
        QCOMPARE(ComposePersonalValue(name, "User1", path()), empty);
        QCOMPARE(ComposePersonalValue(name, "User3", path()), empty);
        if (PersonalValueNames().contains(name)) {
            QCOMPARE(ComposePersonalValues("User2", path()).value(name), full);
            QCOMPARE(ComposePersonalValues("User1", path()).value(name), empty);
        }
    }

    void allValuesAtOnce()
    {
        const QHash<QString, QString> values = ComposePersonalValues("User2", path());
        QCOMPARE(values.size(), 47);
        for (const QString &name : PersonalValueNames())
            QCOMPARE(values.value(name), ComposePersonalValue(name, "User2", path()));
    }

    void readSizesClipTheKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kept");
        QTest::newRow("mail part: 50") << "PcMailA" << "mail_pc_f" << 49;
        QTest::newRow("telephone part: 10") << "Tel1" << "htel_f" << 9;
        QTest::newRow("name: 100") << "NameFK" << "name_f" << 99;
        QTest::newRow("bank: 200") << "Bank1Meigi" << "bank_meigi" << 199;
    }

    void readSizesClipTheKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(int, kept);
        const QString longText(250, QLatin1Char('x'));
        WriteIniValue("User3", key, longText, path());
        QCOMPARE(ComposePersonalValue(name, "User3", path()), longText.left(kept));
        WriteIniValue("User3", key, QString(), path());
    }

    void hiragana_data()
    {
        QTest::addColumn<QString>("katakana");
        QTest::addColumn<QString>("hiragana");
        QTest::newRow("plain") << "ヤマダ" << "やまだ";
        QTest::newRow("voiced and semi-voiced") << "ガギグゲゴパピプペポ" << "がぎぐげごぱぴぷぺぽ";
        QTest::newRow("small kana") << "ァィゥェォッャュョヮ" << "ぁぃぅぇぉっゃゅょゎ";
        QTest::newRow("vu and small ka, ke") << "ヴヵヶ" << "ゔゕゖ";
        QTest::newRow("iteration marks") << "ヽヾ" << "ゝゞ";
        QTest::newRow("first and last letters") << "ァン" << "ぁん";
        QTest::newRow("long vowel mark stays") << "ルーシー" << "るーしー";
        QTest::newRow("no hiragana of its own") << "ヷヸヹヺ" << "ヷヸヹヺ";
        QTest::newRow("half-width stays") << "ﾔﾏﾀﾞ" << "ﾔﾏﾀﾞ";
        QTest::newRow("others stay") << "山田 Taro　ひら・" << "山田 Taro　ひら・";
        QTest::newRow("empty") << "" << "";
    }

    void hiragana()
    {
        QFETCH(QString, katakana);
        QFETCH(QString, hiragana);
        QCOMPARE(KatakanaToHiragana(katakana), hiragana);
    }

    void twoDigits_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("one digit") << "5" << "05";
        QTest::newRow("two digits") << "12" << "12";
        QTest::newRow("leading zero kept") << "05" << "05";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "x" << "x";
        QTest::newRow("full-width digit") << "５" << "５";
    }

    void twoDigits()
    {
        QFETCH(QString, number);
        QFETCH(QString, formatted);
        QCOMPARE(TwoDigits(number), formatted);
    }
};

QTEST_GUILESS_MAIN(TestPersonalValues)
#include "tst_personalvalues.moc"
