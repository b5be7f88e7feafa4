#pragma once

#include "platform/Expected.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoredRecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// The capture library's database: one SQLite file holding the table ScreenshotItem, with
// one column per record field in the record's order. Opening it brings an older schema up
// to date step by step; a file that is damaged, is not a database, holds another program's
// tables, was written by a newer version or can't be written is refused without being
// changed. Its rows come and go as plain records (StoredRecord). Main thread only.
class ModelContainer final
{
public:
    // The schema version this build writes (PRAGMA user_version).
    static int schemaVersion();

    // Opens the store at path, creating it when nothing is there. Fails with SQLite's
    // message, or ours for a file that is not ours, is newer or is read-only; the file is
    // left untouched then.
    static Expected<std::unique_ptr<ModelContainer>> open(const QString &path);

    ~ModelContainer();
    ModelContainer(const ModelContainer &) = delete;
    ModelContainer &operator=(const ModelContainer &) = delete;

    QString path() const { return m_path; }

    // What readAll() hands its records and recognised texts to.
    class Reader
    {
    public:
        virtual ~Reader() = default;
        // First, on the calling thread: the texts come in `count` runs of rowids, numbered
        // from 0 in rowid order.
        virtual void beginTextRuns(int count) = 0;
        // On the calling thread, newest creationDate first: a record, its ocrText left
        // empty, and its rowid.
        virtual void record(StoredRecord &&record, qint64 rowid) = 0;
        // On the calling thread after the last record, while the texts may still be read.
        virtual void recordsRead() = 0;
        // A recognised text that is not empty, as UTF-8, valid during the call, with its
        // record's rowid. One run's texts come in rowid order from one thread; the runs
        // come at the same time as each other and as the records, each on a thread of its
        // own, or on the calling thread after the last record where that thread could not
        // read its run.
        virtual void text(int run, qint64 rowid, QByteArrayView utf8) = 0;
    };
    // Reads every record into reader; every call has returned when this does. Fails with
    // the database's error.
    Expected<void> readAll(Reader &reader);
    // Hands the id of every record to `take`, newest creationDate first.
    Expected<void> readIdsNewestFirst(const std::function<void(const QUuid &)> &take);
    // One record, its recognised text included.
    Expected<StoredRecord> record(const QUuid &id);
    Expected<qint64> recordCount();

    // A record that is gone has none.
    QString storedOcrText(const QUuid &id);

    Expected<void> beginTransaction();
    Expected<void> commitTransaction();
    void rollbackTransaction();

    Expected<void> insert(const StoredRecord &record);
    Expected<void> update(const StoredRecord &record);
    Expected<void> remove(const QUuid &id);

    // Writes every record of `other` in one durable transaction, newest first, skipping
    // every id this store already holds. The number written, or the error; nothing is
    // written then.
    Expected<int> importRecords(ModelContainer &other);

    // Deletes the store file at path with its journal files. Only for a store whose
    // connections are all closed.
    static Expected<void> removeStoreFiles(const QString &path);

private:
    ModelContainer(QString path, SqliteDatabase database);

    // The schema version of a file that is ours or empty, read without writing; else why
    // the file is refused.
    static Expected<qint64> schemaVersionOfOurs(SqliteDatabase &database);
    static Expected<void> migrate(SqliteDatabase &database, qint64 fromVersion);
    // The records of readAll(), in at most rangeCount ranges of about as many of the
    // `records` each, on up to threadCount threads.
    Expected<void> readRecords(Reader &reader, qint64 records, qint64 rangeCount, int threadCount);
    Expected<SqliteStatement *> statement(std::optional<SqliteStatement> &slot, const char *sql);
    void bindFields(SqliteStatement &statement, const StoredRecord &record);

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
