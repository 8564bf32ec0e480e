#pragma once

#include "page/currentpage.h"

#include <QByteArray>

class SiteStore;

// What the site book (site tree, tree editor and site information panel) asks of the
// window that shows it: the main window or the simple mode window.
class SiteBookHost
{
public:
    virtual ~SiteBookHost() = default;

    // The window's own connection to the site database; nullptr when it could not open it.
    virtual SiteStore *siteStore() = 0;
    // The browser that sites open in, login values paste into and "add the current page"
    // adds: the main window's browser windows or the outside browser simple mode serves.
    virtual CurrentPage &pages() = 0;
    // Makes the site information area visible.
    virtual void showSiteInfoArea() = 0;
    // The key that opens the user's site database (as SQLCipher takes it), for the
    // dialogs that open a connection of their own.
    virtual QByteArray siteBookKey() const = 0;
    // A modal dialog of the site book opens or has closed: a window kept above all others
    // steps back meanwhile, so that the dialog is not hidden behind it.
    virtual void beforeDialog() {}
    virtual void afterDialog() {}
};
