#include "startup/windows/startup.h"

#include "shell/windows/frmMain.h"
#include "simple/windows/frmSimple.h"

QWidget *openUserWindow(int mode)
{
    if (mode == 0) {
        auto *main = new frmMain;
        main->show();
        return main;
    }
    auto *simple = new frmSimple;
    simple->show();
    return simple;
}
