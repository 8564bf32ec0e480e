#include "personal/personalvalues.h"

#include "app/inifile.h"
#include "app/modDecrear.h"

#include <QMap>
#include <utility>

namespace {
// Read sizes of the key groups.
constexpr int NameSize = 100;
constexpr int ShortSize = 10;
constexpr int AddressSize = 100;
constexpr int MailSize = 50;
constexpr int BankSize = 200;

const QString IdeographicSpace = QStringLiteral("\u3000");


// A reader bound to one read size.
struct Keys
{
    const RecordKeyReader &read;
    int size;
    QString operator()(const char *key) const { return read(QLatin1String(key), size); }
};

QString familyKana(const Keys &k) { return k("NameFF"); }
QString givenKana(const Keys &k) { return k("NameSF"); }

QString birthDate(const Keys &k)
{
    return k("BYear") + TwoDigits(k("BMonth")) + TwoDigits(k("BDay"));
}

QString age(const Keys &k)
{
    return QString::number(AgeInYears(k("BYear"), k("BMonth"), k("BDay")));
}

QString joined(const Keys &k, const char *a, const char *b, const char *c, const QString &separator)
{
    return k(a) + separator + k(b) + separator + k(c);
}

struct Row
{
    const char *name;
    int size;
    std::function<QString(const Keys &)> compose;
};

const QList<Row> &rows()
{
    static const QList<Row> table = {
        {"name_f", NameSize, [](const Keys &k) { return k("NameFK"); }},
        {"name_s", NameSize, [](const Keys &k) { return k("NameSK"); }},
        {"name_fs", NameSize, [](const Keys &k) { return k("NameFK") + k("NameSK"); }},
        {"name_f_s", NameSize, [](const Keys &k) { return k("NameFK") + IdeographicSpace + k("NameSK"); }},
        {"namek_f", NameSize, familyKana},
        {"namek_s", NameSize, givenKana},
        {"namek_fs", NameSize, [](const Keys &k) { return familyKana(k) + givenKana(k); }},
        {"namek_f_s", NameSize, [](const Keys &k) { return familyKana(k) + IdeographicSpace + givenKana(k); }},
        {"nameh_f", NameSize, [](const Keys &k) { return KatakanaToHiragana(familyKana(k)); }},
        {"nameh_s", NameSize, [](const Keys &k) { return KatakanaToHiragana(givenKana(k)); }},
        {"nameh_fs", NameSize, [](const Keys &k) { return KatakanaToHiragana(familyKana(k) + givenKana(k)); }},
        {"nameh_f_s", NameSize,
         [](const Keys &k) { return KatakanaToHiragana(familyKana(k) + IdeographicSpace + givenKana(k)); }},
        {"by_4", ShortSize, [](const Keys &k) { return k("BYear"); }},
        {"bm_1", ShortSize, [](const Keys &k) { return k("BMonth"); }},
        {"bm_2", ShortSize, [](const Keys &k) { return TwoDigits(k("BMonth")); }},
        {"bd_1", ShortSize, [](const Keys &k) { return k("BDay"); }},
        {"bd_2", ShortSize, [](const Keys &k) { return TwoDigits(k("BDay")); }},
        {"bymd_8", ShortSize, birthDate},
        {"age", ShortSize, age},
        {"zip7", ShortSize, [](const Keys &k) { return k("Zip3") + k("Zip4"); }},
        {"zip8", ShortSize, [](const Keys &k) { return k("Zip3") + QLatin1Char('-') + k("Zip4"); }},
        {"zip3", ShortSize, [](const Keys &k) { return k("Zip3"); }},
        {"zip4", ShortSize, [](const Keys &k) { return k("Zip4"); }},
        {"ad_area", AddressSize, [](const Keys &k) { return k("Area"); }},
        {"ad_sikucho", AddressSize, [](const Keys &k) { return k("Address1"); }},
        {"ad_choban", AddressSize, [](const Keys &k) { return k("Address2"); }},
        {"ad_manbil", AddressSize, [](const Keys &k) { return k("Address3"); }},
        {"ad_all", AddressSize, [](const Keys &k) { return k("Address1") + k("Address2"); }},
        {"ad_all2", AddressSize, [](const Keys &k) { return k("Address1") + k("Address2") + k("Address3"); }},
        {"ad_all3", AddressSize, [](const Keys &k) { return k("Address2") + k("Address3"); }},
        {"htel_-", ShortSize, [](const Keys &k) { return joined(k, "Tel1", "Tel2", "Tel3", QStringLiteral("-")); }},
        {"htel_num", ShortSize, [](const Keys &k) { return joined(k, "Tel1", "Tel2", "Tel3", QString()); }},
        {"htel_f", ShortSize, [](const Keys &k) { return k("Tel1"); }},
        {"htel_s", ShortSize, [](const Keys &k) { return k("Tel2"); }},
        {"htel_t", ShortSize, [](const Keys &k) { return k("Tel3"); }},
        {"ptel_-", ShortSize, [](const Keys &k) { return joined(k, "HP1", "HP2", "HP3", QStringLiteral("-")); }},
        {"mail_pc", MailSize, [](const Keys &k) { return k("PcMailA") + QLatin1Char('@') + k("PcMailD"); }},
        {"mail_pc_f", MailSize, [](const Keys &k) { return k("PcMailA"); }},
        {"mail_pc_s", MailSize, [](const Keys &k) { return k("PcMailD"); }},
        {"mail_hp", MailSize, [](const Keys &k) { return k("HPMailA") + QLatin1Char('@') + k("HPMailD"); }},
        {"mail_hp_f", MailSize, [](const Keys &k) { return k("HPMailA"); }},
        {"mail_hp_s", MailSize, [](const Keys &k) { return k("HPMailD"); }},
        {"handlename", NameSize, [](const Keys &k) { return k("HName"); }},
        {"bank_name", BankSize, [](const Keys &k) { return k("Bank1Name"); }},
        {"bank_shiten", BankSize, [](const Keys &k) { return k("Bank1Shiten"); }},
        {"bank_koza", BankSize, [](const Keys &k) { return k("Bank1Kouza"); }},
        {"bank_meigi", BankSize, [](const Keys &k) { return k("Bank1Meigi"); }},
    };
    return table;
}

const Row *findRow(const QString &valueName)
{
    for (const Row &row : rows()) {
        if (valueName == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

RecordKeyReader fileReader(const QString &section, const QString &userInfoPath)
{
    return [section, userInfoPath](const QString &key, int readSize) {
        return ReadIniValue(section, key, readSize, userInfoPath);
    };
}
} // namespace

const QStringList &PersonalValueNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Row &row : rows())
            list.append(QLatin1String(row.name));
        return list;
    }();
    return names;
}

