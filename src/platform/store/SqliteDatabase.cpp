/*
 * Wraps one SQLite connection: opens it, runs SQL on it, and turns SQLite's status codes into
 * Expected results carrying the connection's message. The handle has one owner at a time; a move
 * leaves the source with null, which SQLite's close ignores. prepare() gives each statement the
 * same handle, so the statement can read its own errors from it.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

Expected<SqliteDatabase> SqliteDatabase::open(const QString &path)
{
    sqlite3 *handle = nullptr;
    const int status =
        sqlite3_open_v2(path.toUtf8().constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the status is checked, because SQLite usually gives a handle even when opening
    // fails, and that handle must be closed too. The message is copied into the error before the
    // destructor closes it.
    SqliteDatabase database(handle);
    if (status != SQLITE_OK) {
        return PlatformError(handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                    : QString::fromUtf8(sqlite3_errstr(status)));
    }
    sqlite3_extended_result_codes(handle, 1);
    // Another process holding a write lock for a moment should not fail a save at once.
    sqlite3_busy_timeout(handle, 1000);
    return database;
}

SqliteDatabase::SqliteDatabase(SqliteDatabase &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
{
}

SqliteDatabase &SqliteDatabase::operator=(SqliteDatabase &&other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase()
{
    // With statements still unfinalized, sqlite3_close_v2 puts off the real close until the last
    // of them is finalized.
    sqlite3_close_v2(m_handle);
}

Expected<void> SqliteDatabase::execute(const char *sql)
{
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return lastError();
    return {};
}

Expected<SqliteStatement> SqliteDatabase::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return lastError();
    }
    return SqliteStatement(m_handle, statement);
}

Expected<qint64> SqliteDatabase::queryInt64(const char *sql)
{
    auto statement = prepare(sql);
    if (!statement)
        return statement.error();
    switch (statement->step()) {
    case SqliteStatement::Step::row:
        return statement->int64(0);
    case SqliteStatement::Step::done:
        // A query without rows gives 0, which a caller can't tell from a stored 0.
        return qint64(0);
    case SqliteStatement::Step::error:
        break;
    }
    return statement->error();
}

qint64 SqliteDatabase::changes() const
{
    return qint64(sqlite3_changes64(m_handle));
}

bool SqliteDatabase::isReadOnly() const
{
    return sqlite3_db_readonly(m_handle, "main") == 1;
}

PlatformError SqliteDatabase::lastError() const
{
    return PlatformError(QString::fromUtf8(sqlite3_errmsg(m_handle)));
}
