#pragma once

#include <QList>
#include <QString>

class SiteStore;

// Finding the stored sites of the page shown in the current browser window.

// The IDs of the user's sites whose stored address is of the page's site (the shared
// host rule PageMatchesSite), in ID order. None for an address without "://".
QList<int> OpenSiteCandidates(SiteStore &store, const QString &pageAddress);

// The question asked after hit index (from 1) of count, before moving to the next.
QString FindOpenSiteQuestion(int count, int index);
inline QString FindOpenSiteTitle()
{
    return QStringLiteral("候補が複数あります。");
}
