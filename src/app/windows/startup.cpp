#include "app/windows/startup.h"

#include <QMainWindow>

QWidget *openUserWindow(int mode)
{
    // Stand-ins until the main and simple mode windows exist.
    auto *window = new QMainWindow;
    window->setObjectName(mode == 1 ? QStringLiteral("frmSimple") : QStringLiteral("frmMain"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
