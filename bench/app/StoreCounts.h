#pragma once

// How many records the program's store holds, read from outside the program.
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <optional>
#include <utility>

// The records of the program's store and how many still wait for their text.
class StoreCounts
{
public:
    explicit StoreCounts(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_database, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(m_database,
                               "SELECT count(*), count(*) - total(ocrCompleted) FROM "
                               "ScreenshotItem",
                               -1, &m_statement, nullptr) != SQLITE_OK)
            qFatal("cannot read the store %s", qPrintable(path));
    }
    ~StoreCounts()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_database);
    }

    // Records, unrecognised records; nothing while the store is busy.
    std::optional<std::pair<int, int>> read()
    {
        std::optional<std::pair<int, int>> counts;
        if (sqlite3_step(m_statement) == SQLITE_ROW)
            counts = {sqlite3_column_int(m_statement, 0), sqlite3_column_int(m_statement, 1)};
        sqlite3_reset(m_statement);
        return counts;
    }

private:
    sqlite3 *m_database = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
