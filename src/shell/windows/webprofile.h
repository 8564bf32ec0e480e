#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

// A persistent web profile (cookies, cache, history) kept in the user's data folder, so
// that accounts never see each other's sessions. Downloads ask where to save and show
// their progress.
QWebEngineProfile *CreateUserWebProfile(const QString &userId, QObject *parent);
