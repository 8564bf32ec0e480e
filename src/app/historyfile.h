#pragma once

#include <QString>
#include <QStringList>

// History files (urlhistory.txt, serchhistory.txt): text in the Japanese code page,
// one entry a line, CR LF line ends, newest first.
namespace HistoryFile {

// Lines a history file holds at most when an entry is added.
inline constexpr int MaxLines = 52;

// The lines that are not blank after trimming, unchanged and in file order; a missing
// file gives none.
QStringList read(const QString &path);
// Replaces the file with the first MaxLines items.
bool write(const QString &path, const QStringList &items);

// The file's lines as they are, blank ones included (the history editor's view).
QStringList readAll(const QString &path);
// Replaces the file with the text as typed, a line break ending every line.
bool writeText(const QString &path, const QString &text);

// Puts entry first and drops its other copies. False, with nothing changed, when
// entry already is the first item.
bool putFirst(QStringList &items, const QString &entry);

} // namespace HistoryFile
