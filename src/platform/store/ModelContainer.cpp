#include "platform/store/ModelContainer.h"

#include "platform/memory/FreedMemory.h"
#include "platform/store/RecordBatchQueue.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLatin1StringView>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <limits>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Each step brings the schema from the version before it to its own; the last statement of
// a step records the new version, inside the same transaction.
constexpr const char *schemaSteps[] = {
    // 1: the capture records, with an index that lists their ids newest first without
    // reading the records themselves.
    "CREATE TABLE ScreenshotItem ("
    " id TEXT NOT NULL UNIQUE,"
    " filePath TEXT NOT NULL,"
    " fileName TEXT NOT NULL,"
    " creationDate INTEGER NOT NULL,"
    " sourceAppName TEXT NOT NULL,"
    " sourceAppBundleID TEXT,"
    " ocrText TEXT NOT NULL,"
    " aiSummary TEXT NOT NULL,"
    " ocrEngineUsed TEXT NOT NULL,"
    " tags TEXT NOT NULL,"
    " isPinned INTEGER NOT NULL,"
    " fileSize INTEGER NOT NULL,"
    " pixelWidth INTEGER NOT NULL,"
    " pixelHeight INTEGER NOT NULL,"
    " captureTypeRaw TEXT NOT NULL,"
    " ocrCompleted INTEGER NOT NULL);"
    "CREATE INDEX ScreenshotItem_creationDate ON ScreenshotItem (creationDate, id);"
    "PRAGMA user_version = 1;",
    // 2: every field but the recognised text in one index, in list order, so that loading
    // the library reads only that index instead of every record's text.
    "CREATE INDEX ScreenshotItem_list ON ScreenshotItem (creationDate, id, filePath, fileName,"
    " sourceAppName, sourceAppBundleID, aiSummary, ocrEngineUsed, tags, isPinned, fileSize,"
    " pixelWidth, pixelHeight, captureTypeRaw, ocrCompleted);"
    "PRAGMA user_version = 2;",
};

// Every field but the recognised text, read from the index that holds them, with an empty
// text in its place, and the rowid: the records created from ?1 to ?2.
constexpr const char *selectListNewestFirst =
    "SELECT id, filePath, fileName, creationDate, sourceAppName, sourceAppBundleID, '',"
    " aiSummary, ocrEngineUsed, tags, isPinned, fileSize, pixelWidth, pixelHeight,"
    " captureTypeRaw, ocrCompleted, rowid FROM ScreenshotItem INDEXED BY ScreenshotItem_list"
    " WHERE creationDate BETWEEN ?1 AND ?2 ORDER BY creationDate DESC";

// The creation date of the record at place ?1 of the list, counting from the newest at 0.
constexpr const char *selectCreationDateAt =
    "SELECT creationDate FROM ScreenshotItem ORDER BY creationDate DESC LIMIT 1 OFFSET ?1";

constexpr const char *selectOcrTextsByRowid =
    "SELECT rowid, ocrText FROM ScreenshotItem WHERE rowid BETWEEN ?1 AND ?2 AND ocrText <> ''"
    " ORDER BY rowid";

constexpr const char *selectIdsNewestFirst =
    "SELECT id FROM ScreenshotItem ORDER BY creationDate DESC";

constexpr const char *selectById =
    "SELECT id, filePath, fileName, creationDate, sourceAppName, sourceAppBundleID, ocrText,"
    " aiSummary, ocrEngineUsed, tags, isPinned, fileSize, pixelWidth, pixelHeight,"
    " captureTypeRaw, ocrCompleted FROM ScreenshotItem WHERE id = ?1";

// In the order of the list index.
constexpr const char *selectAllNewestFirst =
    "SELECT id, filePath, fileName, creationDate, sourceAppName, sourceAppBundleID, ocrText,"
    " aiSummary, ocrEngineUsed, tags, isPinned, fileSize, pixelWidth, pixelHeight,"
    " captureTypeRaw, ocrCompleted FROM ScreenshotItem ORDER BY creationDate DESC, id DESC";

constexpr const char *insertRecord =
    "INSERT INTO ScreenshotItem (id, filePath, fileName, creationDate, sourceAppName,"
    " sourceAppBundleID, ocrText, aiSummary, ocrEngineUsed, tags, isPinned, fileSize,"
    " pixelWidth, pixelHeight, captureTypeRaw, ocrCompleted)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";

