#pragma once

class QWidget;

#include <QByteArray>

// Opens the window a user works in after logging in: 0 the browser version, 1 the
// simple version, with the session's key to the site book. The window deletes itself
// when it closes.
QWidget *openUserWindow(int mode, const QByteArray &siteBookKey);
