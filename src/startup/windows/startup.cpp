#include "startup/windows/startup.h"

#include "shell/windows/frmMain.h"
#include "simple/windows/frmSimple.h"

namespace {

// The other window opens first, so that the program does not end in between.
template<typename Window>
void switchModeOnRequest(Window *window)
{
    QObject::connect(window, &Window::switchModeRequested, window, [window](int mode) {
        openUserWindow(mode);
        window->close();
    });
}

} // namespace

QWidget *openUserWindow(int mode)
{
    if (mode == 0) {
        auto *main = new frmMain;
        switchModeOnRequest(main);
        main->show();
        return main;
    }
    auto *simple = new frmSimple;
    switchModeOnRequest(simple);
    simple->show();
    return simple;
}
