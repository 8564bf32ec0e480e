/*
 * Finds which of the user's stored sites match a page's address and words the question for
 * stepping through several hits.
 */
#include "siteinfo/findopensite.h"

#include "siteinfo/siteorigin.h"
#include "store/sitestore.h"

#include <QUrl>

#include <algorithm>

QList<int> OpenSiteCandidates(SiteStore &store, const QString &pageAddress)
{
    QList<int> ids;
    if (!pageAddress.contains(QLatin1String("://")))
        return ids;
    const QUrl page(pageAddress);
    for (const SiteRecord &site : store.userSites())
        if (PageMatchesSite(page, StoredSiteUrl(site.SiteURL)))
            ids.append(site.SiteID);
    // Sorting by ID fixes the stepping order whatever order the store returns.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString FindOpenSiteQuestion(int count, int index)
{
    // Count 3, index 1 gives "3件中 1件目", a blank line, then the question.
    return QString::number(count) + QStringLiteral("件中 ") + QString::number(index) + QStringLiteral("件目")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("次に一致するサイトへ移動しますか？");
}
