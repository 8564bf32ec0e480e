#pragma once

#include <QByteArray>
#include <QString>

// The per-user site database file: its key, creation, opening at login and compaction.
//
// Every database is keyed with its account's random 256-bit key, which the account list
// keeps wrapped by the login password. Keys are handed around in the form SQLCipher
// takes them (SqlCipherKey). Files written before that are keyed with the user ID
// followed by a suffix built into the program; they open with it once and are re-keyed.

// The account's raw 32-byte key as SQLCipher takes it ("x'<64 hex digits>'"), which
// skips SQLCipher's own password stretching.
QByteArray SqlCipherKey(const QByteArray &rawKey);

// The suffix put after the user ID in old files; the program-wide setting
// "store/passwordSuffix" overrides the built-in one.
QString DatabasePasswordSuffix();
// The password of an old file: user ID + suffix.
QString DatabasePassword(const QString &userId);
// That password as the key bytes handed to SQLCipher.
QByteArray LegacyDatabaseKey(const QString &userId);

// Creates the file with both tables and the five views, keyed with key and readable by
// its owner alone. Fails, leaving the file untouched, when it exists; a half-made file
// is removed.
bool CreateSiteDatabase(const QString &path, const QByteArray &key);

// What opening the user's database at login found.
enum class SiteBookOpening {
    Opened,   // it opens with the account's key
    Rekeyed,  // it opened with the old key and now opens with the account's key
    Created,  // there was none; a new, empty one was made
    SetAside, // neither key opens it: it was renamed aside and a new, empty one made
    Failed,   // nothing could be done (e.g. the folder cannot be written)
};

// Makes sure the user's database opens with key, before any window opens it: the key
// is tried first, then the old key of the ID, which is then replaced by key. A file that
// neither opens is never deleted: it is renamed to a dated name next to it, given in
// setAsidePath.
SiteBookOpening OpenSiteBookAtLogin(const QString &userId, const QByteArray &key,
                                    QString *setAsidePath = nullptr);

// Copies the database at source, compacted, into a new file at destination with the
// same password. Fails when destination exists; a failed copy is removed.
bool CompactDatabase(const QString &source, const QString &destination, const QByteArray &key);

// Compacts the user's database through the buffer in the base folder and renames the
// buffer over the database. Any failure leaves the database as it was and returns false.
bool CompactSiteDatabase(const QString &userId, const QByteArray &key);
