#pragma once

#include "page/browserpage.h"

#include <QString>

// The browser that page commands act on: the main window's current browser window, or
// the outside browser that simple mode serves. Commands, panels and dialogs ask this
// instead of the window that holds the browser.
class CurrentPage
{
public:
    virtual ~CurrentPage() = default;

    // The page commands act on; nullptr while there is none.
    virtual BrowserPage *currentPage() const = 0;
    bool hasCurrentPage() const { return currentPage() != nullptr; }
    // Address and title of that page; empty while there is none.
    QString currentAddress() const;
    QString currentTitle() const;

    // Opens the address in the current browser, or in a new window when asked or when
    // there is none.
    virtual void openAddress(const QString &address, bool newWindow = false) = 0;
    // A new, empty browser window becomes current.
    virtual void openNewWindow() = 0;
    // A browser to open a site in becomes current when none is: the main window's spare
    // window 0.
    virtual void showSpareWindow() = 0;
};
