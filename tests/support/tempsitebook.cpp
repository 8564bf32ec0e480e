#include "support/tempsitebook.h"

#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "store/sitedatabase.h"

#include <QFile>

TempSiteBook::TempSiteBook(const QString &userId)
    : m_userId(userId), m_key(SqlCipherKey(RandomBytes(32))), m_previousHome(qgetenv("VENDRASEL_HOME"))
{
    if (!m_dir.isValid())
        return;
    qputenv("VENDRASEL_HOME", QFile::encodeName(m_dir.path()));
    MakePrivateFolder(UserPaths::userFolder(userId));
    if (CreateSiteDatabase(path(), m_key))
        m_store = SiteStore::Open(path(), m_key);
}

TempSiteBook::~TempSiteBook()
{
    m_store.reset();
    if (m_previousHome.isNull())
        qunsetenv("VENDRASEL_HOME");
    else
        qputenv("VENDRASEL_HOME", m_previousHome);
}

QString TempSiteBook::baseFolder() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempSiteBook::path() const
{
    return baseFolder() + QStringLiteral("data/") + m_userId + QStringLiteral("/data.vds");
}

std::unique_ptr<SiteStore> TempSiteBook::openAnother() const
{
    return SiteStore::Open(path(), m_key);
}

bool TempSiteBook::addFolder(int id, const QString &name, int parent, int sort)
{
    FolderRecord folder;
    folder.FolderID = id;
    folder.FolderName = name;
    folder.Parent = parent;
    folder.Sort = sort;
    return m_store && m_store->insertFolder(folder);
}

bool TempSiteBook::addSite(int id, const QString &name, int folderId, int sort)
{
    SiteRecord site;
    site.SiteID = id;
    site.SiteName = name;
    site.FolderID = folderId;
    site.Sort = sort;
    return m_store && m_store->insertSite(site);
}
