#pragma once

#include "platform/Expected.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalized when it goes. Values reach SQL only through
// the bind functions; indexes count from 1, columns from 0. Main thread only, like the
// connection it belongs to.
class SqliteStatement
{
public:
    enum class Step { row, done, error };

    SqliteStatement() = default;
    SqliteStatement(sqlite3 *database, sqlite3_stmt *statement);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    void bindText(int index, const QString &value);
    void bindOptionalText(int index, const std::optional<QString> &value);
    void bindInt64(int index, qint64 value);

    Step step();
    // Runs a statement that returns no rows: nothing on success, else SQLite's error.
    Expected<void> run();
    // Makes the statement ready to run again and forgets its bound values.
    void reset();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    // The column's UTF-8 bytes, valid until the next step or reset.
    QByteArrayView utf8(int column) const;
    QString text(int column) const;

    PlatformError error() const;

private:
    sqlite3 *m_database = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
