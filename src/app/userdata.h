#pragma once

#include <QString>
#include <QStringList>

// The files of one account inside its data folder: creation with the account, removal
// with it, and the login counter that paces the compaction of the site database.

// Logins after which the next one compacts the site database.
inline constexpr int LoginsBetweenCompactions = 30;

// The 20 lines of the setting.ini a new account starts with.
QStringList InitialSettingsLines();

// Creates the data folders, the site database and the initial setting.ini. When the
// user's database exists already, nothing of it or of the settings is touched.
void CreateUserData(const QString &userId);

// Removes the user's data folder with everything in it, read-only entries included.
// False when something could not be removed or the ID cannot name a folder of its own.
bool RemoveUserData(const QString &userId);

// The counter as stored ("counter"/"refreshdb"); anything but a number of zero or more
// counts as 0.
int ReadLoginCounter(const QString &settingsPath);

// Counts a login of the user: above the limit the site database is compacted (failures
// ignored) and the count starts again. Returns the count written.
int CountLogin(const QString &userId, const QString &settingsPath);
