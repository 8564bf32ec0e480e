#pragma once

#include <QList>
#include <QString>

// The main toolbar's button catalogue and the `toolbar` setting (section "Setting" of
// setting.ini): button numbers in toolbar order, separated by ",", 99 for a separator.
namespace ToolbarLayout {

inline constexpr char DefaultSetting[] =
    "1,2,3,99,4,99,5,99,6,7,8,9,10,99,11,99,12,13,99,14,15,99,16,99,17,18,19";
inline constexpr int SeparatorNumber = 99;
// The placeholder at the end of the toolbar that the address bar lies over.
inline constexpr char PlaceholderKey[] = "tpchURL";

enum class Style { Button, Check, DropDown };

struct Button
{
    QString key;
    Style style;
    QString picture; // image list key
    QString tooltip;
};

// An entry of a drop-down menu; a separator has an empty key.
struct MenuEntry
{
    QString key;
    QString text;
};

// Fixed buttons (1 to 10 and 12) are always on the toolbar.
bool isFixed(int number);
// The buttons a catalogue number adds (number 10 adds two); none for other numbers.
QList<Button> buttons(int number);
// The fixed entries of a drop-down button's menu (tcmdLinkList, tdwnURLPlus,
// tdwnURLMinus); none for the others, whose menus are filled at run time.
QList<MenuEntry> fixedMenu(const QString &key);

// The numbers the toolbar is built from: the setting (blank: the default) with every
// missing fixed button put in front, the one with the highest number leftmost. Entries
// that are not numbers come back as 0.
QList<int> toolbarNumbers(const QString &setting);

} // namespace ToolbarLayout
