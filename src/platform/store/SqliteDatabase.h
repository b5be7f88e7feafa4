#pragma once

#include "platform/Expected.h"
#include "platform/store/SqliteStatement.h"

#include <QString>

struct sqlite3;

// One SQLite connection, closed when it goes. SQL text is always a constant of ours
// (execute() and prepare() take string literals); values go through bound parameters.
class SqliteDatabase
{
public:
    // Opens (or creates) the database file at path. SQLite reads a file lazily, so a
    // damaged file is only noticed by the first statement; see ModelContainer.
    static Expected<SqliteDatabase> open(const QString &path);

    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    ~SqliteDatabase();

    Expected<void> execute(const char *sql);
    Expected<SqliteStatement> prepare(const char *sql);
    // The first column of the first row of a query, as an integer.
    Expected<qint64> queryInt64(const char *sql);

    // How many rows the last INSERT, UPDATE or DELETE changed.
    qint64 changes() const;

    // True when SQLite could open the file for reading only (its permissions, an
    // immutable file, a read-only mount). Known once a statement has read the file.
    bool isReadOnly() const;

    PlatformError lastError() const;

private:
    explicit SqliteDatabase(sqlite3 *handle) : m_handle(handle) {}

    sqlite3 *m_handle = nullptr;
};
