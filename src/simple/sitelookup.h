#pragma once

#include "store/sitestore.h"

#include <QList>
#include <QString>

// Finding the registered sites of the page shown in the served browser.

// The sites, in their sort order, whose address starts with the page's site root (a plain
// prefix: "?", "#", "[", "*" and "%" are only characters) or whose host the page's
// address matches by the site origin rule.
QList<SiteRecord> FindRegisteredSites(SiteStore &store, const QString &pageAddress);

namespace SiteLookupText {
QString noServedBrowser(); // text and title
QString notFound(const QString &siteRoot);
QString notFoundTitle();
QString found(const QString &siteRoot, int count, int index);
QString foundTitle();
}
