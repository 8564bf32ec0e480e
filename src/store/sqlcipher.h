#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over the SQLCipher C API. Every value reaches SQL through a bound
// parameter; SQL texts come from the program only.
namespace Sql {

class Statement
{
public:
    Statement() = default;
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // False when preparing failed or any step since has failed.
    bool ok() const { return m_ok; }

    // Indexes start at 1, as in SQL. A null QString or QVariant binds NULL.
    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, bool value) { return bind(index, qint64(value ? 1 : 0)); }
    Statement &bind(int index, const QString &text);
    Statement &bind(int index, const QVariant &value);
    Statement &bindBlob(int index, const QByteArray &bytes);
    Statement &bindNull(int index);

    // True while a row is ready; false at the end or on error (see ok()).
    bool next();
    // Runs the statement to its end; true on success.
    bool exec();
    // Back to the start with all parameters NULL, ready to run again; releases the
    // statement's read lock.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    int integer(int column) const { return int(int64(column)); }
    // NULL gives a null QString; an empty stored text an empty, non-null one.
    QString text(int column) const;

private:
    void check(int rc);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = false;
};

class Connection
{
public:
    enum class OpenMode { Existing, CreateNew };

    Connection() = default;
    ~Connection();
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file with the key. CreateNew makes a new file readable by its owner
    // alone and fails when the file exists; Existing fails when it is missing. A wrong
    // key fails here, not at the first query.
    bool open(const QString &path, const QByteArray &key, OpenMode mode = OpenMode::Existing);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Re-encrypts the whole file with a new key in one transaction; a crash part-way
    // leaves the file readable with the old key.
    bool rekey(const QByteArray &key);

    Statement prepare(const QString &sql) const;
    // For SQL without parameters (schema, transaction control).
    bool execute(const QString &sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    QString lastError() const;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Rolls back on destruction unless committed. BEGIN IMMEDIATE takes the write lock at
// once, so a second connection waits for it instead of failing half-way.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Connection &m_connection;
    bool m_active = false;
};

} // namespace Sql
