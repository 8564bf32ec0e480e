#pragma once

class QWidget;

// Opens the window a user works in after logging in: 0 the browser version, 1 the
// simple version. The window deletes itself when it closes.
QWidget *openUserWindow(int mode);
