#pragma once

#include <QSize>

class QWidget;

// Shows a top-level window at its saved normal size, never larger than the screen's
// available area and wholly on it. A saved maximised state is applied once the window
// is on screen: window managers on X11 may ignore it on a window not yet mapped. The
// normal size stays what un-maximising returns to.
void ShowWithSavedPlacement(QWidget *window, const QSize &savedClientSize, bool maximised);
