#pragma once

#include <QString>
#include <QUrl>

// The data server that holds one information page per site. By default it is the
// program's own resources, which cannot hold a page for every site number: there one page
// of ours answers for all of them.
namespace DataServer {

// The base address, ending with "/" (build setting VENDRASEL_DATA_SERVER).
QString baseAddress();
// True when the base is the program's own resources (qrc:).
bool isOwnResources(const QString &base);

// The site number of an information page address under base:
// base + "ServerData/html/info" + digits + "/info" + digits + ".html". -1 for any other.
int SiteInfoPageNumber(const QUrl &address, const QString &base);

// Our page saying that the site is no longer in the site book, with its number.
QUrl GoneSitePage(const QString &base, int siteId);

} // namespace DataServer