QString ComposePersonalValue(const QString &valueName, const RecordKeyReader &read)
{
    const Row *row = findRow(valueName);
    return row ? row->compose(Keys{read, row->size}) : QString();
}

QString ComposePersonalValue(const QString &valueName, const QString &section,
                             const QString &userInfoPath)
{
    return ComposePersonalValue(valueName, fileReader(section, userInfoPath));
}

QHash<QString, QString> ComposePersonalValues(const QString &section, const QString &userInfoPath)
{
    QMap<std::pair<QString, int>, QString> cache;
    const RecordKeyReader file = fileReader(section, userInfoPath);
    const RecordKeyReader cached = [&](const QString &key, int readSize) {
        const auto slot = std::make_pair(key, readSize);
        auto found = cache.constFind(slot);
        if (found == cache.constEnd())
            found = cache.insert(slot, file(key, readSize));
        return *found;
    };
    QHash<QString, QString> values;
    for (const QString &name : PersonalValueNames())
        values.insert(name, ComposePersonalValue(name, cached));
    return values;
}

QString KatakanaToHiragana(const QString &text)
{
    // ァ (U+30A1) … ヶ (U+30F6) and ヽ ヾ lie 0x60 above their hiragana.
    constexpr char16_t KatakanaFirst = 0x30A1, KatakanaLast = 0x30F6;
    constexpr char16_t IterationMark = 0x30FD, VoicedIterationMark = 0x30FE;
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if ((u >= KatakanaFirst && u <= KatakanaLast) || u == IterationMark || u == VoicedIterationMark)
            c = QChar(char16_t(u - 0x60));
    }
    return result;
}

QString TwoDigits(const QString &number)
{
    if (number.size() == 1 && number.at(0).isDigit() && number.at(0).unicode() < 128)
        return QLatin1Char('0') + number;
    return number;
}
