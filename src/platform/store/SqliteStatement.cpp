/*
 * Drives one prepared statement through its cycle: bind values, step, read columns while a row is
 * current, then reset for the next run. It owns the statement but only borrows the connection,
 * which it needs for error messages. A moved-from statement holds null, and finalizing null does
 * nothing.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *database, sqlite3_stmt *statement)
    : m_database(database), m_statement(statement)
{
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" is 2. SQLITE_TRANSIENT makes SQLite copy
    // the bytes before the call returns, which it must, since the local array is gone right after.
    sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindOptionalText(int index, const std::optional<QString> &value)
{
    if (value)
        bindText(index, *value);
    else
        sqlite3_bind_null(m_statement, index);
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, sqlite3_int64(value));
}

SqliteStatement::Step SqliteStatement::step()
{
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return Step::row;
    case SQLITE_DONE:
        return Step::done;
    // A busy or locked database ends up here too, not only a broken statement.
    default:
        return Step::error;
    }
}

Expected<void> SqliteStatement::run()
{
    const Step stepped = step();
    Expected<void> result;
    // The error is copied before the reset, while the connection's message still belongs to this
    // step. The reset then follows on either path, so the statement can be bound again.
    if (stepped == Step::error)
        result = error();
    reset();
    return result;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // A reset alone keeps the bound values; clearing them makes a parameter left unbound next time
    // NULL instead of the previous run's value.
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return qint64(sqlite3_column_int64(m_statement, column));
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text is fetched before its length: this call may convert the value to UTF-8, and the
    // byte count then refers to the converted form. A NULL column gives a null pointer and length
    // 0, so an empty view.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column));
}

QString SqliteStatement::text(int column) const
{
    return QString::fromUtf8(utf8(column));
}

PlatformError SqliteStatement::error() const
{
    return PlatformError(QString::fromUtf8(sqlite3_errmsg(m_database)));
}
