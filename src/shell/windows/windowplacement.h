#pragma once

#include <QSize>

class QWidget;

// Prepares a top-level window to show at its saved normal size, never larger than the screen's
// available area and wholly on it. A saved maximised state is applied once the window
// is on screen: window managers on X11 may ignore it on a window not yet mapped. The
// normal size stays what un-maximising returns to.
// The caller shows the window.
void PrepareSavedPlacement(QWidget *window, const QSize &savedClientSize, bool maximised);
