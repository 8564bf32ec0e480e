#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// Waits at least ms milliseconds while window events keep being handled.
void WaitWithEvents(int ms);

// Whole years from the birth date to today; 0 when any text is not a number.
int AgeInYears(const QString &year, const QString &month, const QString &day,
               const QDate &today = QDate::currentDate());

// Where the program keeps its files: $VENDRASEL_HOME, else the XDG data folder.
// Always ends with "/".
QString BaseFolder();

// Per-user paths inside the base folder.
namespace UserPaths {
QString dataFolder();                        // base + "data/"
QString accountList();                       // base + "data/user.dat"
QString compactBuffer();                     // base + "buf_data.vds"
QString userFolder(const QString &userId);   // base + "data/" + ID + "/"
QString siteDatabase(const QString &userId); // … + "data.vds"
QString settings(const QString &userId);     // … + "setting.ini"
QString userInfo(const QString &userId);     // … + "userinfo.ini"
QString urlHistory(const QString &userId);   // … + "urlhistory.txt"
QString searchHistory(const QString &userId);// … + "serchhistory.txt"
QString linkList(const QString &userId);     // … + "linklist.html"
}

// Creates a folder (and its parents) readable by the owner alone; failure is ignored.
void MakePrivateFolder(const QString &path);

// Writes the file whole through a temporary file renamed over the old one, so a crash
// never leaves half a file. A new file is readable by the owner alone.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

// Run-wide values fixed at login.
struct Session
{
    QString userId;
    QString settingsPath;
    static Session &current();
};
