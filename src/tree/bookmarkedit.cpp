#include "tree/bookmarkedit.h"

#include "store/sitestore.h"
#include "tree/nodekey.h"

std::optional<int> RegisterBookmark(SiteStore &store, const QString &folderKey, const QString &name,
                                    const QString &address)
{
    Sql::Transaction transaction = store.transaction();
    const int id = store.NextFreeId(QStringLiteral("TBSiteData"), QStringLiteral("SiteID"));
    if (id <= 0)
        return std::nullopt;
    const QString empty = QStringLiteral("");
    SiteRecord site;
    site.SiteID = id;
    site.Type = 1;
    site.SiteName = name.trimmed();
    if (site.SiteName.isNull())
        site.SiteName = empty; // an empty name is stored as an empty text, not NULL
    site.FolderID = NodeKey::recordId(folderKey);
    site.SiteURL = address.trimmed();
    if (site.SiteURL.isNull())
        site.SiteURL = empty;
    site.UserID = site.Password = site.Email = empty;
    site.Other1 = site.Other2 = site.Other3 = empty;
    site.Comment = site.AutoInput = empty;
    site.Sort = 1;
    site.Flg = true;
    if (!store.insertSite(site) || !transaction.commit())
        return std::nullopt;
    return id;
}
