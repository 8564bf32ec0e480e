#include "exchange/importwriter.h"

int FreeIds::next()
{
    while (m_at < m_used.size() && m_used[m_at] <= m_candidate) {
        if (m_used[m_at] == m_candidate)
            ++m_candidate;
        ++m_at;
    }
    return m_candidate++;
}

ImportWriter::ImportWriter(SiteStore &store)
    : m_store(store), m_transaction(store.transaction()), m_folderIds(store.folderIds()),
      m_siteIds(store.siteIds())
{
    m_failed = !m_transaction.isActive();
}

int ImportWriter::addFolder(const QString &name, int parent, int sort)
{
    if (m_failed)
        return 0;
    FolderRecord folder;
    folder.FolderID = m_folderIds.next();
    folder.Type = 1;
    folder.FolderName = StoredText(name);
    folder.Parent = parent;
    folder.Sort = sort;
    folder.Flg = true;
    m_failed = !m_store.insertFolder(folder);
    return m_failed ? 0 : folder.FolderID;
}

int ImportWriter::addSite(SiteRecord site)
{
    if (m_failed)
        return 0;
    site.SiteID = m_siteIds.next();
    m_failed = !m_store.insertSite(site);
    return m_failed ? 0 : site.SiteID;
}

bool ImportWriter::commit()
{
    if (m_failed) {
        m_transaction.rollback();
        return false;
    }
    m_failed = !m_transaction.commit();
    return !m_failed;
}
