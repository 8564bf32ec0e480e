#include "store/sqlcipher.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Sql {

namespace {
// Long enough for another window's short write to finish; everything runs on one
// thread, so a lock that is held longer will not be released by waiting.
constexpr int BusyTimeoutMs = 3000;

bool createPrivateFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Reading the schema is the first access that decrypts a page: a wrong key fails here.
bool keyIsRight(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return ok;
}
} // namespace

// ---- Statement

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    if (!db)
        return;
    const QByteArray utf8 = sql.toUtf8();
    m_ok = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) == SQLITE_OK
        && m_stmt != nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_ok(other.m_ok)
{
    other.m_stmt = nullptr;
    other.m_ok = false;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_ok = other.m_ok;
        other.m_stmt = nullptr;
        other.m_ok = false;
    }
    return *this;
}

void Statement::check(int rc)
{
    if (rc != SQLITE_OK)
        m_ok = false;
}

Statement &Statement::bind(int index, qint64 value)
{
    if (m_stmt)
        check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement &Statement::bind(int index, const QString &text)
{
    if (text.isNull())
        return bindNull(index);
    if (m_stmt)
        check(sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                  SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bind(index, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return bind(index, value.toLongLong());
    default:
        return bind(index, value.toString());
    }
}

Statement &Statement::bindBlob(int index, const QByteArray &bytes)
{
    if (m_stmt)
        check(sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (m_stmt)
        check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool Statement::next()
{
    if (!m_ok)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_ok = false;
    return false;
}

bool Statement::exec()
{
    while (next()) {
    }
    return m_ok;
}

void Statement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        // A failed step leaves the prepared statement itself usable again.
        m_ok = true;
    }
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const
{
    if (!m_stmt)
        return {};
    const char *name = sqlite3_column_name(m_stmt, column);
    return name ? QString::fromUtf8(name) : QString();
}

bool Statement::isNull(int column) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

QString Statement::text(int column) const
{
    if (isNull(column))
        return {};
    // Texts are stored as UTF-8; Qt's decoder is faster than a conversion inside SQLite.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    if (!data || bytes == 0)
        return QStringLiteral("");
    return QString::fromUtf8(data, bytes);
}

// ---- Connection

Connection::~Connection()
{
    close();
}

Connection::Connection(Connection &&other) noexcept
    : m_db(other.m_db)
{
    other.m_db = nullptr;
}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = other.m_db;
        other.m_db = nullptr;
    }
    return *this;
}

bool Connection::open(const QString &path, const QByteArray &key, OpenMode mode)
{
    close();
    const QByteArray file = QFile::encodeName(path);
    if (mode == OpenMode::CreateNew && !createPrivateFile(file))
        return false;

    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
        && sqlite3_busy_timeout(db, BusyTimeoutMs) == SQLITE_OK
        && keyIsRight(db);
    if (!ok) {
        sqlite3_close(db);
        if (mode == OpenMode::CreateNew)
            QFile::remove(path);
        return false;
    }
    m_db = db;
    return true;
}

void Connection::close()
{
    if (m_db) {
        // Statements are owned by their callers and finalised before; close_v2 copes
        // with any that are not.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Connection::rekey(const QByteArray &key)
{
    return m_db && !key.isEmpty() && sqlite3_rekey(m_db, key.constData(), int(key.size())) == SQLITE_OK;
}

Statement Connection::prepare(const QString &sql) const
{
    return Statement(m_db, sql);
}

bool Connection::execute(const QString &sql)
{
    if (!m_db)
        return false;
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

QString Connection::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("not open");
}

// ---- Transaction

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_active = m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!m_connection.execute(QStringLiteral("COMMIT")))
        return false;
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (m_active) {
        m_connection.execute(QStringLiteral("ROLLBACK"));
        m_active = false;
    }
}

} // namespace Sql
