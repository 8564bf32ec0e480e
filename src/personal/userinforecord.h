#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The three personal records of userinfo.ini as the registration window shows them:
// its lists, their defaults and how stored values pick list entries.
namespace UserInfoRecord {

inline constexpr int RecordCount = 3;
// Read sizes: at most size - 1 bytes come back.
inline constexpr int TextReadSize = 100;
inline constexpr int YearReadSize = 10;
inline constexpr int AreaReadSize = 20;
inline constexpr int ShortReadSize = 5; // BMonth, BDay, Sex
// Text boxes named this prefix + key store their text under the key.
inline constexpr char TextBoxPrefix[] = "txti";

// "User1" … "User3" for 0 … 2.
QString sectionName(int index);

// 1926 to 1988 with their Shōwa year, 1989 to 2018 with their Heisei year, then to the
// current year with their Reiwa year: "1926年(昭和1年)" … "1989年(平成1年)" …
// "2019年(令和1年)" ….
QStringList yearItems(int currentYear);
// The year 24 years before the current one: position count - 25.
int defaultYearIndex(int itemCount);
QStringList monthItems(); // "1月" … "12月"
QStringList dayItems();   // "1日" … "31日"
QStringList prefectures(); // the 47, north to south

// The first item beginning with the stored year ("" matches the first); -1 for none.
int yearIndexFor(const QStringList &items, const QString &year);
// Positions of the stored month and day; nullopt when either is missing, not a number
// or out of range.
std::optional<std::pair<int, int>> monthDayPositions(const QString &month, const QString &day);

// The text "現在：" + age + "歳" for the date chosen in the lists.
QString ageText(const QString &yearItem, int monthIndex, int dayIndex);

}