constexpr const char *updateRecord =
    "UPDATE ScreenshotItem SET filePath = ?2, fileName = ?3, creationDate = ?4,"
    " sourceAppName = ?5, sourceAppBundleID = ?6, ocrText = ?7, aiSummary = ?8,"
    " ocrEngineUsed = ?9, tags = ?10, isPinned = ?11, fileSize = ?12, pixelWidth = ?13,"
    " pixelHeight = ?14, captureTypeRaw = ?15, ocrCompleted = ?16 WHERE id = ?1";

constexpr const char *insertUnlessPresent =
    "INSERT INTO ScreenshotItem (id, filePath, fileName, creationDate, sourceAppName,"
    " sourceAppBundleID, ocrText, aiSummary, ocrEngineUsed, tags, isPinned, fileSize,"
    " pixelWidth, pixelHeight, captureTypeRaw, ocrCompleted)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)"
    " ON CONFLICT (id) DO NOTHING";

constexpr const char *selectOcrTextById = "SELECT ocrText FROM ScreenshotItem WHERE id = ?1";

constexpr const char *deleteRecord = "DELETE FROM ScreenshotItem WHERE id = ?1";

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

QUuid idFromColumn(QByteArrayView utf8)
{
    return QUuid::fromString(QLatin1StringView(utf8.data(), utf8.size()));
}

QString tagsToJson(const QStringList &tags)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(tags)).toJson(QJsonDocument::Compact));
}

QStringList tagsFromJson(QByteArrayView json)
{
    QStringList tags;
    if (json == "[]")
        return tags;
    const QJsonArray array = QJsonDocument::fromJson(json.toByteArray()).array();
    tags.reserve(array.size());
    for (const QJsonValue &tag : array)
        tags.append(tag.toString());
    return tags;
}

// Application names, bundle ids, engine labels, capture kinds and tag lists repeat across
// thousands of records: while a fetch reads them, each distinct text is decoded once and
// shared by every record that has it, which saves memory and keeps walks over the list in
// the processor's cache.
class SharedTexts
{
public:
    QString text(QByteArrayView utf8)
    {
        const QByteArray key = QByteArray::fromRawData(utf8.data(), utf8.size());
        if (const auto found = m_texts.constFind(key); found != m_texts.cend())
            return *found;
        const QString text = QString::fromUtf8(utf8);
        m_texts.insert(utf8.toByteArray(), text);
        return text;
    }

    QStringList tags(QByteArrayView json)
    {
        const QByteArray key = QByteArray::fromRawData(json.data(), json.size());
        if (const auto found = m_tags.constFind(key); found != m_tags.cend())
            return *found;
        const QStringList tags = tagsFromJson(json);
        m_tags.insert(json.toByteArray(), tags);
        return tags;
    }

private:
    QHash<QByteArray, QString> m_texts;
    QHash<QByteArray, QStringList> m_tags;
};

StoredRecord readRecord(const SqliteStatement &row, SharedTexts &shared)
{
    StoredRecord record;
    record.id = idFromColumn(row.utf8(0));
    record.filePath = row.text(1);
    record.fileName = row.text(2);
    record.creationDate = QDateTime::fromMSecsSinceEpoch(row.int64(3), Qt::UTC);
    record.sourceAppName = shared.text(row.utf8(4));
    if (!row.isNull(5))
        record.sourceAppBundleID = shared.text(row.utf8(5));
    record.ocrText = row.text(6);
    record.aiSummary = row.text(7);
    record.ocrEngineUsed = shared.text(row.utf8(8));
    record.tags = shared.tags(row.utf8(9));
    record.isPinned = row.int64(10) != 0;
    record.fileSize = row.int64(11);
    record.pixelWidth = int(row.int64(12));
    record.pixelHeight = int(row.int64(13));
    record.captureTypeRaw = shared.text(row.utf8(14));
    record.ocrCompleted = row.int64(15) != 0;
    return record;
}

// One run of rowids whose recognised texts are read on a thread of its own.
struct TextRun
{
    qint64 firstRowid = 0;
    qint64 lastRowid = 0;
    bool read = false;
};

// A range of creation dates, both ends included, whose records a thread of its own may read
// while the calling thread takes them.
struct ListRange
{
    qint64 oldest = std::numeric_limits<qint64>::min();
    qint64 newest = std::numeric_limits<qint64>::max();
    RecordBatchQueue batches;
};

