#pragma once

#include <QList>
#include <QString>

#include <optional>

// The toolbar customisation window's lists and commands on the `toolbar` setting. A list
// is the button numbers in toolbar order, 99 for a separator.
namespace ToolbarCustom {

// The current list of a setting (blank: the default): its catalogue numbers and
// separators in order. Other entries, and a button named a second time, are left out.
QList<int> CurrentList(const QString &setting);
// The available list: the separator, then the catalogue buttons not in the current list.
QList<int> AvailableList(const QList<int> &current);
QString ToSetting(const QList<int> &list);

// Node keys: "key_" + number in the available list and for buttons of the current list;
// the w-th separator of the current list (from 1) is "key" + w + "_99".
QString AvailableKey(int number);
QString CurrentKey(const QList<int> &current, int index);
// The number of a node: the text after the first "_" of its key.
int NumberOfKey(const QString &key);

// What a node shows: the button's tooltip ("区切り" for a separator) and picture (none
// for a separator; "tobBrowH" for the two home buttons).
QString Caption(int number);
QString Picture(int number);

// "追加→": the number inserted right after index after (-1: at the start).
QList<int> Add(const QList<int> &current, int after, int number);
// "←外す": the entry at index removed; an entry equal to the one just before it is
// left out, so two separators that meet become one. Nothing for a fixed button.
std::optional<QList<int>> Remove(const QList<int> &current, int index);
// "上へ" / "下へ": the entry swapped with its neighbour; nothing at the end it moves to.
std::optional<QList<int>> MoveUp(const QList<int> &current, int index);
std::optional<QList<int>> MoveDown(const QList<int> &current, int index);

// The text of the message when a fixed button is to be removed.
QString FixedButtonMessage(const QString &caption);
inline QString FixedButtonTitle()
{
    return QStringLiteral("固定ボタン");
}

} // namespace ToolbarCustom
