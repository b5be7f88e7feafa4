#pragma once

#include "model/ScreenshotItem.h"
#include "platform/Expected.h"
#include "platform/store/SqliteDatabase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class QObject;

// The capture library's database: one SQLite file holding the table ScreenshotItem, with
// one column per record field in the record's order. Opening it brings an older schema up
// to date step by step; a file that is damaged, is not a database, holds another program's
// tables, was written by a newer version or can't be written is refused without being
// changed. Main thread only.
class ModelContainer final : public ScreenshotItem::TextSource
{
public:
    // The schema version this build writes (PRAGMA user_version).
    static int schemaVersion();

    // Opens the store at path, creating it when nothing is there. Fails with SQLite's
    // message, or ours for a file that is not ours, is newer or is read-only; the file is
    // left untouched then.
    static Expected<std::unique_ptr<ModelContainer>> open(const QString &path);

    ~ModelContainer() override;
    ModelContainer(const ModelContainer &) = delete;
    ModelContainer &operator=(const ModelContainer &) = delete;

    QString path() const { return m_path; }

    // Every record, newest creationDate first. Records whose id is in known come back as
    // that object, unread; the others are read into new objects owned by parent, which
    // read their recognised text from here when asked (see ScreenshotItem::TextSource).
    // Dates come back in UTC.
    Expected<QList<ScreenshotItem *>> fetchNewestFirst(const QHash<QUuid, ScreenshotItem *> &known,
                                                       QObject *parent);

    // A record that is gone has none.
    QString storedOcrText(const QUuid &id) override;

    std::optional<PlatformError> beginTransaction();
    std::optional<PlatformError> commitTransaction();
    void rollbackTransaction();

    std::optional<PlatformError> insert(const ScreenshotItem &item);
    std::optional<PlatformError> update(const ScreenshotItem &item);
    std::optional<PlatformError> remove(const QUuid &id);

    // Writes the records in one durable transaction, skipping every id the store already
    // holds. The number written, or the error; nothing is written then.
    Expected<int> importRecords(const QList<ScreenshotItem *> &items);

    // Deletes the store file at path with its journal files. Only for a store whose
    // connections are all closed.
    static std::optional<PlatformError> removeStoreFiles(const QString &path);

private:
    ModelContainer(QString path, SqliteDatabase database);

    Expected<QList<ScreenshotItem *>> fetchAllRows(QObject *parent);
    Expected<ScreenshotItem *> readRecord(const QUuid &id, QObject *parent);
    // The schema version of a file that is ours or empty, read without writing; else why
    // the file is refused.
    static Expected<qint64> schemaVersionOfOurs(SqliteDatabase &database);
    static std::optional<PlatformError> migrate(SqliteDatabase &database, qint64 fromVersion);
    Expected<SqliteStatement *> statement(std::optional<SqliteStatement> &slot, const char *sql);
    void bindFields(SqliteStatement &statement, const ScreenshotItem &item);

    QString m_path;
    SqliteDatabase m_database;
    std::optional<SqliteStatement> m_selectList;
    std::optional<SqliteStatement> m_selectIds;
    std::optional<SqliteStatement> m_selectById;
    std::optional<SqliteStatement> m_insert;
    std::optional<SqliteStatement> m_insertUnlessPresent;
    std::optional<SqliteStatement> m_update;
    std::optional<SqliteStatement> m_delete;
    std::optional<SqliteStatement> m_selectText;
};
