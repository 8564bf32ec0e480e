#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The 47 ready-made values of a personal record that the grid offers and the form
// filling types into web pages, composed from the keys of a userinfo.ini section.

// The value names in grid row order ("name_f" … "bank_meigi").
const QStringList &PersonalValueNames();

// Reads one key of a record with a read size (at most size - 1 bytes come back).
using RecordKeyReader = std::function<QString(const QString &key, int readSize)>;

// The value of that name from the keys the reader gives; "" for an unknown name.
QString ComposePersonalValue(const QString &valueName, const RecordKeyReader &read);
// The same from the section ("User1" …) of the userinfo file.
QString ComposePersonalValue(const QString &valueName, const QString &section,
                             const QString &userInfoPath);

// Every value of the section, by value name; the file is read once per key and size.
QHash<QString, QString> ComposePersonalValues(const QString &section, const QString &userInfoPath);

// Full-width katakana letters (and the katakana iteration marks) become the hiragana of
// the same sound; everything else stays.
QString KatakanaToHiragana(const QString &text);

// A one-digit number with a leading zero ("5" gives "05"); any other text unchanged.
QString TwoDigits(const QString &number);
