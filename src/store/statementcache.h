#pragma once

#include "store/sqlcipher.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace Sql {

// Statements prepared once per connection and used again. A use starts on a statement
// with no bindings and resets it when it ends, so no read lock outlives it.
class StatementCache
{
    struct Entry
    {
        Statement statement;
        bool inUse = false;
    };

public:
    class Use
    {
    public:
        Use(Use &&other) noexcept;
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
        Use &operator=(Use &&) = delete;
        ~Use();

        Statement *operator->() { return m_statement; }
        Statement &operator*() { return *m_statement; }

    private:
        friend class StatementCache;
        explicit Use(Entry &entry);
        explicit Use(Statement &&own);

        Entry *m_entry = nullptr;
        std::optional<Statement> m_own;
        Statement *m_statement = nullptr;
    };

    explicit StatementCache(const Connection &connection) : m_connection(connection) {}

    // The statement for sql; a fresh one when the cached one is still in use further up
    // the call stack.
    Use use(const QString &sql);
    void clear() { m_entries.clear(); }

private:
    const Connection &m_connection;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
};

} // namespace Sql