// Where the list of `records` records, newest first, splits into at most `count` ranges of
// about as many records each: the newest creation date of every range but the first.
// Records of the same date stay in one range, so the ranges read one after the other give
// the list in its order.
Expected<std::vector<qint64>> listBoundaries(SqliteDatabase &database, qint64 records, int count)
{
    std::vector<qint64> boundaries;
    auto select = database.prepare(selectCreationDateAt);
    if (!select)
        return select.error();
    for (int index = 1; index < count; ++index) {
        select->bindInt64(1, records * index / count);
        const SqliteStatement::Step step = select->step();
        if (step == SqliteStatement::Step::error)
            return select->error();
        const qint64 date = step == SqliteStatement::Step::row ? select->int64(0)
                                                               : std::numeric_limits<qint64>::min();
        select->reset();
        // Past the last record (there are fewer records than rowids), or at the earliest
        // date there is: the ranges so far hold every record.
        if (date == std::numeric_limits<qint64>::min())
            break;
        if (boundaries.empty() || boundaries.back() != date)
            boundaries.push_back(date);
    }
    return boundaries;
}

// Hands every record of `range` to `take`, newest first.
template <typename Take>
Expected<void> readList(SqliteStatement &select, const ListRange &range, Take take)
{
    select.bindInt64(1, range.oldest);
    select.bindInt64(2, range.newest);
    SharedTexts shared;
    SqliteStatement::Step step;
    while ((step = select.step()) == SqliteStatement::Step::row)
        take(readRecord(select, shared), select.int64(16));
    Expected<void> result;
    if (step == SqliteStatement::Step::error)
        result = select.error();
    select.reset();
    return result;
}

// A connection of its own for a thread that reads. Mapped, the pages are read where they
// lie instead of being copied; the mapping goes with the connection.
std::optional<SqliteDatabase> readingConnection(const QString &path)
{
    auto database = SqliteDatabase::open(path);
    if (!database || !database->execute("PRAGMA mmap_size = 4294967296"))
        return std::nullopt;
    return std::move(database).value();
}

// On a thread of its own, with a connection of its own.
void readListInBatches(const QString &path, ListRange &range)
{
    auto database = readingConnection(path);
    if (!database) {
        range.batches.finish(RecordBatchQueue::End::unread);
        return;
    }
    auto select = database->prepare(selectListNewestFirst);
    if (!select) {
        range.batches.finish(RecordBatchQueue::End::unread);
        return;
    }
    // Small enough for the calling thread to start soon, large enough that it rarely
    // waits for the lock.
    constexpr size_t batchSize = 256;
    RecordBatchQueue::Batch batch;
    batch.reserve(batchSize);
    const auto result = readList(*select, range, [&](StoredRecord &&record, qint64 rowid) {
        batch.push_back({std::move(record), rowid});
        if (batch.size() == batchSize) {
            range.batches.push(std::exchange(batch, {}));
            batch.reserve(batchSize);
        }
    });
    if (!batch.empty())
        range.batches.push(std::move(batch));
    if (result)
        range.batches.finish(RecordBatchQueue::End::read);
    else
        range.batches.finish(RecordBatchQueue::End::failed, result.error());
}

Expected<void> readTexts(SqliteDatabase &database, int index, TextRun &run,
                         ModelContainer::Reader &reader)
{
    auto select = database.prepare(selectOcrTextsByRowid);
    if (!select)
        return select.error();
    select->bindInt64(1, run.firstRowid);
    select->bindInt64(2, run.lastRowid);
    SqliteStatement::Step step;
    while ((step = select->step()) == SqliteStatement::Step::row)
        reader.text(index, select->int64(0), select->utf8(1));
    if (step == SqliteStatement::Step::error)
        return select->error();
    run.read = true;
    return {};
}

PlatformError readOnlyError()
{
    return PlatformError(QStringLiteral("The store can't be written: the file is read-only."));
}

} // namespace

int ModelContainer::schemaVersion()
{
    return int(std::size(schemaSteps));
}

ModelContainer::ModelContainer(QString path, SqliteDatabase database)
    : m_path(std::move(path)), m_database(std::move(database))
{
}

ModelContainer::~ModelContainer() = default;

