// The store against a real SQLite file: its table, what a full read hands over, and which
// files it refuses to open.
#include "ReadOnlyPath.h"
#include "platform/store/ModelContainer.h"
#include "platform/store/SqliteDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>
#include <random>

namespace {

// Opens ModelContainer on real SQLite files and checks it from two sides: through its own calls,
// and through a SqliteDatabase on the same path. init gives each test, and each row of its data, a
// new store, and cleanup closes it. The reading tests insert records and let readAll push them
// into a CollectingReader, whose callbacks also check the order in which they are called. The
// refusal test builds files of its own and compares their bytes before and after the attempt to
// open them.
StoredRecord makeRecord(const QString &name, qint64 secondsAgo)
{
    StoredRecord record;
    record.id = QUuid::createUuid();
    record.filePath = QStringLiteral("/captures/%1.png").arg(name);
    record.fileName = name + QStringLiteral(".png");
    // A larger secondsAgo gives an older record. The time is local here, while the store is
    // expected to hand it back in UTC.
    record.creationDate = QDateTime::currentDateTime().addSecs(-secondsAgo);
    record.sourceAppName = name;
    record.captureTypeRaw = QStringLiteral("area");
    return record;
}

// A path that cannot be read as a file gives an empty result. For a folder both fingerprints are
// therefore empty, and comparing them says nothing about its contents.
QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Keeps what a full read hands over.
class CollectingReader final : public ModelContainer::Reader
{
public:
    void beginTextRuns(int count) override { runs = count; }

    void record(StoredRecord &&record, qint64 rowid) override
    {
        // A record may only come after the number of runs was announced and before recordsRead. A
        // failing check leaves just this callback, but the test still counts as failed.
        QVERIFY(runs > 0);
        QVERIFY(!allRecordsRead);
        records.append(record);
        // makeRecord uses the name as the application name, so tests can look up a row id by it.
        rowids.insert(record.sourceAppName, rowid);
    }

    void recordsRead() override { allRecordsRead = true; }

    void text(int run, qint64 rowid, QByteArrayView utf8) override
    {
        // Texts may arrive from several threads at once, so the check for a duplicate and the
        // insertion happen under one lock. The record callbacks take no lock and rely on not being
        // called concurrently.
        const std::lock_guard lock(mutex);
        QVERIFY(run >= 0 && run < runs);
        QVERIFY(!texts.contains(rowid));
        // The conversion makes a string of its own, so the bytes need not outlive the call.
        texts.insert(rowid, QString::fromUtf8(utf8));
    }

    int runs = 0;
    QList<StoredRecord> records;
    bool allRecordsRead = false;
    QMap<QString, qint64> rowids;
    std::mutex mutex;
    QMap<qint64, QString> texts;
};

} // namespace

class tst_ModelContainer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<ModelContainer> m_container;

