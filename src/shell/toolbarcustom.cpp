#include "shell/toolbarcustom.h"

#include "shell/toolbarlayout.h"

#include <QStringList>

#include <algorithm>

namespace ToolbarCustom {

namespace {

constexpr int Separator = ToolbarLayout::SeparatorNumber;
constexpr int LastButton = 19;

bool isButton(int number)
{
    return !ToolbarLayout::buttons(number).isEmpty();
}

} // namespace

QList<int> CurrentList(const QString &setting)
{
    const QString text = setting.trimmed().isEmpty() ? QLatin1String(ToolbarLayout::DefaultSetting) : setting;
    QList<int> list;
    for (const QString &entry : text.split(QLatin1Char(','))) {
        bool numeric = false;
        const int number = entry.trimmed().toInt(&numeric);
        if (!numeric)
            continue;
        if (number == Separator || (isButton(number) && !list.contains(number)))
            list.append(number);
    }
    return list;
}

QList<int> AvailableList(const QList<int> &current)
{
    QList<int> available{Separator};
    for (int number = 1; number <= LastButton; ++number)
        if (!current.contains(number))
            available.append(number);
    return available;
}

QString ToSetting(const QList<int> &list)
{
    QStringList entries;
    for (int number : list)
        entries.append(QString::number(number));
    return entries.join(QLatin1Char(','));
}

QString AvailableKey(int number)
{
    return QStringLiteral("key_") + QString::number(number);
}

QString CurrentKey(const QList<int> &current, int index)
{
    if (current.value(index) != Separator)
        return AvailableKey(current.value(index));
    const int w = int(std::count(current.begin(), current.begin() + index + 1, Separator));
    return QStringLiteral("key") + QString::number(w) + QStringLiteral("_99");
}

int NumberOfKey(const QString &key)
{
    return key.mid(key.indexOf(QLatin1Char('_')) + 1).toInt();
}

QString Caption(int number)
{
    if (number == Separator)
        return QStringLiteral("区切り");
    const QList<ToolbarLayout::Button> buttons = ToolbarLayout::buttons(number);
    return buttons.isEmpty() ? QString() : buttons.last().tooltip;
}

QString Picture(int number)
{
    const QList<ToolbarLayout::Button> buttons = ToolbarLayout::buttons(number);
    return buttons.isEmpty() ? QString() : buttons.last().picture;
}

QList<int> Add(const QList<int> &current, int after, int number)
{
    QList<int> list = current;
    list.insert(qBound(0, after + 1, int(list.size())), number);
    return list;
}

std::optional<QList<int>> Remove(const QList<int> &current, int index)
{
    if (index < 0 || index >= current.size() || ToolbarLayout::isFixed(current[index]))
        return std::nullopt;
    QList<int> list;
    for (int i = 0; i < current.size(); ++i) {
        if (i == index || (!list.isEmpty() && list.last() == current[i]))
            continue;
        list.append(current[i]);
    }
    return list;
}

std::optional<QList<int>> MoveUp(const QList<int> &current, int index)
{
    if (index <= 0 || index >= current.size())
        return std::nullopt;
    QList<int> list = current;
    list.swapItemsAt(index, index - 1);
    return list;
}

std::optional<QList<int>> MoveDown(const QList<int> &current, int index)
{
    if (index < 0 || index + 1 >= current.size())
        return std::nullopt;
    QList<int> list = current;
    list.swapItemsAt(index, index + 1);
    return list;
}

QString FixedButtonMessage(const QString &caption)
{
    return caption + QStringLiteral(" は外すことができません。");
}

} // namespace ToolbarCustom
