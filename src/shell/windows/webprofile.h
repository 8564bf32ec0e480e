#pragma once

#include <QString>

#include <functional>

class QObject;
class QProgressDialog;
class QUrl;
class QWebEngineProfile;

// A persistent web profile (cookies, cache, history) kept in the user's data folder, so
// that accounts never see each other's sessions. Downloads ask where to save and show
// their progress.
QWebEngineProfile *CreateUserWebProfile(const QString &userId, QObject *parent);

// The progress window of a download of fileName; it deletes itself when closed.
QProgressDialog *NewDownloadDialog(const QString &fileName);

// Downloads the address through the profile (its cookies and cache) into the folder
// without asking; `done` gets the file's path, or "" when the download fails or no
// answer comes within the time-out.
void DownloadQuietly(QWebEngineProfile *profile, const QUrl &address, const QString &folder,
                     const QString &fileName, std::function<void(const QString &path)> done,
                     int timeoutMs = 30000);
