/*
 * Opens the post-login window for the requested mode and connects its mode-switch request, so that
 * the window for the new mode opens with the same site-book key before the current one closes.
 */
#include "startup/windows/startup.h"

#include "shell/windows/frmMain.h"
#include "simple/windows/frmSimple.h"

namespace {

// The other window opens first, so that the program does not end in between.
template<typename Window>
void switchModeOnRequest(Window *window, const QByteArray &siteBookKey)
{
    QObject::connect(window, &Window::switchModeRequested, window, [window, siteBookKey](int mode) {
        openUserWindow(mode, siteBookKey);
        window->close();
    });
}

} // namespace

QWidget *openUserWindow(int mode, const QByteArray &siteBookKey)
{
    // Any mode other than 0 opens the simple window.
    if (mode == 0) {
        auto *main = new frmMain(siteBookKey);
        switchModeOnRequest(main, siteBookKey);
        main->show();
        return main;
    }
    auto *simple = new frmSimple(siteBookKey);
    switchModeOnRequest(simple, siteBookKey);
    simple->show();
    return simple;
}
