#include "app/windows/historylist.h"

#include "app/historyfile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int MaxVisibleItems = 30;

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Replaces the items without touching the text being edited.
void setItems(QComboBox *list, const QStringList &items)
{
    const QString text = list->currentText();
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
    list->setEditText(text);
}

} // namespace

void LoadHistoryList(QComboBox *list, const QString &path)
{
    setItems(list, HistoryFile::read(path));
}

void AddHistoryEntry(QComboBox *list, const QString &path, const QString &entry)
{
    QStringList items = itemsOf(list);
    if (!HistoryFile::putFirst(items, entry))
        return;
    setItems(list, items);
    // A list that grew while the box kept the focus still opens without a scroll bar.
    list->setMaxVisibleItems(qMax(list->maxVisibleItems(), qBound(1, list->count(), MaxVisibleItems)));
    HistoryFile::write(path, items);
}

void SizeHistoryDropDown(QComboBox *list)
{
    list->setMaxVisibleItems(qBound(1, list->count(), MaxVisibleItems));
    if (QLineEdit *edit = list->lineEdit())
        edit->selectAll();
}
