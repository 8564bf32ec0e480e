#pragma once

class QCoreApplication;

// Loads Qt's own Japanese catalogue, so standard buttons and dialogs ("OK", "Cancel",
// file dialogs) speak the same language as the program. False when it is not installed.
bool InstallQtTranslations(QCoreApplication &app);
