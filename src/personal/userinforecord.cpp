#include "personal/userinforecord.h"

#include "app/modDecrear.h"

namespace {
constexpr int FirstShowaYear = 1926;
constexpr int FirstHeiseiYear = 1989;
constexpr int FirstReiwaYear = 2019;
constexpr int MonthCount = 12;
constexpr int DayCount = 31;

QStringList numbered(int count, const QString &suffix)
{
    QStringList items;
    for (int n = 1; n <= count; ++n)
        items.append(QString::number(n) + suffix);
    return items;
}

std::optional<int> positionOf(const QString &text, int count)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1 || number > count)
        return std::nullopt;
    return number - 1;
}
}

namespace UserInfoRecord {

QString sectionName(int index)
{
    return QStringLiteral("User") + QString::number(index + 1);
}

QStringList yearItems(int currentYear)
{
    QStringList items;
    for (int year = FirstShowaYear; year < FirstHeiseiYear; ++year)
        items.append(QStringLiteral("%1年(昭和%2年)").arg(year).arg(year - FirstShowaYear + 1));
    for (int year = FirstHeiseiYear; year < FirstReiwaYear && year <= currentYear; ++year)
        items.append(QStringLiteral("%1年(平成%2年)").arg(year).arg(year - FirstHeiseiYear + 1));
    // The Heisei era ended in 2019; later years are named in the Reiwa era.
    for (int year = FirstReiwaYear; year <= currentYear; ++year)
        items.append(QStringLiteral("%1年(令和%2年)").arg(year).arg(year - FirstReiwaYear + 1));
    return items;
}

int defaultYearIndex(int itemCount)
{
    return qMax(0, itemCount - 25);
}

QStringList monthItems()
{
    return numbered(MonthCount, QStringLiteral("月"));
}

QStringList dayItems()
{
    return numbered(DayCount, QStringLiteral("日"));
}

QStringList prefectures()
{
    return QStringLiteral(
               "北海道 青森県 岩手県 秋田県 宮城県 山形県 福島県 茨城県 栃木県 群馬県 埼玉県 千葉県 "
               "東京都 神奈川県 山梨県 長野県 新潟県 富山県 石川県 福井県 静岡県 愛知県 岐阜県 三重県 "
               "滋賀県 京都府 大阪府 兵庫県 奈良県 和歌山県 島根県 鳥取県 岡山県 広島県 山口県 香川県 "
               "徳島県 高知県 愛媛県 福岡県 佐賀県 長崎県 大分県 熊本県 宮崎県 鹿児島県 沖縄県")
        .split(QLatin1Char(' '));
}

int yearIndexFor(const QStringList &items, const QString &year)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).startsWith(year))
            return i;
    }
    return -1;
}

std::optional<std::pair<int, int>> monthDayPositions(const QString &month, const QString &day)
{
    const std::optional<int> m = positionOf(month, MonthCount);
    const std::optional<int> d = positionOf(day, DayCount);
    if (!m || !d)
        return std::nullopt;
    return std::make_pair(*m, *d);
}

QString ageText(const QString &yearItem, int monthIndex, int dayIndex)
{
    const int age = AgeInYears(yearItem.left(4), QString::number(monthIndex + 1), QString::number(dayIndex + 1));
    return QStringLiteral("現在：%1歳").arg(age);
}

}
