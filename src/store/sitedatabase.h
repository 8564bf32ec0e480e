#pragma once

#include <QByteArray>
#include <QString>

// The per-user site database file: its password, creation and compaction.

// The suffix put after the user ID; the program-wide setting "store/passwordSuffix"
// overrides the built-in one.
QString DatabasePasswordSuffix();
// The one place the database password is put together: user ID + suffix.
QString DatabasePassword(const QString &userId);
// The password as the key bytes handed to SQLCipher.
QByteArray DatabaseKey(const QString &userId);

// Creates the file with both tables and the five views, keyed with the user's database
// password and readable by its owner alone. Fails, leaving the file untouched, when it
// exists; a half-made file is removed.
bool CreateSiteDatabase(const QString &path, const QString &userId);

// Copies the database at source, compacted, into a new file at destination with the
// same password. Fails when destination exists; a failed copy is removed.
bool CompactDatabase(const QString &source, const QString &destination, const QByteArray &key);

// Compacts the user's database through the buffer in the base folder and renames the
// buffer over the database. Any failure leaves the database as it was and returns false.
bool CompactSiteDatabase(const QString &userId);
