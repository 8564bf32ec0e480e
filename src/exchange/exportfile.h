#pragma once

#include <QByteArray>
#include <QString>

// Writes the file whole through a temporary file renamed over the old one. The file is
// readable by its owner alone from the start, also when it replaces an existing one:
// exports may hold passwords in plain text.
bool WritePrivateFile(const QString &path, const QByteArray &bytes);
