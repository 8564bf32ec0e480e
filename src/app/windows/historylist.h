#pragma once

#include <QString>

class QComboBox;

// A drop-down list backed by a history file (the address bar, the site search box).

// Clears the list and adds the file's non-blank lines in file order.
void LoadHistoryList(QComboBox *list, const QString &path);

// Puts entry first in the list, drops its other copies and rewrites the file with the
// first 52 items. Nothing happens, and the file is left alone, when entry already is
// the first item. The typed text stays as it is; the drop-down grows to show the new
// item (up to 30).
void AddHistoryEntry(QComboBox *list, const QString &path, const QString &entry);

// Lets the drop-down show up to 30 items without scrolling and selects the whole text.
void SizeHistoryDropDown(QComboBox *list);
