// Building the storage manager: where the store goes, what happens when it can't be
// opened, and the fetch that every change ends with.
#include "ReadOnlyPath.h"
#include "model/StorageManagerFixture.h"

#include <QCryptographicHash>
#include <QSignalSpy>

namespace {

// Reduces a file to the SHA-256 of its bytes, so that a test can tell whether a launch changed it.
// A path that can't be opened, a folder among them, gives an empty array: two such results compare
// equal and prove nothing about what is inside the folder.
QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Counts the records through a connection of its own, independent of a running manager. The store
// has to be one that opens. A query without a result gives -1, which no expected count can equal,
// so a failed query is not taken for an empty store.
qint64 rowsIn(const QString &storePath)
{
    auto database = SqliteDatabase::open(storePath);
    auto count = database->queryInt64("SELECT count(*) FROM ScreenshotItem");
    return count ? *count : -1;
}

// Two captures can share a millisecond, and then either may be listed first.
QStringList sortedNames(const QList<ScreenshotItem *> &items)
{
    QStringList names = StorageManagerFixture::namesOf(items);
    names.sort();
    return names;
}

// A SQLite store in write-ahead mode can have two companion files beside it. A store counts as
// gone only when none of the three names exists, so a leftover companion fails the check too.
bool storeFilesExist(const QString &storePath)
{
    return QFile::exists(storePath) || QFile::exists(storePath + u"-wal"_qs) ||
           QFile::exists(storePath + u"-shm"_qs);
}

} // namespace

// Launches the storage manager on a private fixture, puts an obstacle in the way of one or both
// stores, and checks what is listed, what is logged and what lies on disk afterwards. A launch is
// fixture.start(); a second call on the same fixture acts as a restart over the same folders. Log
// lines are read through a StdoutCapture kept in a small scope around the launch, so that only
// that launch's output is compared. Checks of a store's rows go through a separate connection, so
// they see what was committed and not what the manager holds in memory.
class tst_StorageManager : public QObject
{
    Q_OBJECT

    // A library with one record in its store, then one launch at which the store can't be
    // opened (a folder stands in its place) and two captures go into the fallback store;
    // afterwards the store is back as it was.
    static void recordTwoCapturesInTheFallbackStore(StorageManagerFixture &fixture)
    {
        // This record is the one in the library's own store; the callers' later total of three
        // rows is this one plus the two captures below.
        fixture.seed({fixture.oldCapture(u"Earlier"_qs, 1)});
        const QString aside = fixture.storePath() + u".aside"_qs;
        // Moved aside and not deleted, because the same store has to come back at the end with its
        // record.
        QVERIFY(QFile::rename(fixture.storePath(), aside));
        QVERIFY(QDir().mkpath(fixture.storePath()));
        {
            // Takes in the message about falling back, which the callers don't check; their own
            // captures start with a later launch.
            StdoutCapture output;
            fixture.start();
        }
        QVERIFY(fixture.manager->saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs)));
        QVERIFY(fixture.manager->saveScreenshot(StorageManagerFixture::capture(u"Viewer"_qs)));
        QCOMPARE(fixture.manager->screenshots().size(), 2);
        // The manager of this launch goes before the folder and the store change places, so that
        // it isn't at work on either while they move.
        fixture.manager.reset();
        // rmdir removes only an empty folder, so this also shows that the launch wrote nothing
        // into the obstacle. It has to come before the rename, which does not overwrite an
        // existing target.
        QVERIFY(QDir().rmdir(fixture.storePath()));
        QVERIFY(QFile::rename(aside, fixture.storePath()));
        QCOMPARE(rowsIn(StorageManager::fallbackStorePath(fixture.paths)), 2);
    }

