#pragma once

#include <QByteArray>
#include <QString>

// The account files as a test sees them, read and written below the production code.
namespace AccountFiles {

// The setting.ini a new account must start with, byte for byte.
QByteArray initialSettings();

// The unscrambled text of data/user.dat in the current base folder; a null text when
// the file is missing.
QString readAccountText();
// Writes data/user.dat holding the text, scrambled, as one CR LF line.
bool writeAccountText(const QString &text);

QByteArray readBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

}
