#pragma once

#include <QString>
#include <QStringList>

// Steps the number at the end of a page address (pic009.jpg → pic010.jpg). Modes:
// 0 add 1, 2 add 10, 3 add 1 to the number before the last, 10 subtract 1, 11 subtract 1
// dropping a digit (100 → 99), 12 subtract 10, 13 subtract 1 from the number before the
// last, 14 as 11 on the number before the last. Only .html, .htm, .jpg and .jpeg
// addresses are stepped, only the last four digits of a longer number, never below 0.
// Returns the trimmed address, changed or not.
QString StepUrlNumber(int mode, const QString &address);

// The addresses one, two, … levels up from the address, nearest first; a host's root
// and the scheme alone are never among them.
QStringList UpLevelAddresses(const QString &address);
