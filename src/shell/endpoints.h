#pragma once

#include <QString>

// Addresses of the pages the browser commands go to. Each is a build setting that a
// program-wide setting (QSettings key in brackets) can override, e.g. to point the
// search page at a copy on another server.
namespace Endpoints {

QString startPage();     // [pages/start]
QString searchPage();    // [pages/search]: form 0 field "q" Google, form 1 field "P" Yahoo! JAPAN
QString translatePage(); // [pages/translate]: form 0 field "wb_url"

// The home page of the Internet options [web/homePage]; the start page until one is chosen.
QString homePage();
void setHomePage(const QString &address);

} // namespace Endpoints
