// Saving a capture: the PNG file, the record's values, the names under which files go,
// what a failed write or a failed save leaves behind, and saves written in the background.
#include "ReadOnlyPath.h"
#include "fakes/WriteGate.h"
#include "model/CaptureFileWriter.h"
#include "model/ScreenshotFileNamer.h"
#include "model/StorageManagerFixture.h"

#include <QImageReader>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A file system of 64 KiB mounted over path for as long as it lives, which fill() then
// leaves without a free byte, as a full disk is.
class FullFileSystem
{
public:
    // A mount that fails, for want of root rights say, is remembered and not reported here, so
    // callers check isMounted() before they rely on the size limit. The folder is created first
    // because mount() needs an existing mount point.
    explicit FullFileSystem(const QString &path) : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = ::mount("tessarine-test", QFile::encodeName(path).constData(), "tmpfs", 0,
                            "size=64k") == 0;
    }
    // Unmounts only what the constructor mounted. MNT_DETACH takes the mount out of the tree even
    // while something in it is still open, where a plain unmount would fail as busy.
    ~FullFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_path; }

    // Folders needed inside must be made before this call, as there may be no room for them
    // afterwards.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(m_path + u"/filler"_qs).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'x');
        // A short write still returns more than 0 and the loop goes on; it ends when write()
        // returns 0 or -1. At 64 KiB that is after 16 blocks of 4096 bytes at the latest.
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        // The last partial block too.
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    QString m_path;
    bool m_mounted = false;
};

