// The working copy of the library against a real SQLite file: what a save writes, what a
// failed save leaves behind and what a fetch sees.
#include "model/ModelContext.h"
#include "model/ScreenshotItem.h"
#include "platform/store/ModelContainer.h"
#include "platform/store/SqliteDatabase.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds an unsaved record whose name doubles as the source app name, which namesOf() reads back.
// secondsAgo places it in time: an item made with 300 sorts after one made with 0 in a
// newest-first fetch. The tests hand the returned object to a context's insert() and do not delete
// it themselves.
ScreenshotItem *makeItem(const QString &name, qint64 secondsAgo)
{
    auto *item = new ScreenshotItem;
    item->setId(QUuid::createUuid());
    item->setFilePath(QStringLiteral("/captures/%1.png").arg(name));
    item->setFileName(name + QStringLiteral(".png"));
    item->setCreationDate(QDateTime::currentDateTime().addSecs(-secondsAgo));
    item->setSourceAppName(name);
    item->setCaptureTypeRaw(QStringLiteral("area"));
    return item;
}

QStringList namesOf(const QList<ScreenshotItem *> &items)
{
    QStringList names;
    for (const ScreenshotItem *item : items)
        names << item->sourceAppName();
    return names;
}

// Counts rows over a second connection, past the context and its objects, so the answer is what
// the file holds. A failed query gives -1, which cannot be mistaken for an empty table.
qint64 rowCount(const QString &path)
{
    auto database = SqliteDatabase::open(path);
    auto count = database->queryInt64("SELECT count(*) FROM ScreenshotItem");
    return count ? *count : -1;
}

} // namespace

// Runs the tests against a store file of their own, with m_context working on top of m_container.
// Calling openStore() in the middle of a test swaps both for new ones on the same file, so values
// compared afterwards come from disk and not from objects still in memory.
class tst_ModelContext : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_path;
    // Declared before m_context because the context is built on a raw pointer to it: members are
    // destroyed in reverse order, so the context goes first.
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<ModelContext> m_context;

    // Also serves as a reopen. The new context holds no objects, so the next fetch has to read the
    // file. Item pointers obtained before the call belong to the dropped context and are not used
    // after it.
    void openStore()
    {
        m_context.reset();
        m_container.reset();
        auto container = ModelContainer::open(m_path);
        // error() is asked for only when there is no container to use.
        QVERIFY2(container, container ? "" : qPrintable(container.error().description()));
        m_container = std::move(*container);
        m_context = std::make_unique<ModelContext>(m_container.get());
    }

    // Turns a failed fetch into a logged warning and an empty list, so it surfaces as a wrong size
    // or wrong names. A test that examines the error itself calls fetchNewestFirst() directly.
    QList<ScreenshotItem *> fetch()
    {
        auto items = m_context->fetchNewestFirst();
        if (!items) {
            qWarning() << items.error().description();
            return {};
        }
        return *items;
    }

