#pragma once

#include <QList>
#include <QString>
#include <utility>

// Profile files (setting.ini, userinfo.ini) in CP932 with CR LF line ends.
// Section and key names match without regard to letter case; blanks around "=" and
// around the value are not part of key or value.

// At most readSize - 1 bytes of the value come back, cut at the first NUL and trimmed.
// A missing file, section or key, and any failure, give "".
QString ReadIniValue(const QString &section, const QString &key, int readSize, const QString &path);

// Creates file, section and key as needed, replaces an existing value and keeps every
// other line as it was. The file is rewritten atomically. Failures are ignored.
void WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &path);
// The same for several keys of one section, in order, with one rewrite of the file.
void WriteIniValues(const QString &section, const QList<std::pair<QString, QString>> &values,
                    const QString &path);

// Flags are "1" for on; any other value is off.
inline bool IniFlag(const QString &value) { return value == QLatin1String("1"); }
