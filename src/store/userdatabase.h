#pragma once

#include "store/sitedatabase.h"

#include <QByteArray>
#include <QString>

class AccountList;

// The parts of an account's files that involve its site database.

// Creates the data folders, the site database keyed with key (as SQLCipher takes it)
// and the initial setting.ini. When the user's database exists already, nothing of it
// or of the settings is touched.
void CreateUserData(const QString &userId, const QByteArray &key);

// Adds the account with a new random database key and writes the account list; only
// then are its files made. False, with list and files as they were, when the list
// could not be written.
bool AddAccount(AccountList &accounts, const QString &userId, const QString &password);

// What a login found in the user's site database; key is the session's key (as SQLCipher
// takes it) for every window that opens the site book.
struct SiteBookUnlock
{
    QByteArray key;
    SiteBookOpening opening = SiteBookOpening::Failed;
    QString setAsidePath;
};

// After the password has been verified: unwraps the account's database key, or gives an
// account without one a new key (written to the account list before the database is
// re-keyed, so a crash between the two loses nothing); re-hashes a field that is plain
// or uses fewer iterations; then opens the database with the key (OpenSiteBookAtLogin).
// When the list cannot be written, the database keeps its old key for this session.
SiteBookUnlock UnlockSiteBook(AccountList &accounts, const QString &userId, const QString &password);

// Counts a login of the user: above the limit the site database, opened with key, is
// compacted (failures ignored) and the count starts again. Returns the count written.
int CountLogin(const QString &userId, const QString &settingsPath, const QByteArray &key);
