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
    m_insertFolder = store.connection().prepare(QStringLiteral(
        "INSERT INTO TBFolderData (FolderID, Type, FolderName, Parent, Sort, Flg) VALUES (?, ?, ?, ?, ?, ?)"));
    m_insertSite = store.connection().prepare(QStringLiteral(
        "INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName, SiteURL, Comment, UserID, Password,"
        " Other1, Other2, Other3, Email, AutoInput, LastUpDate, Sort, Flg)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
    m_insertFolder.bind(1, folder.FolderID).bind(2, folder.Type).bind(3, folder.FolderName).bind(4, folder.Parent)
        .bind(5, folder.Sort).bind(6, folder.Flg);
    m_failed = !m_insertFolder.exec();
    m_insertFolder.reset();
    return m_failed ? 0 : folder.FolderID;
}

int ImportWriter::addSite(SiteRecord site)
{
    if (m_failed)
        return 0;
    site.SiteID = m_siteIds.next();
    m_insertSite.bind(1, site.SiteID).bind(2, site.Type).bind(3, site.FolderID).bind(4, site.SiteName)
        .bind(5, site.SiteURL).bind(6, site.Comment).bind(7, site.UserID).bind(8, site.Password).bind(9, site.Other1)
        .bind(10, site.Other2).bind(11, site.Other3).bind(12, site.Email).bind(13, site.AutoInput)
        .bind(14, site.LastUpDate).bind(15, site.Sort).bind(16, site.Flg);
    m_failed = !m_insertSite.exec();
    m_insertSite.reset();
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
