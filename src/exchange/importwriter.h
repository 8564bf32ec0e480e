#pragma once

#include "store/sitestore.h"

#include <QList>
#include <QString>

// Hands out the IDs that successive NextFreeId calls would give, after reading the used
// ones once: the smallest positive numbers not in use, in increasing order.
class FreeIds
{
public:
    explicit FreeIds(QList<int> usedAscending) : m_used(std::move(usedAscending)) {}
    int next();

private:
    QList<int> m_used;
    qsizetype m_at = 0;
    int m_candidate = 1;
};

// Writes one import as a single transaction: nothing lands unless commit() succeeds.
class ImportWriter
{
public:
    explicit ImportWriter(SiteStore &store);

    // The new folder's ID, or 0 after a failure (every later call then fails too).
    int addFolder(const QString &name, int parent, int sort);
    // Gives the site the next free SiteID and stores it; the ID, or 0 after a failure.
    int addSite(SiteRecord site);
    // Records the outcome of a write done straight on the store; false fails the import.
    bool record(bool ok) { m_failed = m_failed || !ok; return ok; }
    bool failed() const { return m_failed; }
    // False, with everything rolled back, when any step failed.
    bool commit();

    SiteStore &store() { return m_store; }

private:
    SiteStore &m_store;
    Sql::Transaction m_transaction;
    // Prepared once for the whole import: preparing per row costs more than the insert.
    Sql::Statement m_insertFolder;
    Sql::Statement m_insertSite;
    FreeIds m_folderIds;
    FreeIds m_siteIds;
    bool m_failed = false;
};

// A text stored as an empty text rather than NULL when it holds nothing.
inline QString StoredText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
