#pragma once

#include <QString>
#include <QStringList>

class AccountList;

// The files of one account inside its data folder: the settings it starts with, removal
// with the account, and the login counter that paces the compaction of the site database.
// Creating them, unlocking the site database and counting a login, which touch the
// database, are in store/userdatabase.h.

// Logins after which the next one compacts the site database.
inline constexpr int LoginsBetweenCompactions = 30;

// The 20 lines of the setting.ini a new account starts with.
QStringList InitialSettingsLines();

// Changes the password (re-wrapping the database key) and writes the account list.
// False, with the list as it was, when the old password differs or the list could not
// be written.
bool ChangeAccountPassword(AccountList &accounts, const QString &userId, const QString &oldPassword,
                           const QString &newPassword);

enum class AccountDeletion { Deleted, FolderNotMoved, ListNotWritten };

// Deletes an account so that nothing of it can reach a later account of the same ID:
// its data folder is first renamed to a tombstone, then the list is written, then the
// tombstone is removed, and with it the engine's folders of the account's web profile.
// When the folder cannot be moved or the list cannot be written, the folder is put back
// and nothing is deleted. A data folder that is a symbolic link loses the link only.
AccountDeletion DeleteAccount(AccountList &accounts, const QString &userId);

// Removes the user's data folder (through a tombstone) with everything in it, read-only
// entries included. False when something could not be removed or the ID cannot name a
// folder of its own.
bool RemoveUserData(const QString &userId);

// The name the account's web profile is given. The engine keeps a few files of it under
// that name in its own folders whatever paths the profile is set to use.
QString WebProfileStorageName(const QString &userId);
// Those folders of the engine for the account ("QtWebEngine/vendrasel-<ID>" in the
// application's data and cache folders); DeleteAccount removes them with the account.
QStringList EngineProfileFolders(const QString &userId);

// Clears what an interrupted run left behind: tombstones of deleted accounts, temporary
// files of interrupted rewrites of the account files, and the compaction buffer.
void RemoveLeftovers();

// The counter as stored ("counter"/"refreshdb"); anything but a number of zero or more
// counts as 0.
int ReadLoginCounter(const QString &settingsPath);
