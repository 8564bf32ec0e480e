#include "simple/sitelookup.h"

#include "siteinfo/framedocuments.h"
#include "siteinfo/siteorigin.h"

#include <QUrl>

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QList<SiteRecord> FindRegisteredSites(SiteStore &store, const QString &pageAddress)
{
    const QString root = SiteRoot(pageAddress);
    const QUrl page(pageAddress);
    QList<SiteRecord> found;
    // Every site by its sort order; the store matches no pattern characters here.
    for (const SiteRecord &site : store.sitesWithUrlStartingWith(QString())) {
        if (site.SiteURL.startsWith(root, Qt::CaseInsensitive) || PageMatchesSite(page, StoredSiteUrl(site.SiteURL)))
            found.append(site);
    }
    return found;
}

QString SiteLookupText::noServedBrowser()
{
    return QStringLiteral("IEが選択されていません。");
}

QString SiteLookupText::notFound(const QString &siteRoot)
{
    return QStringLiteral("このアドレスで始まるサイトは見つかりませんでした。") + CrLf + siteRoot;
}

QString SiteLookupText::notFoundTitle()
{
    return QStringLiteral("同じドメインのサイトは登録されていません。");
}

QString SiteLookupText::found(const QString &siteRoot, int count, int index)
{
    return siteRoot + CrLf + QStringLiteral("このアドレスで始まるサイトが見つかりました。") + CrLf
           + QString::number(count) + QStringLiteral("件中 ") + QString::number(index) + QStringLiteral("件目")
           + CrLf + CrLf + QStringLiteral("ここでストップする時は、【はい】") + CrLf
           + QStringLiteral("次を表示するには、【いいえ】") + CrLf + QStringLiteral("どちらかを選択してください。");
}

QString SiteLookupText::foundTitle()
{
    return QStringLiteral("該当サイトが見つかりました。");
}
