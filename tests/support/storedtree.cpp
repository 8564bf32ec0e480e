#include "support/storedtree.h"

#include "store/sitestore.h"
#include "support/tempsitebook.h"

#include <QStringList>

bool StoredTree::fillSample(TempSiteBook &book)
{
    return book.addFolder(1, "A", 0, 1) && book.addFolder(2, "B", 0, 2) && book.addFolder(3, "A1", 1, 1)
        && book.addFolder(4, "A2", 1, 2) && book.addFolder(5, "B1", 2, 1) && book.addSite(1, "s1", 0, 1)
        && book.addSite(2, "s2", 1, 1) && book.addSite(3, "s3", 1, 2) && book.addSite(4, "s4", 1, 3)
        && book.addSite(5, "s5", 3, 1);
}

QString StoredTree::childrenOf(SiteStore &store, int folderId)
{
    QStringList parts;
    for (const FolderRecord &f : store.foldersInFolder(folderId))
        parts << QStringLiteral("G%1/%2").arg(f.FolderID).arg(f.Sort);
    for (const SiteRecord &s : store.sitesInFolder(folderId))
        parts << QStringLiteral("S%1/%2").arg(s.SiteID).arg(s.Sort);
    return parts.join(QLatin1Char(' '));
}

QString StoredTree::dump(SiteStore &store)
{
    QStringList parts;
    for (const FolderRecord &f : store.userFolders())
        parts << QStringLiteral("G%1^%2/%3:%4").arg(f.FolderID).arg(f.Parent).arg(f.Sort).arg(f.FolderName);
    for (const SiteRecord &s : store.userSites())
        parts << QStringLiteral("S%1^%2/%3:%4").arg(s.SiteID).arg(s.FolderID).arg(s.Sort).arg(s.SiteName);
    return parts.join(QLatin1Char(' '));
}
