#pragma once

#include <QString>
#include <QStringList>

// The files of one account inside its data folder: the settings it starts with, removal
// with the account, and the login counter that paces the compaction of the site database.
// Creating them and counting a login, which touch the database, are in store/userdatabase.h.

// Logins after which the next one compacts the site database.
inline constexpr int LoginsBetweenCompactions = 30;

// The 20 lines of the setting.ini a new account starts with.
QStringList InitialSettingsLines();

// Removes the user's data folder with everything in it, read-only entries included.
// False when something could not be removed or the ID cannot name a folder of its own.
bool RemoveUserData(const QString &userId);

// The counter as stored ("counter"/"refreshdb"); anything but a number of zero or more
// counts as 0.
int ReadLoginCounter(const QString &settingsPath);