private slots:
    void aFreshAccountGetsTheStoreAndTheStorageFolder()
    {
        StorageManagerFixture fixture;
        // Building the fixture must not create the folder itself, or the checks after the launch
        // would hold without the manager doing anything.
        QVERIFY(!QFile::exists(fixture.paths.applicationSupport));
        StorageManager &manager = fixture.start();
        QVERIFY(QFileInfo(fixture.storePath()).isFile());
        QVERIFY(QFileInfo(fixture.capturesFolder()).isDir());
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(manager.ensureStorageDirectory(), QUrl::fromLocalFile(fixture.capturesFolder()));
    }

    // Three files differ in name and age: an old one with the unfinished prefix, a new one with
    // the same prefix, and an old one with an ordinary name. Only the first may go, so both the
    // prefix and the age must count.
    void debrisOfAnInterruptedSaveGoesAtStart()
    {
        StorageManagerFixture fixture;
        QVERIFY(QDir().mkpath(fixture.capturesFolder()));
        const QDir captures(fixture.capturesFolder());
        for (const char *name : {".tessarine-Ab12Cd", ".tessarine-Xy34Zw", "Tessarine_notes.png"}) {
            QFile file(captures.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("bytes");
            // The bytes must be on disk before the time is set. Left in the buffer, they would be
            // written when the file closes, and that write would make the file look new again.
            file.flush();
            // The one still being written (by another instance, say) is new.
            if (qstrcmp(name, ".tessarine-Xy34Zw") != 0)
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-300),
                                         QFileDevice::FileModificationTime));
        }
        StdoutCapture output;
        fixture.start();
        QCOMPARE(output.text(), QByteArray("[Tessarine] Removed 1 unfinished capture files that "
                                           "an interrupted save left behind\n"));
        // QDir::Hidden is needed because names that begin with a dot are otherwise left out on
        // Unix, and the surviving unfinished file would be missed.
        QCOMPARE(captures.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u".tessarine-Xy34Zw"_qs, u"Tessarine_notes.png"_qs}));
    }

    void recordsSurviveARestart()
    {
        StorageManagerFixture fixture;
        auto saved = fixture.start().saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs));
        QVERIFY(saved);
        // Kept as a value, so the comparison after the restart doesn't depend on the record object
        // of the first manager.
        const QUuid id = (*saved)->id();
        fixture.start();
        QCOMPARE(fixture.manager->screenshots().size(), 1);
        QCOMPARE(fixture.manager->screenshots().first()->id(), id);
        QCOMPARE(fixture.manager->screenshots().first()->sourceAppName(), u"Editor"_qs);
    }

    // Each kind selects a branch of the setup in the test. They range from a path where no store
    // can exist to a sound database that simply isn't this application's.
    void anUnusableStoreFallsBackAndIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addRow("damaged file") << "damaged";
        QTest::addRow("folder in its place") << "folder";
        QTest::addRow("schema of a newer version") << "newer";
        QTest::addRow("a file where the store's folder should be") << "blocked";
        QTest::addRow("another program's database") << "foreign";
        QTest::addRow("read-only store file") << "read-only";
    }

    // Sets up one obstacle, takes its fingerprint, then launches, saves and launches again. The
    // obstacle must have the same bytes at the end, and the capture must have lasted in the
    // fallback store.
    void anUnusableStoreFallsBackAndIsLeftAlone()
    {
        QFETCH(QString, kind);
        StorageManagerFixture fixture;
        // What must stay unchanged: the store's own path, except for "blocked", where it is the
        // path of the folder that should hold the store.
        QString untouchable = fixture.storePath();
        if (kind == u"blocked") {
            untouchable = QFileInfo(fixture.storePath()).path();
            // Creates the levels above the store's folder only, so that the folder's own name is
            // free for the blocking file.
            QVERIFY(QDir().mkpath(QFileInfo(untouchable).path()));
            QFile blocker(untouchable);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.write("someone else's file");
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(fixture.storePath()).path()));
        }
        if (kind == u"damaged") {
            QFile file(fixture.storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first 15 bytes look like a SQLite header, but the byte after them is 0x17 where
            // the format has a zero, so this is not a database.
            file.write(QByteArray("SQLite format 3").append(8192, '\x17'));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(fixture.storePath()));
        } else if (kind == u"newer") {
            auto database = SqliteDatabase::open(fixture.storePath());
            // The version number that SQLite keeps for the application is set far ahead, so the
            // file opens as a sound database but declares a newer schema.
            QVERIFY(database->execute("CREATE TABLE later (x); PRAGMA user_version = 42;"));
        } else if (kind == u"foreign") {
            auto database = SqliteDatabase::open(fixture.storePath());
            // A valid database whose version number is still SQLite's default of 0, as in a new
            // file. Only its table shows that it belongs to someone else.
            QVERIFY(database->execute("CREATE TABLE notes (body TEXT);"
                                      "INSERT INTO notes VALUES ('keep me');"));
        } else if (kind == u"read-only") {
            // The store is written here, while that is still possible; it becomes read-only
            // further down.
            fixture.seed({fixture.oldCapture(u"Earlier"_qs, 1)});
        }
        // Taken after the branches above have closed their files and connections, so that no late
        // write of the setup counts as a change.
        const QByteArray before = fingerprint(untouchable);
        // Declared at this level so that the protection lasts through both launches and the final
        // comparison; optional because only one row uses it.
        std::optional<ReadOnlyPath> readOnly;
        if (kind == u"read-only") {
            readOnly.emplace(untouchable);
            if (!readOnly->isActive())
                QSKIP("this file system cannot make a file read-only");
        }

        QByteArray log;
        {
            StdoutCapture output;
            fixture.start();
            log = output.text();
        }
        // Only the beginning is compared, since the reason that follows differs from row to row.
        // The next check keeps the message to a single line.
        QVERIFY2(log.startsWith("[Tessarine] Falling back to default ModelContainer: "), log);
        QCOMPARE(log.count('\n'), 1);

        // The application keeps working on the fallback store, across restarts too: each
        // capture has its file and its record.
        QVERIFY(fixture.manager->saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs)));
        // One and not two in the read-only row as well: the record seeded in the unusable store is
        // not listed.
        QCOMPARE(fixture.manager->screenshots().size(), 1);
        // The obstacle is still there, so this launch falls back again and has to find the capture
        // that the previous one stored.
        fixture.start();
        QCOMPARE(fixture.manager->screenshots().size(), 1);
        QVERIFY(QFile::exists(fixture.manager->screenshots().first()->filePath()));
        QVERIFY(QFileInfo(StorageManager::fallbackStorePath(fixture.paths)).isFile());
        QCOMPARE(fingerprint(untouchable), before);
        // A folder's fingerprint is empty before and after, so the comparison above can't fail for
        // it; looking inside is the real check.
        if (kind == u"folder")
            QVERIFY(QDir(untouchable).isEmpty());
    }

    // The launch after the obstacle has gone finds the proper store usable again and takes over
    // what was captured meanwhile. The files are not moved, only the records: 1 + 2 gives 3 rows,
    // and the fallback store is then removed with its companions.
    void capturesOfTheFallbackStoreMoveIntoTheLibrary()
    {
        StorageManagerFixture fixture;
        recordTwoCapturesInTheFallbackStore(fixture);
        const QString fallback = StorageManager::fallbackStorePath(fixture.paths);
        QByteArray log;
        {
            StdoutCapture output;
            fixture.start();
            log = output.text();
        }
        QCOMPARE(log, QByteArray("[Tessarine] Moved 2 captures from the fallback store into the "
                                 "library\n"));
        const QList<ScreenshotItem *> items = fixture.manager->screenshots();
        QCOMPARE(sortedNames(items), (QStringList{u"Earlier"_qs, u"Editor"_qs, u"Viewer"_qs}));
        // The files stay where they were written.
        for (const ScreenshotItem *item : items)
            QVERIFY2(QFile::exists(item->filePath()), qPrintable(item->filePath()));
        QCOMPARE(fixture.rowsOnDisk(), 3);
        QVERIFY(!storeFilesExist(fallback));

        // Once only: the next launch has nothing to move.
        StdoutCapture output;
        fixture.start();
        // An empty log shows that the move is not attempted again; with nothing to move, there
        // isn't even a message about 0 captures.
        QCOMPARE(output.text(), QByteArray());
        QCOMPARE(fixture.manager->screenshots().size(), 3);
    }

    void aMoveCutShortLosesNothing_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QByteArray>("firstLog");
        QTest::addRow("the store refuses the records (or the process ends) before it commits")
            << "before commit"
            << QByteArray("[Tessarine] The fallback store's captures stay there for now: "
                          "refused\n");
        QTest::addRow("the process ends after the commit, before the fallback is removed")
            << "after commit"
            << QByteArray("[Tessarine] Moved 2 captures from the fallback store into the "
                          "library\n");
    }

    // Runs two launches: the first is cut short at one of two points, the second has to finish the
    // job. Either way the library ends with three records, none lost and none doubled, and without
    // a fallback store.
    void aMoveCutShortLosesNothing()
    {
        QFETCH(QString, cut);
        QFETCH(QByteArray, firstLog);
        StorageManagerFixture fixture;
        recordTwoCapturesInTheFallbackStore(fixture);
        const QString fallback = StorageManager::fallbackStorePath(fixture.paths);
        const QString copy = fixture.root.filePath(u"fallback-copy.store"_qs);
        if (cut == u"before commit") {
            // A failing insert rolls the transaction back, as a crash before the commit does.
            auto store = SqliteDatabase::open(fixture.storePath());
            // The trigger's text, "refused", is the reason that the first launch is expected to
            // log.
            QVERIFY(store->execute("CREATE TRIGGER refuse BEFORE INSERT ON ScreenshotItem"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            // Copied before the launch, because a successful move removes the original.
            QVERIFY(QFile::copy(fallback, copy));
        }
        {
            StdoutCapture output;
            fixture.start();
            QCOMPARE(output.text(), firstLog);
        }
        // The first launch has to be over before its stores are counted, altered or put back.
        fixture.manager.reset();
        if (cut == u"before commit") {
            // Both stores as they were, and both usable.
            QCOMPARE(fixture.rowsOnDisk(), 1);
            QCOMPARE(rowsIn(fallback), 2);
            auto store = SqliteDatabase::open(fixture.storePath());
            // Without this the second launch would be refused just like the first.
            QVERIFY(store->execute("DROP TRIGGER refuse"));
        } else {
            // The fallback as the crash would have left it: still there, its records also in
            // the store.
            QVERIFY(!storeFilesExist(fallback));
            QVERIFY(QFile::rename(copy, fallback));
        }

        QByteArray log;
        {
            StdoutCapture output;
            fixture.start();
            log = output.text();
        }
        // Before the commit nothing had arrived, so both captures move now. After the commit both
        // records are already in the store, so 0 move, yet the line is still logged and the
        // fallback store still goes.
        const int expectedMoved = cut == u"before commit" ? 2 : 0;
        QCOMPARE(log, QStringLiteral("[Tessarine] Moved %1 captures from the fallback store into "
                                     "the library\n")
                          .arg(expectedMoved)
                          .toUtf8());
        QCOMPARE(sortedNames(fixture.manager->screenshots()),
                 (QStringList{u"Earlier"_qs, u"Editor"_qs, u"Viewer"_qs}));
        // The sum is 1 + 2 in one case and 3 + 0 in the other. Adding the returned records a
        // second time would give 5.
        QCOMPARE(fixture.rowsOnDisk(), 3);
        QVERIFY(!storeFilesExist(fallback));
    }

    void anUnreadableFallbackStoreIsLeftAlone()
    {
        StorageManagerFixture fixture;
        const QString fallback = StorageManager::fallbackStorePath(fixture.paths);
        QVERIFY(QDir().mkpath(QFileInfo(fallback).path()));
        QFile file(fallback);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("SQLite format 3").append(8192, '\x17'));
        // Closing writes out the buffer, so that the fingerprint and the launch both see the whole
        // file.
        file.close();
        const QByteArray before = fingerprint(fallback);
        QByteArray log;
        {
            StdoutCapture output;
            fixture.start();
            log = output.text();
        }
        QCOMPARE(log, QByteArray("[Tessarine] The fallback store's captures stay there for now: "
                                 "file is not a database\n"));
        QCOMPARE(fingerprint(fallback), before);
        QVERIFY(fixture.manager->saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs)));
        // The unreadable fallback doesn't keep the library from working: the new capture is in the
        // proper store.
        QCOMPARE(fixture.rowsOnDisk(), 1);
    }

    void withNoStoreAtAllOpeningFailsAndLeavesBothPlacesAlone()
    {
        // Folders where both stores should be: neither can be opened or created.
        StorageManagerFixture fixture;
        const QString fallback = StorageManager::fallbackStorePath(fixture.paths);
        QVERIFY(QDir().mkpath(fixture.storePath()));
        QVERIFY(QDir().mkpath(fallback));
        QByteArray log;
        // Starts as an error with an empty description. The later check for a description that
        // isn't empty therefore shows that the error came from open() and not from here.
        Expected<std::unique_ptr<StorageManager>> opened = PlatformError(QString());
        {
            StdoutCapture output;
            opened = StorageManager::open(*fixture.settings, fixture.files, fixture.paths,
                                          fixture.workspace, fixture.pasteboard);
            log = output.text();
        }
        QVERIFY(!opened);
        QVERIFY(!opened.errorDescription().isEmpty());
        QVERIFY2(log.startsWith("[Tessarine] Falling back to default ModelContainer: "), log);
        QVERIFY(QFileInfo(fixture.storePath()).isDir());
        QVERIFY(QFileInfo(fallback).isDir());
        QVERIFY(QDir(fallback).isEmpty());
    }

    // A list that can no longer be read is shown as empty, not with the records of the last good
    // fetch. The table is dropped through a second connection, behind the manager's back.
    void aFailingFetchEmptiesTheList()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        QVERIFY(manager.saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs)));
        {
            auto other = SqliteDatabase::open(fixture.storePath());
            QVERIFY(other->execute("DROP TABLE ScreenshotItem"));
        }
        StdoutCapture output;
        manager.reloadScreenshots();
        const QByteArray log = output.text();
        QVERIFY2(log.startsWith("[Tessarine] Failed to fetch screenshots: "), log);
        QVERIFY(manager.screenshots().isEmpty());
    }

    void theListNotifiesOnlyWhenItChanges()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        // Attached after the launch, so the first load of the list isn't counted.
        QSignalSpy changed(&manager, &StorageManager::screenshotsChanged);
        auto first = manager.saveScreenshot(StorageManagerFixture::capture(u"One"_qs));
        QCOMPARE(changed.size(), 1);
        // Changes the record but neither which records are listed nor their order, so the count
        // must stay at 1 here and after the plain reload.
        manager.togglePin(*first);
        manager.reloadScreenshots();
        QCOMPARE(changed.size(), 1);
        QVERIFY(manager.saveScreenshot(StorageManagerFixture::capture(u"Two"_qs)));
        QCOMPARE(changed.size(), 2);
        // The same objects across fetches: views keep observing the records they hold.
        QVERIFY(manager.screenshots().contains(*first));
    }

    void capturesWithTheSameDateAreAllListed()
    {
        StorageManagerFixture fixture;
        // One value for both records: two separate readings of the clock could differ by a
        // millisecond, and the dates would not be equal.
        const QDateTime moment = QDateTime::currentDateTime().addSecs(-60);
        ScreenshotItem *a = fixture.oldCapture(u"A"_qs, 0);
        ScreenshotItem *b = fixture.oldCapture(u"B"_qs, 0);
        ScreenshotItem *c = fixture.oldCapture(u"C"_qs, 1);
        a->setCreationDate(moment);
        b->setCreationDate(moment);
        fixture.seed({a, b, c});
        QStringList names = StorageManagerFixture::namesOf(fixture.start().screenshots());
        QCOMPARE(names.size(), 3);
        // The newest come first and C is older than the shared moment, so its place is certain. A
        // and B may come in either order and are compared sorted.
        QCOMPARE(names.last(), u"C"_qs);
        names.removeLast();
        names.sort();
        QCOMPARE(names, (QStringList{u"A"_qs, u"B"_qs}));
    }
};

QTEST_MAIN(tst_StorageManager)
#include "tst_StorageManager.moc"