Expected<std::unique_ptr<ModelContainer>> ModelContainer::open(const QString &path)
{
    // A file that can't be written would take every capture's record and lose it; the
    // caller uses another store then. Asked before SQLite reads it, which would leave a
    // journal file of its own beside a read-only store.
    const QByteArray nativePath = QFile::encodeName(path);
    if (::access(nativePath.constData(), F_OK) == 0 && ::access(nativePath.constData(), W_OK) != 0)
        return readOnlyError();

    auto database = SqliteDatabase::open(path);
    if (!database)
        return database.error();

    // Nothing may be written until the file is known to be ours or empty: another
    // program's database, or one of a newer version, is refused byte for byte as it was.
    if (auto result = database->execute("PRAGMA query_only = ON"); !result)
        return result.error();
    auto version = schemaVersionOfOurs(*database);
    if (!version)
        return version.error();
    if (database->isReadOnly())
        return readOnlyError();
    if (auto result = database->execute("PRAGMA query_only = OFF"); !result)
        return result.error();

    auto journal = database->prepare("PRAGMA journal_mode = WAL");
    if (!journal)
        return journal.error();
    if (journal->step() == SqliteStatement::Step::error)
        return journal->error();
    journal = SqliteStatement();
    if (auto result = database->execute("PRAGMA synchronous = NORMAL"); !result)
        return result.error();
    if (auto result = migrate(*database, *version); !result)
        return result.error();

    return std::unique_ptr<ModelContainer>(new ModelContainer(path, std::move(*database)));
}