private slots:
    void init()
    {
        // The test's name and the row's tag go into the file name, so no two runs share a store.
        m_path = m_folder.filePath(QStringLiteral("%1 %2.store")
                                       .arg(QTest::currentTestFunction(), QTest::currentDataTag()));
        auto container = ModelContainer::open(m_path);
        QVERIFY2(container, container ? "" : qPrintable(container.error().description()));
        m_container = std::move(*container);
    }

    // Qt Test calls this after each test and each row. Calling it earlier as well does no harm,
    // since resetting an empty pointer does nothing.
    void cleanup() { m_container.reset(); }

    void theTableHasTheRecordsColumnsInOrder()
    {
        auto database = SqliteDatabase::open(m_path);
        // This is a second connection, opened while the container still holds its own. Sorting by
        // cid gives the columns in the order of the table.
        auto columns = database->prepare("SELECT name FROM pragma_table_info('ScreenshotItem')"
                                         " ORDER BY cid");
        QStringList names;
        while (columns->step() == SqliteStatement::Step::row)
            names << columns->text(0);
        QCOMPARE(names, (QStringList{"id", "filePath", "fileName", "creationDate", "sourceAppName",
                                     "sourceAppBundleID", "ocrText", "aiSummary", "ocrEngineUsed",
                                     "tags", "isPinned", "fileSize", "pixelWidth", "pixelHeight",
                                     "captureTypeRaw", "ocrCompleted"}));
        QCOMPARE(*database->queryInt64("PRAGMA user_version"),
                 qint64(ModelContainer::schemaVersion()));
        auto journal = database->prepare("PRAGMA journal_mode");
        QCOMPARE(journal->step(), SqliteStatement::Step::row);
        QCOMPARE(journal->text(0), QStringLiteral("wal"));
    }

    void aFullReadHandsOverTheRecordsWithoutTextsAndEachTextOnce()
    {
        StoredRecord older = makeRecord(QStringLiteral("older"), 300);
        older.ocrText = QStringLiteral("first line\nzweite Zeile 日本語 ✓");
        // Quotes, commas and brackets in a tag would break a list that was joined or quoted
        // carelessly.
        older.tags = {QStringLiteral("Work"), QStringLiteral("a \"quoted\", [tag]")};
        older.sourceAppBundleID = QStringLiteral("org.example.older");
        const StoredRecord blank = makeRecord(QStringLiteral("blank"), 200);
        StoredRecord newest = makeRecord(QStringLiteral("newest"), 0);
        newest.ocrText = QStringLiteral("newest text");
        // The records go in oldest first, the reverse of the order expected back, so reading them
        // in plain row order would fail.
        for (const StoredRecord &record : {older, blank, newest})
            QVERIFY(m_container->insert(record));

        CollectingReader reader;
        QVERIFY(m_container->readAll(reader));
        QVERIFY(reader.allRecordsRead);
        QStringList names;
        for (const StoredRecord &record : std::as_const(reader.records)) {
            names << record.sourceAppName;
            QVERIFY(record.ocrText.isEmpty());
        }
        QCOMPARE(names, (QStringList{"newest", "blank", "older"}));
        const StoredRecord &read = reader.records.last();
        QCOMPARE(read.id, older.id);
        // The dates are compared as moments to the millisecond, so the store must not round them
        // to seconds.
        QCOMPARE(read.creationDate, older.creationDate);
        QCOMPARE(read.creationDate.timeSpec(), Qt::UTC);
        QCOMPARE(read.tags, older.tags);
        QCOMPARE(read.sourceAppBundleID, older.sourceAppBundleID);
        // A bundle ID that was never set comes back as no value, not as an empty string.
        QCOMPARE(reader.records.at(1).sourceAppBundleID, std::nullopt);
        // The blank record must be missing from the map altogether; an empty text for it would
        // make the maps differ.
        QCOMPARE(reader.texts,
                 (QMap<qint64, QString>{{reader.rowids.value("older"), older.ocrText},
                                        {reader.rowids.value("newest"), newest.ocrText}}));

        // One record reads with its text.
        auto one = m_container->record(older.id);
        QVERIFY(one);
        QCOMPARE(one->ocrText, older.ocrText);
        QCOMPARE(m_container->storedOcrText(newest.id), newest.ocrText);
        QVERIFY(!m_container->record(QUuid::createUuid()));
    }

    void aLargeStoreIsReadInTheOrderOfItsIds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dates");
        // On average 340 records share a date here, so ties are everywhere. In the next row all of
        // them tie, and dates alone cannot divide the work.
        QTest::addRow("many records to a date") << 17000 << 50;
        QTest::addRow("one date for every record") << 17000 << 1;
        QTest::addRow("a date for each record") << 33000 << 33000;
    }

    // A large store's list is read in ranges of dates on several threads: together they
    // hold every record once, in the order of the ids read alone, which a refetch follows.
    void aLargeStoreIsReadInTheOrderOfItsIds()
    {
        QFETCH(int, count);
        QFETCH(int, dates);
        // The seed follows from the row's numbers, so a failure comes back on the next run.
        std::mt19937 random(count + dates);
        std::uniform_int_distribution<int> date(0, dates - 1);
        const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        // One transaction holds all the inserts; otherwise each would be committed by itself,
        // which is slow for thousands of records.
        QVERIFY(m_container->beginTransaction());
        for (int i = 0; i < count; ++i) {
            StoredRecord record = makeRecord(QString::number(i), 0);
            record.creationDate = start.addSecs(date(random));
            QVERIFY(m_container->insert(record));
        }
        QVERIFY(m_container->commitTransaction());

        CollectingReader reader;
        QVERIFY(m_container->readAll(reader));
        QList<QUuid> ids;
        QVERIFY(m_container->readIdsNewestFirst([&](const QUuid &id) { ids.append(id); }));
        QCOMPARE(ids.size(), count);
        QList<QUuid> read;
        for (const StoredRecord &record : std::as_const(reader.records))
            read.append(record.id);
        // Comparing whole lists catches a record that is lost, doubled or out of place where two
        // ranges meet. Records of equal date must come in the same order from both reads.
        QCOMPARE(read, ids);
    }

    void unusableFilesAreRefusedAndLeftAlone_data()
    {
        // expectedError is a part of the message, compared without regard to case.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expectedError");
        QTest::addRow("damaged file") << "damaged"
                                      << "not a database";
        QTest::addRow("folder in its place") << "folder"
                                             << "unable to open";
        QTest::addRow("schema from a newer version") << "newer"
                                                     << "newer version";
        QTest::addRow("another program's tables, no version") << "foreign"
                                                              << "not a Tessarine store";
        QTest::addRow("our version number, not our table") << "foreign versioned"
                                                           << "not a Tessarine store";
        QTest::addRow("our store, read-only") << "read-only"
                                              << "read-only";
    }

    void unusableFilesAreRefusedAndLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expectedError);
        cleanup();
        const QString path = m_folder.filePath(kind + QStringLiteral(".store"));
        if (kind == u"damaged") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The text is how an SQLite file begins, but a zero byte should follow it and here a
            // 0x5a does, so the header is not valid.
            file.write(QByteArray("SQLite format 3").append(4000, '\x5a'));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"newer") {
            auto database = SqliteDatabase::open(path);
            // The number has to stay above schemaVersion() for this row to test what its name
            // says.
            QVERIFY(database->execute("CREATE TABLE future (x); PRAGMA user_version = 99;"));
        } else if (kind.startsWith(u"foreign")) {
            // Another program's database in rollback-journal mode, as most are.
            auto database = SqliteDatabase::open(path);
            QVERIFY(database->execute("CREATE TABLE notes (body TEXT);"
                                      "INSERT INTO notes VALUES ('keep me');"));
            if (kind == u"foreign versioned")
                QVERIFY(database->execute("PRAGMA user_version = 1;"));
        } else {
            // The container closes at the end of this block. As the last connection it moves the
            // WAL into the main file and removes it, so the fingerprint covers the record and no
            // -wal file is left from the setup.
            auto container = ModelContainer::open(path);
            QVERIFY(container);
            QVERIFY((*container)->insert(makeRecord(QStringLiteral("kept"), 0)));
        }
        const QByteArray before = fingerprint(path);
        // Declared out here so that it lasts until the test ends, past the attempt to open and the
        // second fingerprint.
        std::optional<ReadOnlyPath> readOnly;
        if (kind == u"read-only") {
            readOnly.emplace(path);
            if (!readOnly->isActive())
                QSKIP("this file system cannot make a file read-only");
        }

        auto container = ModelContainer::open(path);
        QVERIFY(!container);
        QVERIFY2(container.error().description().contains(expectedError, Qt::CaseInsensitive),
                 qPrintable(container.error().description()));
        QCOMPARE(fingerprint(path), before);
        // Switching a foreign database to WAL mode would be a change in itself, so a refused file
        // must not gain a -wal file either.
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }
};

QTEST_GUILESS_MAIN(tst_ModelContainer)
#include "tst_ModelContainer.moc"
