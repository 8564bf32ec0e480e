#include "app/windows/startup.h"

#include "shell/windows/frmMain.h"

#include <QMainWindow>

QWidget *openUserWindow(int mode)
{
    if (mode == 0) {
        auto *main = new frmMain;
        main->show();
        return main;
    }
    // Stand-in until the simple mode window exists.
    auto *window = new QMainWindow;
    window->setObjectName(QStringLiteral("frmSimple"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
