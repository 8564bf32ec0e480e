#pragma once

#include <QString>

// The parts of an account's files that involve its site database.

// Creates the data folders, the site database and the initial setting.ini. When the
// user's database exists already, nothing of it or of the settings is touched.
void CreateUserData(const QString &userId);

// Counts a login of the user: above the limit the site database is compacted (failures
// ignored) and the count starts again. Returns the count written.
int CountLogin(const QString &userId, const QString &settingsPath);