// Lists all files, hidden ones included and whatever their suffix, so a temporary file left by a
// broken write shows up too. A folder that doesn't exist gives an empty list, which lets the
// failure tests call this on paths that were never created.
QStringList pngFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Follows a capture from saveScreenshot or saveScreenshotInBackground to its PNG, its row in the
// store and its item in the manager's list. The tests compare these three places, as a save has to
// appear in all of them or, after a failure, in none. Faults come from the fixture's file layer,
// from real file system conditions, or from an SQLite trigger that refuses the insert. In the
// background tests the write happens on another thread and the recording on this one, so those
// tests let the event loop run or call finishPendingSaves.
class tst_StorageManagerSaving : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. The order of the conditions matters:
    // unshare() must give the process its own mount namespace before the root is marked private,
    // or the system's own mounts would be changed. Without the private flag a new mount could
    // spread back to the namespace this one was copied from. If any step fails the flag stays
    // false and the full file system row is skipped.
    void initTestCase()
    {
        // Mounts made from here on are this process's own and vanish with it.
        m_privateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    void theRecordDescribesTheFile_data()
    {
        QTest::addColumn<QString>("sourceAppName");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("tags");
        QTest::addRow("two words") << "Sample App"
                                   << "Sample-App" << QStringList{"Sample App"};
        // Blanks are trimmed for the label and the tag, while the record's sourceAppName keeps the
        // text as it came.
        QTest::addRow("blanks around the name") << " Editor \n"
                                                << "Editor" << QStringList{"Editor"};
        QTest::addRow("no name") << ""
                                 << "Capture" << QStringList();
        QTest::addRow("only blanks") << "  \t "
                                     << "Capture" << QStringList();
        // Nothing of "(!)" is usable in a file name, so the label falls back to "Capture"; the tag
        // still carries the name, since it isn't blank.
        QTest::addRow("only punctuation") << "(!)"
                                          << "Capture" << QStringList{"(!)"};
        // Letters outside ASCII stay in the label; the space alone turns into a hyphen.
        QTest::addRow("Japanese") << "テキスト エディタ"
                                  << "テキスト-エディタ" << QStringList{"テキスト エディタ"};
    }

    void theRecordDescribesTheFile()
    {
        QFETCH(QString, sourceAppName);
        QFETCH(QString, label);
        QFETCH(QStringList, tags);
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        CaptureResult capture =
            StorageManagerFixture::capture(sourceAppName, Qt::magenta, QSize(321, 123));
        capture.sourceAppBundleID = u"org.example.app"_qs;
        const QDateTime before = QDateTime::currentDateTime();
        auto saved = manager.saveScreenshot(capture);
        QVERIFY2(saved, qPrintable(saved.errorDescription()));
        const ScreenshotItem *item = *saved;

        // The pointer handed back is the very item in the manager's list, not a copy of it.
        QCOMPARE(manager.screenshots(), QList<ScreenshotItem *>{*saved});
        QVERIFY(!item->id().isNull());
        QCOMPARE(QFileInfo(item->filePath()).path(), fixture.capturesFolder());
        QCOMPARE(item->fileName(), QFileInfo(item->filePath()).fileName());
        QVERIFY(item->fileName().startsWith(u"Tessarine_"_qs));
        QVERIFY2(item->fileName().endsWith(u'_' + label + u".png"_qs),
                 qPrintable(item->fileName()));
        // "Tessarine_" fills positions 0 to 9, so the time starts at 10 and runs for 19
        // characters. It has to match the record's date, so name and record must come from the
        // same instant.
        QCOMPARE(item->fileName().mid(10, 19),
                 ScreenshotFileNamer::formattedTime(item->creationDate()));
        // Allows for a stored date that comes out up to a millisecond earlier than the clock
        // reading taken before.
        QVERIFY(item->creationDate() >= before.addMSecs(-1));
        QVERIFY(item->creationDate() <= QDateTime::currentDateTime());
        QCOMPARE(item->sourceAppName(), sourceAppName);
        QCOMPARE(item->sourceAppBundleID(), std::optional<QString>(u"org.example.app"_qs));
        QCOMPARE(item->tags(), tags);
        QCOMPARE(item->ocrText(), QString());
        QCOMPARE(item->aiSummary(), QString());
        QCOMPARE(item->ocrEngineUsed(), QString());
        QVERIFY(!item->isPinned());
        QVERIFY(!item->ocrCompleted());
        QCOMPARE(item->fileSize(), QFileInfo(item->filePath()).size());
        QCOMPARE(item->pixelWidth(), 321);
        QCOMPARE(item->pixelHeight(), 123);
        QCOMPARE(item->captureTypeRaw(), u"window"_qs);

        QImageReader reader(item->filePath());
        QCOMPARE(reader.format(), QByteArray("png"));
        // The decoder may choose another pixel format, and QImages of different formats don't
        // compare equal, so the result is converted to the source's format first.
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), capture.image);
        QCOMPARE(fixture.rowsOnDisk(), 1);
    }

    void capturesInOneSecondGetCounters()
    {
        StorageManagerFixture fixture;
        QDir().mkpath(fixture.capturesFolder());
        // A fixed instant puts all writes in the same second, however slow the machine is. That is
        // why the test drives the writer directly: saveScreenshot dates its captures itself.
        const QDateTime instant(QDate(2025, 3, 3), QTime(9, 5, 7));
        const QString base =
            u"Tessarine_"_qs + ScreenshotFileNamer::formattedTime(instant) + u"_Sample-App"_qs;
        // A file from an earlier run, restored from the Trash, say.
        QFile earlier(QDir(fixture.capturesFolder()).filePath(base + u".png"_qs));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();

        CaptureFileWriter writer(fixture.files);
        QStringList written;
        for (QColor colour : {Qt::red, Qt::green, Qt::blue}) {
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(colour);
            auto path = writer.write(image, fixture.capturesFolder(), u"Sample App"_qs, instant);
            QVERIFY2(path, qPrintable(path.errorDescription()));
            written << QFileInfo(*path).fileName();
            // The colour ties each name to its own image, so a write that landed in an earlier
            // capture's file would be noticed.
            QCOMPARE(QImage(*path).pixelColor(5, 5), colour);
        }
        // The plain name is taken by the earlier file, so red gets _2, green _3 and blue _4:
        // counting starts at 2 and moves on past names in use.
        QCOMPARE(written,
                 (QStringList{base + u"_2.png"_qs, base + u"_3.png"_qs, base + u"_4.png"_qs}));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }

    void quickCapturesNeverOverwriteEachOther()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        // These four saves may or may not fall in one second, so the test checks the number of
        // files and paths, not the counters.
        for (QColor colour : colours)
            QVERIFY(manager.saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs, colour)));
        QCOMPARE(pngFiles(fixture.capturesFolder()).size(), 4);
        const QList<ScreenshotItem *> items = manager.screenshots();
        QCOMPARE(items.size(), 4);
        for (const ScreenshotItem *item : items) {
            const QColor colour = QImage(item->filePath()).pixelColor(0, 0);
            QVERIFY(colours.contains(colour));
        }
        QSet<QString> paths;
        for (const ScreenshotItem *item : items)
            paths.insert(item->filePath());
        // A set drops duplicates, so four entries mean four different paths.
        QCOMPARE(paths.size(), 4);
    }

    void aVeryLongApplicationNameStillSaves()
    {
        StorageManagerFixture fixture;
        // The phrase has 20 characters, 24 bytes in UTF-8, so thirty repeats make 600 characters
        // and 720 bytes, far more than a file name may hold.
        auto saved = fixture.start().saveScreenshot(
            StorageManagerFixture::capture(QStringLiteral("Ünïcödé Application ").repeated(30)));
        QVERIFY2(saved, qPrintable(saved.errorDescription()));
        // The usual limit of 255 applies to bytes, not characters, so accented letters count
        // double here.
        QVERIFY((*saved)->fileName().toUtf8().size() <= 255);
        QVERIFY(QFileInfo::exists((*saved)->filePath()));
    }

    void aFolderThatCannotBeWrittenGivesTheErrorAndNoRecord_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addRow("folder cannot exist (a file is in the way)") << "blocked";
        QTest::addRow("disk refuses the write") << "write fails";
        QTest::addRow("read-only folder") << "read-only";
        QTest::addRow("the folder is /dev/null") << "/dev/null";
        QTest::addRow("full file system") << "full";
    }

    void aFolderThatCannotBeWrittenGivesTheErrorAndNoRecord()
    {
        QFETCH(QString, fault);
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        QString folder = fixture.capturesFolder();
        QString expected;
        // Both helpers undo their effect when destroyed. Declared after the fixture, they go
        // before it, so the folder is writable and unmounted again by the time the fixture clears
        // its root.
        std::optional<ReadOnlyPath> readOnly;
        std::optional<FullFileSystem> full;
        if (fault == u"blocked") {
            QFile blocker(fixture.root.filePath(u"blocker"_qs));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // The path leads through a regular file, so the folder can't be created and the system
            // answers "Not a directory".
            folder = fixture.root.filePath(u"blocker/captures"_qs);
            expected = u"Not a directory"_qs;
        } else if (fault == u"write fails") {
            fixture.files.failWrites = true;
            expected = u"No space left on device"_qs;
        } else if (fault == u"read-only") {
            readOnly.emplace(folder);
            if (!readOnly->isActive())
                QSKIP("this file system cannot make a folder read-only");
            // Root meets the immutable flag, anyone else the permissions.
            expected = ::geteuid() == 0 ? u"Operation not permitted"_qs : u"Permission denied"_qs;
        } else if (fault == u"/dev/null") {
            folder = u"/dev/null"_qs;
            expected = u"Not a directory"_qs;
        } else {
            // Without the private namespace the mount would be visible to the whole system, or be
            // refused, so the row is skipped.
            if (!m_privateMounts)
                QSKIP("needs a mount namespace of its own (root) for a small file system");
            full.emplace(fixture.root.filePath(u"small"_qs));
            QVERIFY(full->isMounted());
            folder = full->path() + u"/captures"_qs;
            // Made before fill(), so that it is the write of the PNG that meets the full disk and
            // not the creation of the folder.
            QVERIFY(QDir().mkpath(folder));
            full->fill();
            expected = u"No space left on device"_qs;
        }
        // Set after start(), so the manager has to read the folder from the settings at the time
        // of the save. The store lies elsewhere and keeps working, which allows the row count
        // below.
        fixture.settings->setStorageDirectoryPath(folder);

        auto saved = manager.saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs));
        QVERIFY(!saved);
        QVERIFY2(saved.errorDescription().contains(expected), qPrintable(saved.errorDescription()));
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(fixture.rowsOnDisk(), 0);
        if (folder != u"/dev/null")
            QCOMPARE(pngFiles(folder), QStringList());
    }

    void aRelativeFolderSavesIntoTheDefaultFolder()
    {
        StorageManagerFixture fixture;
        const QString started = QDir::currentPath();
        // If the relative path were resolved against the working directory, "relcaps" would appear
        // in the fixture's root, where the last check looks for it.
        QVERIFY(QDir::setCurrent(fixture.root.path()));
        fixture.settings->setStorageDirectoryPath(u"relcaps"_qs);
        auto saved = fixture.start().saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs));
        // Restored before the checks, because a failing check leaves the test at once and later
        // tests would run in the wrong folder.
        QDir::setCurrent(started);
        QVERIFY2(saved, qPrintable(saved.errorDescription()));
        QCOMPARE(QFileInfo((*saved)->filePath()).path(),
                 QDir(*fixture.paths.pictures).filePath(u"Tessarine"_qs));
        QVERIFY(!QFile::exists(fixture.root.filePath(u"relcaps"_qs)));
    }

    void aFailedRecordSaveLeavesNeitherFileNorRecord()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        {
            // A second connection plants a trigger that aborts inserts with this message. The
            // block closes the connection before the save begins.
            auto other = SqliteDatabase::open(fixture.storePath());
            QVERIFY(other->execute("CREATE TRIGGER refuse BEFORE INSERT ON ScreenshotItem"
                                   " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
        auto saved = manager.saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs));
        QVERIFY(!saved);
        QVERIFY2(saved.errorDescription().contains(u"database or disk is full"_qs),
                 qPrintable(saved.errorDescription()));
        // The disk took the PNG without complaint here, so the save has to remove the file again
        // once the store refuses the record.
        QCOMPARE(pngFiles(fixture.capturesFolder()), QStringList());
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(fixture.rowsOnDisk(), 0);

        // Nothing of it waits to be written by a later save either.
        {
            auto other = SqliteDatabase::open(fixture.storePath());
            QVERIFY(other->execute("DROP TRIGGER refuse"));
        }
        auto next = manager.saveScreenshot(StorageManagerFixture::capture(u"Viewer"_qs));
        QVERIFY(next);
        // Had the refused "Editor" item stayed pending, this save would have written it too,
        // giving two rows and two names.
        QCOMPARE(StorageManagerFixture::namesOf(manager.screenshots()), QStringList{u"Viewer"_qs});
        QCOMPARE(fixture.rowsOnDisk(), 1);
        QCOMPARE(pngFiles(fixture.capturesFolder()), QStringList{(*next)->fileName()});
    }

    void backgroundSavesAreRecordedHereInTheOrderAsked()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        WriteGate gate(fixture.files);
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        QList<ScreenshotItem *> done;
        for (QColor colour : colours) {
            manager.saveScreenshotInBackground(
                StorageManagerFixture::capture(u"Editor"_qs, colour),
                [&](const Expected<ScreenshotItem *> &saved) {
                    // A failed check leaves just this callback, not the test; done then stays
                    // short and the wait for three entries below fails.
                    QVERIFY2(saved, qPrintable(saved.errorDescription()));
                    // Recorded before its done runs, on this thread.
                    QVERIFY(manager.screenshots().contains(*saved));
                    QCOMPARE(QThread::currentThread(), qApp->thread());
                    done << *saved;
                });
        }
        // One write is held while three saves are pending, so the writes run one after another and
        // the second waits for the first. Until a write is through, neither list nor folder shows
        // anything of it.
        QTRY_COMPARE(gate.heldCount(), 1);
        QVERIFY(gate.writer() != qApp->thread());
        QCOMPARE(manager.pendingSaveCount(), 3);
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(pngFiles(fixture.capturesFolder()), QStringList());

        for (int i = 0; i < colours.size(); ++i)
            gate.letOneThrough();
        // Recording happens on this thread, so the event loop has to turn here before any callback
        // can run.
        QTRY_COMPARE(done.size(), 3);
        QCOMPARE(manager.pendingSaveCount(), 0);
        QCOMPARE(fixture.rowsOnDisk(), 3);
        for (int i = 0; i < colours.size(); ++i) {
            // The callbacks came in the order of the requests: red, green, blue.
            QCOMPARE(QImage(done[i]->filePath()).pixelColor(0, 0), colours[i]);
            if (i > 0)
                QVERIFY(done[i - 1]->creationDate() <= done[i]->creationDate());
        }
        QCOMPARE(pngFiles(fixture.capturesFolder()).size(), 3);
    }

    void aSaveFinishedAheadOfItsTurnRunsItsDoneOnce()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        int done = 0;
        for (const QString &name : {u"Editor"_qs, u"Viewer"_qs})
            manager.saveScreenshotInBackground(StorageManagerFixture::capture(name),
                                               [&](const Expected<ScreenshotItem *> &saved) {
                                                   QVERIFY(saved);
                                                   ++done;
                                               });
        // Finishes the saves within the call, callbacks included, so both have run before the
        // event loop gets a turn.
        manager.finishPendingSaves();
        QCOMPARE(done, 2);
        QCOMPARE(StorageManagerFixture::namesOf(manager.screenshots()).size(), 2);
        // The turns queued for them come later and find nothing left to do.
        QTest::qWait(100);
        QCOMPARE(done, 2);
        QCOMPARE(fixture.rowsOnDisk(), 2);
        QCOMPARE(pngFiles(fixture.capturesFolder()).size(), 2);
    }

    void aFailedBackgroundSaveGivesTheErrorAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::addRow("the disk refuses the write") << "write"
                                                    << "No space left on device";
        QTest::addRow("the store refuses the record") << "store"
                                                      << "database or disk is full";
    }

    void aFailedBackgroundSaveGivesTheErrorAndLeavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        if (fault == u"write") {
            fixture.files.failWrites = true;
        } else {
            auto other = SqliteDatabase::open(fixture.storePath());
            QVERIFY(other->execute("CREATE TRIGGER refuse BEFORE INSERT ON ScreenshotItem"
                                   " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
        // Stays empty until the callback runs, so the wait below tells "not called yet" from an
        // error with an empty text.
        std::optional<QString> error;
        manager.saveScreenshotInBackground(StorageManagerFixture::capture(u"Editor"_qs),
                                           [&](const Expected<ScreenshotItem *> &saved) {
                                               QVERIFY(!saved);
                                               error = saved.errorDescription();
                                           });
        QTRY_VERIFY(error);
        QVERIFY2(error->contains(expected), qPrintable(*error));
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(fixture.rowsOnDisk(), 0);
        QCOMPARE(pngFiles(fixture.capturesFolder()), QStringList());
    }

    void aSaveInFlightIsRecordedWhenTheManagerGoes()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        WriteGate gate(fixture.files);
        bool doneRan = false;
        manager.saveScreenshotInBackground(
            StorageManagerFixture::capture(u"Editor"_qs),
            [&](const Expected<ScreenshotItem *> &) { doneRan = true; });
        QTRY_COMPARE(gate.heldCount(), 1);
        // The gate has to open before the manager is destroyed: its destructor waits for the write
        // under way, and this thread could not open the gate while it waits.
        gate.letOneThrough();
        fixture.manager.reset();
        // The callback is dropped, since whoever asked may be gone as well, but the file and its
        // row are kept.
        QVERIFY(!doneRan);
        QCOMPARE(fixture.rowsOnDisk(), 1);
        const QStringList files = pngFiles(fixture.capturesFolder());
        QCOMPARE(files.size(), 1);
        // A new manager on the same store reads the record back, and its name matches the file on
        // disk.
        QCOMPARE(fixture.start().screenshots().first()->fileName(), files.first());
    }

private:
    // True when mounts made here stay within this process; the full file system row depends on it.
    bool m_privateMounts = false;
};

QTEST_MAIN(tst_StorageManagerSaving)
#include "tst_StorageManagerSaving.moc"
