#include "store/statementcache.h"

namespace Sql {

StatementCache::Use::Use(Entry &entry)
    : m_entry(&entry), m_statement(&entry.statement)
{
    entry.inUse = true;
}

StatementCache::Use::Use(Statement &&own)
    : m_own(std::move(own))
{
    m_statement = &*m_own;
}

StatementCache::Use::Use(Use &&other) noexcept
    : m_entry(other.m_entry), m_own(std::move(other.m_own))
{
    m_statement = m_own ? &*m_own : other.m_statement;
    other.m_entry = nullptr;
    other.m_statement = nullptr;
}

StatementCache::Use::~Use()
{
    if (!m_entry)
        return;
    m_entry->statement.reset();
    m_entry->inUse = false;
}

StatementCache::Use StatementCache::use(const QString &sql)
{
    std::shared_ptr<Entry> &entry = m_entries[sql];
    if (!entry) {
        entry = std::make_shared<Entry>();
        entry->statement = m_connection.prepare(sql);
    }
    if (entry->inUse)
        return Use(m_connection.prepare(sql));
    if (!entry->statement.ok()) {
        // A statement that failed to prepare (a busy schema, say) gets another try.
        entry->statement = m_connection.prepare(sql);
    }
    return Use(*entry);
}

} // namespace Sql