private slots:
    void init()
    {
        // The folder is shared by the whole run, so the test function's name keeps the files
        // apart: one test's rows, triggers or dropped tables do not reach the next.
        m_path = m_folder.filePath(QStringLiteral("%1.store").arg(QTest::currentTestFunction()));
        openStore();
    }

    void cleanup()
    {
        m_context.reset();
        m_container.reset();
    }

    void aSavedRecordKeepsEveryField()
    {
        auto *item = makeItem(QStringLiteral("Editor"), 0);
        // Copied now, because the item is not touched again once openStore() has dropped its
        // context.
        const QUuid id = item->id();
        const QDateTime created = item->creationDate();
        item->setSourceAppBundleID(QStringLiteral("org.example.Editor"));
        // Line break, quotes and non-Latin letters have to survive as text; the second tag adds a
        // comma and brackets, which a list stored as one joined string could mistake for its own
        // punctuation.
        item->setOcrText(QStringLiteral("first line\nzweite Zeile \"quoted\" 日本語 ✓"));
        item->setAiSummary(QStringLiteral("summary"));
        item->setOcrEngineUsed(QStringLiteral("Tesseract"));
        item->setTags({QStringLiteral("Work"), QStringLiteral("a \"quoted\", [tag]"),
                       QStringLiteral("日本")});
        item->setIsPinned(true);
        // Larger than 32 bits can hold: cut to 32 bits, 5000000000 would come back as 705032704.
        item->setFileSize(Q_INT64_C(5000000000));
        item->setPixelWidth(2560);
        item->setPixelHeight(1440);
        item->setCaptureTypeRaw(QStringLiteral("fullScreen"));
        item->setOcrCompleted(true);
        // Ten seconds older, so it sorts last. It leaves the bundle identifier and the tags unset,
        // to show that these return as nullopt and an empty list.
        auto *plain = makeItem(QStringLiteral("Plain"), 10);
        m_context->insert(item);
        m_context->insert(plain);
        QVERIFY(m_context->save());

        openStore();
        const QList<ScreenshotItem *> items = fetch();
        QCOMPARE(items.size(), 2);
        const ScreenshotItem *read = items.first();
        QCOMPARE(read->id(), id);
        QCOMPARE(read->filePath(), QStringLiteral("/captures/Editor.png"));
        QCOMPARE(read->fileName(), QStringLiteral("Editor.png"));
        // QDateTime compares moments, so a different time zone on the value read back does not
        // matter, but lost milliseconds would.
        QCOMPARE(read->creationDate(), created);
        QCOMPARE(read->sourceAppName(), QStringLiteral("Editor"));
        QCOMPARE(read->sourceAppBundleID(), std::optional<QString>(u"org.example.Editor"_qs));
        QCOMPARE(read->ocrText(), QStringLiteral("first line\nzweite Zeile \"quoted\" 日本語 ✓"));
        QCOMPARE(read->aiSummary(), QStringLiteral("summary"));
        QCOMPARE(read->ocrEngineUsed(), QStringLiteral("Tesseract"));
        QCOMPARE(read->tags(),
                 (QStringList{QStringLiteral("Work"), QStringLiteral("a \"quoted\", [tag]"),
                              QStringLiteral("日本")}));
        QCOMPARE(read->isPinned(), true);
        QCOMPARE(read->fileSize(), Q_INT64_C(5000000000));
        QCOMPARE(read->pixelWidth(), 2560);
        QCOMPARE(read->pixelHeight(), 1440);
        QCOMPARE(read->captureTypeRaw(), QStringLiteral("fullScreen"));
        QCOMPARE(read->ocrCompleted(), true);
        QCOMPARE(items.last()->sourceAppBundleID(), std::nullopt);
        QCOMPARE(items.last()->tags(), QStringList());
    }

    void aFetchReturnsTheContextsOwnObjectsNewestFirst()
    {
        auto *older = makeItem(QStringLiteral("older"), 300);
        auto *newest = makeItem(QStringLiteral("newest"), 0);
        m_context->insert(older);
        m_context->insert(newest);
        QVERIFY(m_context->save());

        // Unsaved inserts take their place by date; unsaved deletions are gone.
        auto *middle = makeItem(QStringLiteral("middle"), 100);
        m_context->insert(middle);
        QCOMPARE(namesOf(fetch()), (QStringList{"newest", "middle", "older"}));
        // A pointer comparison: the fetch hands out the inserted object itself, not a second one
        // for the same row.
        QCOMPARE(fetch().at(2), older);
        m_context->remove(newest);
        QVERIFY(!m_context->contains(newest));
        QCOMPARE(namesOf(fetch()), (QStringList{"middle", "older"}));

        QVERIFY(m_context->save());
        QCOMPARE(fetch(), (QList<ScreenshotItem *>{middle, older}));
        // Three items were inserted and one removed, so two rows remain in the file.
        QCOMPARE(rowCount(m_path), 2);
    }

    void aRefetchReadsOnlyRecordsItDoesNotHold()
    {
        auto *mine = makeItem(QStringLiteral("mine"), 100);
        m_context->insert(mine);
        QVERIFY(m_context->save());
        QCOMPARE(fetch(), QList<ScreenshotItem *>{mine});

        // Another writer adds a newer record and changes ours behind our back.
        {
            // A container of its own gives the second writer a separate connection. Container and
            // context both end with this block, before the first context fetches again.
            auto other = ModelContainer::open(m_path);
            ModelContext context(other->get());
            auto *theirs = makeItem(QStringLiteral("theirs"), 0);
            theirs->setTags({QStringLiteral("Work")});
            context.insert(theirs);
            // Newest first, so last() is the other context's own object for the row that mine also
            // stands for. Changing it leaves mine untouched in memory.
            const QList<ScreenshotItem *> seen = *context.fetchNewestFirst();
            seen.last()->setOcrText(QStringLiteral("changed elsewhere"));
            QVERIFY(context.save());
        }
        const QList<ScreenshotItem *> items = fetch();
        QCOMPARE(namesOf(items), (QStringList{"theirs", "mine"}));
        QCOMPARE(items.last(), mine);
        // The row now has text on disk, yet the held object keeps its empty one: a refetch does
        // not overwrite objects the context already has.
        QCOMPARE(mine->ocrText(), QString());
        QCOMPARE(items.first()->tags(), QStringList{QStringLiteral("Work")});
        // Dates read from the store come back in UTC, although makeItem() set this one from local
        // time.
        QCOMPARE(items.first()->creationDate().timeSpec(), Qt::UTC);
    }

    void changesAreNoticedAndWrittenBySave()
    {
        auto *item = makeItem(QStringLiteral("Editor"), 0);
        m_context->insert(item);
        QVERIFY(m_context->save());
        QVERIFY(!m_context->hasChanges());

        // The setters are all it takes: the context learns of the change without another insert()
        // or any other call.
        item->setIsPinned(true);
        item->setTags({QStringLiteral("Work")});
        QVERIFY(m_context->hasChanges());
        QVERIFY(m_context->save());

        openStore();
        const QList<ScreenshotItem *> items = fetch();
        QCOMPARE(items.size(), 1);
        QVERIFY(items.first()->isPinned());
        QCOMPARE(items.first()->tags(), QStringList{QStringLiteral("Work")});
    }

    // Combines an update, a deletion and an insert in one save where just the insert is refused.
    // If the first two reached the disk regardless, the save would not be all or nothing.
    void aFailedSaveChangesNothingOnDiskAndKeepsTheChanges()
    {
        auto *kept = makeItem(QStringLiteral("kept"), 100);
        auto *doomed = makeItem(QStringLiteral("doomed"), 200);
        m_context->insert(kept);
        m_context->insert(doomed);
        QVERIFY(m_context->save());

        // Another connection makes every insert fail, as a full disk would.
        {
            auto other = SqliteDatabase::open(m_path);
            // The trigger is stored in the database file, so it also applies to the context's
            // connection. Its message has to reach the caller through errorDescription().
            QVERIFY(other->execute("CREATE TRIGGER refuse BEFORE INSERT ON ScreenshotItem"
                                   " BEGIN SELECT RAISE(ABORT, 'no room left'); END"));
        }
        kept->setIsPinned(true);
        m_context->remove(doomed);
        auto *added = makeItem(QStringLiteral("added"), 0);
        m_context->insert(added);
        const auto saved = m_context->save();
        QVERIFY(!saved);
        QVERIFY2(saved.errorDescription().contains(u"no room left"_qs),
                 qPrintable(saved.errorDescription()));

        QVERIFY(m_context->hasChanges());
        // The working copy still shows the intended state: added is present and doomed is gone, as
        // if the save had not been tried.
        QCOMPARE(fetch(), (QList<ScreenshotItem *>{added, kept}));
        {
            // A second context on the same container starts without objects, so it shows the rows
            // on disk: doomed still there, added absent, kept unpinned.
            ModelContext fresh(m_container.get());
            const QList<ScreenshotItem *> onDisk = *fresh.fetchNewestFirst();
            QCOMPARE(namesOf(onDisk), (QStringList{"kept", "doomed"}));
            QVERIFY(!onDisk.first()->isPinned());
        }

        {
            auto other = SqliteDatabase::open(m_path);
            QVERIFY(other->execute("DROP TRIGGER refuse"));
        }
        // No change is repeated before this call; the retry has to write what the failed save left
        // pending.
        QVERIFY(m_context->save());
        openStore();
        const QList<ScreenshotItem *> afterRetry = fetch();
        QCOMPARE(namesOf(afterRetry), (QStringList{"added", "kept"}));
        QVERIFY(afterRetry.last()->isPinned());
    }

    void aDeletedRecordIsDestroyedOnceTheDeletionIsSaved()
    {
        auto *item = makeItem(QStringLiteral("gone"), 0);
        m_context->insert(item);
        QVERIFY(m_context->save());
        // Becomes null when the object is destroyed, so the tests below can look at the item
        // without touching freed memory.
        QPointer<ScreenshotItem> watched(item);
        m_context->remove(item);
        QVERIFY(m_context->save());
        // The object outlives the save itself and goes away once events are processed, which
        // QTRY_VERIFY does while it waits. Code still holding the pointer right after save()
        // depends on that delay.
        QVERIFY(watched);
        QTRY_VERIFY(!watched);
        QVERIFY(fetch().isEmpty());
    }

    void aFailingFetchReportsTheDatabasesError()
    {
        m_context->insert(makeItem(QStringLiteral("one"), 0));
        QVERIFY(m_context->save());
        {
            auto other = SqliteDatabase::open(m_path);
            // With the table gone the next read must fail, and the error has to name the table.
            QVERIFY(other->execute("DROP TABLE ScreenshotItem"));
        }
        auto items = m_context->fetchNewestFirst();
        QVERIFY(!items);
        QVERIFY2(items.error().description().contains(u"ScreenshotItem"_qs),
                 qPrintable(items.error().description()));
    }
};

QTEST_GUILESS_MAIN(tst_ModelContext)
#include "tst_ModelContext.moc"