Expected<qint64> ModelContainer::schemaVersionOfOurs(SqliteDatabase &database)
{
    // Reading the version and the schema makes SQLite parse the file, so a damaged file
    // fails here too.
    auto version = database.queryInt64("PRAGMA user_version");
    if (!version)
        return version.error();
    auto objects = database.queryInt64("SELECT count(*) FROM sqlite_schema");
    if (!objects)
        return objects.error();
    auto ourTable = database.queryInt64(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'ScreenshotItem'");
    if (!ourTable)
        return ourTable.error();
    if (*version > schemaVersion()) {
        return PlatformError(
            QStringLiteral("The store was written by a newer version of Tessarine (schema "
                           "version %1; this version reads up to %2).")
                .arg(*version)
                .arg(schemaVersion()));
    }
    // Empty (a new file) or a schema of ours; anything else belongs to someone else.
    if ((*version == 0 && *objects != 0) || (*version != 0 && *ourTable == 0)) {
        return PlatformError(QStringLiteral("The file is not a Tessarine store: it holds the "
                                            "tables of another program."));
    }
    return *version;
}

Expected<void> ModelContainer::migrate(SqliteDatabase &database, qint64 fromVersion)
{
    for (qint64 step = fromVersion; step < schemaVersion(); ++step) {
        if (auto result = database.execute("BEGIN IMMEDIATE"); !result)
            return result;
        if (auto result = database.execute(schemaSteps[step]); !result) {
            (void)database.execute("ROLLBACK");
            return result;
        }
        if (auto result = database.execute("COMMIT"); !result) {
            (void)database.execute("ROLLBACK");
            return result;
        }
    }
    return {};
}

Expected<SqliteStatement *> ModelContainer::statement(std::optional<SqliteStatement> &slot,
                                                      const char *sql)
{
    if (!slot) {
        auto prepared = m_database.prepare(sql);
        if (!prepared)
            return prepared.error();
        slot = std::move(*prepared);
    }
    return &*slot;
}

Expected<void> ModelContainer::readAll(Reader &reader)
{
    // Reading and splitting hundreds of megabytes of text is most of a large library's
    // loading: runs of rowids go to threads of their own, each with its own connection
    // (the store's journal lets readers work side by side). Everything else comes from an
    // index that holds no text, in ranges of creation dates that other threads read while
    // this one hands their records over, range by range.
    auto firstRowid = m_database.queryInt64("SELECT ifnull(min(rowid), 0) FROM ScreenshotItem");
    if (!firstRowid)
        return firstRowid.error();
    auto lastRowid = m_database.queryInt64("SELECT ifnull(max(rowid), 0) FROM ScreenshotItem");
    if (!lastRowid)
        return lastRowid.error();
    constexpr qint64 rowsPerRun = 8192;
    const qint64 rowids = *lastRowid - *firstRowid + 1;
    // The texts are most of the work; the list's records are made one by one on this
    // thread, which more threads reading them would not speed up.
    const int textThreads = std::clamp(QThread::idealThreadCount(), 1, 6);
    const int listThreads = std::clamp(QThread::idealThreadCount(), 1, 4);
    const int runCount = int(std::clamp<qint64>(rowids / rowsPerRun, 1, textThreads));
    const qint64 runLength = (rowids + runCount - 1) / runCount;
    std::vector<TextRun> runs(static_cast<size_t>(runCount));
    for (int index = 0; index < runCount; ++index) {
        runs[size_t(index)].firstRowid = *firstRowid + index * runLength;
        runs[size_t(index)].lastRowid = *firstRowid + (index + 1) * runLength - 1;
    }
    reader.beginTextRuns(runCount);
    std::vector<std::thread> threads;
    if (runCount > 1) {
        for (int index = 0; index < runCount; ++index) {
            threads.emplace_back([this, index, &run = runs[size_t(index)], &reader] {
                // A run this thread fails to read is left unread, for the calling thread
                // to read and report.
                if (auto database = readingConnection(m_path))
                    (void)readTexts(*database, index, run, reader);
            });
        }
    }
    const auto joined = qScopeGuard([&] {
        for (std::thread &thread : threads)
            thread.join();
    });

    if (auto result = readRecords(reader, rowids, rowids / rowsPerRun, listThreads); !result)
        return result;
    reader.recordsRead();

    for (std::thread &thread : std::exchange(threads, {}))
        thread.join();
    // A run its thread could not read is read here.
    for (int index = 0; index < runCount; ++index) {
        TextRun &run = runs[size_t(index)];
        if (!run.read) {
            if (auto result = readTexts(m_database, index, run, reader); !result)
                return result;
        }
    }
    // The reading threads' heaps keep the pages of what they read and freed (the batches,
    // the texts as SQLite handed them over), tens of megabytes at 100,000 records.
    if (runCount > 1)
        FreedMemory::releaseFreePages();
    return {};
}

Expected<void> ModelContainer::readRecords(Reader &reader, qint64 records, qint64 rangeCount,
                                           int threadCount)
{
    auto boundaries =
        listBoundaries(m_database, records, int(std::clamp<qint64>(rangeCount, 1, threadCount)));
    if (!boundaries)
        return boundaries.error();
    std::vector<ListRange> ranges(boundaries->size() + 1);
    for (size_t index = 0; index < boundaries->size(); ++index) {
        ranges[index].oldest = (*boundaries)[index];
        ranges[index + 1].newest = (*boundaries)[index] - 1;
    }
    std::vector<std::thread> threads;
    if (ranges.size() > 1) {
        for (ListRange &range : ranges)
            threads.emplace_back([this, &range] { readListInBatches(m_path, range); });
    }
    const auto joined = qScopeGuard([&] {
        for (std::thread &thread : threads)
            thread.join();
    });

    auto hand = [&reader](StoredRecord &&record, qint64 rowid) {
        reader.record(std::move(record), rowid);
    };
    for (ListRange &range : ranges) {
        if (!threads.empty()) {
            while (auto batch = range.batches.take()) {
                for (RecordBatchQueue::Row &row : *batch)
                    hand(std::move(row.record), row.rowid);
            }
            if (range.batches.end() == RecordBatchQueue::End::failed)
                return *range.batches.error();
            if (range.batches.end() == RecordBatchQueue::End::read)
                continue;
        }
        // Read here: the store is small, or the range's thread could not read it.
        auto select = statement(m_selectList, selectListNewestFirst);
        if (!select)
            return select.error();
        if (auto result = readList(**select, range, hand); !result)
            return result;
    }
    return {};
}

Expected<void> ModelContainer::readIdsNewestFirst(const std::function<void(const QUuid &)> &take)
{
    auto select = statement(m_selectIds, selectIdsNewestFirst);
    if (!select)
        return select.error();
    SqliteStatement &row = **select;
    SqliteStatement::Step step;
    while ((step = row.step()) == SqliteStatement::Step::row)
        take(idFromColumn(row.utf8(0)));
    Expected<void> result;
    if (step == SqliteStatement::Step::error)
        result = row.error();
    row.reset();
    return result;
}

Expected<StoredRecord> ModelContainer::record(const QUuid &id)
{
    auto select = statement(m_selectById, selectById);
    if (!select)
        return select.error();
    SqliteStatement &row = **select;
    row.bindText(1, idText(id));
    const SqliteStatement::Step step = row.step();
    if (step != SqliteStatement::Step::row) {
        PlatformError failure =
            step == SqliteStatement::Step::error
                ? row.error()
                : PlatformError(QStringLiteral("The record %1 vanished while it was "
                                               "being read.")
                                    .arg(idText(id)));
        row.reset();
        return failure;
    }
    SharedTexts shared;
    StoredRecord record = readRecord(row, shared);
    row.reset();
    return record;
}

Expected<qint64> ModelContainer::recordCount()
{
    return m_database.queryInt64("SELECT count(*) FROM ScreenshotItem");
}

QString ModelContainer::storedOcrText(const QUuid &id)
{
    auto select = statement(m_selectText, selectOcrTextById);
    if (!select)
        return QString();
    SqliteStatement &row = **select;
    row.bindText(1, idText(id));
    QString text = row.step() == SqliteStatement::Step::row ? row.text(0) : QString();
    row.reset();
    return text;
}

Expected<void> ModelContainer::beginTransaction()
{
    return m_database.execute("BEGIN IMMEDIATE");
}

Expected<void> ModelContainer::commitTransaction()
{
    return m_database.execute("COMMIT");
}

void ModelContainer::rollbackTransaction()
{
    (void)m_database.execute("ROLLBACK");
}

void ModelContainer::bindFields(SqliteStatement &statement, const StoredRecord &record)
{
    statement.bindText(1, idText(record.id));
    statement.bindText(2, record.filePath);
    statement.bindText(3, record.fileName);
    statement.bindInt64(4, record.creationDate.toMSecsSinceEpoch());
    statement.bindText(5, record.sourceAppName);
    statement.bindOptionalText(6, record.sourceAppBundleID);
    statement.bindText(7, record.ocrText);
    statement.bindText(8, record.aiSummary);
    statement.bindText(9, record.ocrEngineUsed);
    statement.bindText(10, tagsToJson(record.tags));
    statement.bindInt64(11, record.isPinned ? 1 : 0);
    statement.bindInt64(12, record.fileSize);
    statement.bindInt64(13, record.pixelWidth);
    statement.bindInt64(14, record.pixelHeight);
    statement.bindText(15, record.captureTypeRaw);
    statement.bindInt64(16, record.ocrCompleted ? 1 : 0);
}

Expected<void> ModelContainer::insert(const StoredRecord &record)
{
    auto insert = statement(m_insert, insertRecord);
    if (!insert)
        return insert.error();
    bindFields(**insert, record);
    return (*insert)->run();
}

Expected<void> ModelContainer::update(const StoredRecord &record)
{
    auto update = statement(m_update, updateRecord);
    if (!update)
        return update.error();
    bindFields(**update, record);
    return (*update)->run();
}

Expected<void> ModelContainer::remove(const QUuid &id)
{
    auto remove = statement(m_delete, deleteRecord);
    if (!remove)
        return remove.error();
    (*remove)->bindText(1, idText(id));
    return (*remove)->run();
}

Expected<int> ModelContainer::importRecords(ModelContainer &other)
{
    auto insert = statement(m_insertUnlessPresent, insertUnlessPresent);
    if (!insert)
        return insert.error();
    auto select = other.m_database.prepare(selectAllNewestFirst);
    if (!select)
        return select.error();
    // Whoever imports may delete the records' other copy next, so this commit must
    // survive a power cut too, not only a crash of the process.
    if (auto result = m_database.execute("PRAGMA synchronous = FULL"); !result)
        return result.error();
    auto import = [&]() -> Expected<int> {
        if (auto result = beginTransaction(); !result)
            return result.error();
        int inserted = 0;
        SharedTexts shared;
        SqliteStatement::Step step;
        while ((step = select->step()) == SqliteStatement::Step::row) {
            bindFields(**insert, readRecord(*select, shared));
            if (auto result = (*insert)->run(); !result) {
                rollbackTransaction();
                return result.error();
            }
            inserted += int(m_database.changes());
        }
        if (step == SqliteStatement::Step::error) {
            rollbackTransaction();
            return select->error();
        }
        if (auto result = commitTransaction(); !result) {
            rollbackTransaction();
            return result.error();
        }
        return inserted;
    };
    const Expected<int> result = import();
    (void)m_database.execute("PRAGMA synchronous = NORMAL");
    return result;
}

Expected<void> ModelContainer::removeStoreFiles(const QString &path)
{
    // The journal files first: a database file without them is whole (closing the last
    // connection wrote everything into it), a journal without its database is not.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            return PlatformError(file.errorString());
    }
    return {};
}
