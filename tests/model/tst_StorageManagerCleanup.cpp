// The retention clean-up: which captures go, what a run counts, what it leaves when a
// file won't move, and the scheduler that runs it.
#include "model/RetentionCleanup.h"
#include "model/StorageManagerFixture.h"

#include <QPointer>
#include <QSignalSpy>

using namespace std::chrono_literals;

// Exercises the clean-up at three levels: the bare selection of items, runs asked for by hand, and
// runs started by the manager's own timer. Tests that need a manager build a StorageManagerFixture
// of their own, so records and settings don't carry over. Captures are seeded before start() hands
// out the manager, which then finds them like records from an earlier session. Timed runs need the
// event loop, so tests that expect one wait with QTRY macros.
class tst_StorageManagerCleanup : public QObject
{
    Q_OBJECT

private slots:
    void eligibilityStopsAtTheCutoff()
    {
        const QDateTime cutoff = QDateTime::currentDateTime().addDays(-30);
        ScreenshotItem atCutoff;
        atCutoff.setCreationDate(cutoff);
        ScreenshotItem justBefore;
        justBefore.setCreationDate(cutoff.addSecs(-1));
        ScreenshotItem pinned;
        pinned.setCreationDate(cutoff.addYears(-3));
        pinned.setIsPinned(true);
        ScreenshotItem ancient;
        ancient.setCreationDate(cutoff.addYears(-5));
        // The comparison with the cutoff is strict: the item dated exactly at it stays, the one a
        // second older goes. A pin outranks age, so the pinned item stays although it is three
        // years past the cutoff. The order of the result is compared as well.
        QCOMPARE(RetentionCleanup::eligible({&atCutoff, &justBefore, &pinned, &ancient}, cutoff),
                 (QList<ScreenshotItem *>{&justBefore, &ancient}));
    }

    void aRunTrashesWhatIsOldAndCountsIt()
    {
        StorageManagerFixture fixture;
        ScreenshotItem *recent = fixture.oldCapture(u"recent"_qs, 3);
        ScreenshotItem *old = fixture.oldCapture(u"old"_qs, 10);
        // A real file whose record says 0 bytes. The preview looks up its size on disk instead,
        // while the run's byte total gains nothing from it.
        ScreenshotItem *unsized = fixture.oldCapture(u"unsized"_qs, 11, true, 0);
        // A record of 777 bytes with no file behind it. The preview still counts the 777; the run
        // drops the record and counts it as removed, with no bytes freed and no failure.
        ScreenshotItem *missing = fixture.oldCapture(u"missing"_qs, 12, false, 777);
        ScreenshotItem *pinned = fixture.oldCapture(u"pinned"_qs, 40);
        pinned->setIsPinned(true);
        // Both sizes are read now, while the files still lie where the records point; the run
        // moves them away.
        const qint64 oldSize = old->fileSize();
        const qint64 unsizedOnDisk = QFileInfo(unsized->filePath()).size();
        fixture.seed({recent, old, unsized, missing, pinned});
        StorageManager &manager = fixture.start();

        // With seven days the captures aged 10, 11 and 12 days qualify. The one aged 3 is too
        // young and the one aged 40 is pinned.
        QCOMPARE(manager.cleanupPreview(RetentionPeriod::sevenDays),
                 (CleanupPreview{3, oldSize + unsizedOnDisk + 777}));
        QSignalSpy resultChanged(&manager, &StorageManager::lastCleanupResultChanged);
        const CleanupResult result = manager.runCleanupNow(RetentionPeriod::sevenDays);
        QCOMPARE(result, (CleanupResult{3, oldSize, 0}));
        QCOMPARE(manager.lastCleanupResult(), std::optional<CleanupResult>(result));
        QCOMPARE(resultChanged.size(), 1);
        QCOMPARE(StorageManagerFixture::namesOf(manager.screenshots()),
                 (QStringList{u"recent"_qs, u"pinned"_qs}));
        QCOMPARE(fixture.rowsOnDisk(), 2);
        QVERIFY(
            QFile::exists(fixture.trashedFile(StorageManagerFixture::captureFileName(u"old"_qs))));
        QVERIFY(QFile::exists(
            fixture.trashedFile(StorageManagerFixture::captureFileName(u"unsized"_qs))));
        // QVERIFY leaves the test when the date is unset, so the next line may dereference it.
        QVERIFY(fixture.settings->lastCleanupDate());
        QVERIFY(fixture.settings->lastCleanupDate()->secsTo(QDateTime::currentDateTime()) < 5);
    }

    void aRunWithNothingToDoStillRecordsItsDate()
    {
        StorageManagerFixture fixture;
        fixture.seed({fixture.oldCapture(u"recent"_qs, 1)});
        StorageManager &manager = fixture.start();
        QSignalSpy listChanged(&manager, &StorageManager::screenshotsChanged);
        QCOMPARE(manager.runCleanupNow(RetentionPeriod::sevenDays), CleanupResult{});
        // A run that found nothing is stored as a result of zeros, which differs from the empty
        // optional.
        QCOMPARE(manager.lastCleanupResult(), std::optional<CleanupResult>(CleanupResult{}));
        QCOMPARE(listChanged.size(), 0);
        QVERIFY(fixture.settings->lastCleanupDate());
    }

    void filesThatWontMoveKeepTheirRecords()
    {
        StorageManagerFixture fixture;
        fixture.seed({fixture.oldCapture(u"first"_qs, 20), fixture.oldCapture(u"second"_qs, 21)});
        StorageManager &manager = fixture.start();
        fixture.files.failTrash = true;
        QByteArray log;
        CleanupResult result;
        {
            // The block ends the capture straight after the run, so the text has to be copied out
            // before the brace, into variables declared outside.
            StdoutCapture output;
            result = manager.runCleanupNow(RetentionPeriod::fourteenDays);
            log = output.text();
        }
        QCOMPARE(result, (CleanupResult{0, 0, 2}));
        // One line per file, in list order with the newer capture first: a refusal on the
        // 20-day-old file doesn't stop the run from trying the 21-day-old one.
        QCOMPARE(log, QByteArray("[Tessarine] Auto-cleanup failed to trash Tessarine_first.png: "
                                 "This volume has no Trash\n"
                                 "[Tessarine] Auto-cleanup failed to trash Tessarine_second.png: "
                                 "This volume has no Trash\n"));
        QCOMPARE(manager.screenshots().size(), 2);
        QCOMPARE(fixture.rowsOnDisk(), 2);
        QVERIFY(QFile::exists(QDir(fixture.capturesFolder())
                                  .filePath(StorageManagerFixture::captureFileName(u"first"_qs))));
    }

    void onlyCaptureFilesGoToTheTrash_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : StorageManagerFixture::foreignKinds())
            QTest::addRow("%s", qPrintable(kind)) << kind;
    }

    void onlyCaptureFilesGoToTheTrash()
    {
        QFETCH(QString, kind);
        StorageManagerFixture fixture;
        QString path;
        QString precious;
        fixture.seed({fixture.foreignRecord(kind, 20, &path, &precious)});
        StorageManager &manager = fixture.start();
        QByteArray log;
        CleanupResult result;
        {
            StdoutCapture output;
            result = manager.runCleanupNow(RetentionPeriod::sevenDays);
            log = output.text();
        }
        // Counted as failed and kept, like a file that won't move; nothing reached the Trash.
        QCOMPARE(result, (CleanupResult{0, 0, 1}));
        QCOMPARE(log.count('\n'), 1);
        // Just the start of the line is fixed; the reason after the colon is left open.
        QVERIFY2(log.startsWith("[Tessarine] Auto-cleanup failed to trash " +
                                QFileInfo(path).fileName().toUtf8() + ": "),
                 log);
        QVERIFY(fixture.files.trashRequests.isEmpty());
        QCOMPARE(manager.screenshots().size(), 1);
        QCOMPARE(fixture.rowsOnDisk(), 1);
        // The record's path may be relative, in which case it is looked up under "elsewhere";
        // absoluteFilePath returns an absolute path unchanged.
        QVERIFY(StorageManagerFixture::somethingAt(
            QDir(fixture.root.filePath(u"elsewhere"_qs)).absoluteFilePath(path)));
        QCOMPARE(StorageManagerFixture::bytesOf(precious), QByteArray("the user's own bytes"));
    }

    void theSchedulerRunsAtOnceAndThenAtEveryTick()
    {
        StorageManagerFixture fixture;
        ScreenshotItem *old = fixture.oldCapture(u"old"_qs, 45);
        const qint64 oldSize = old->fileSize();
        fixture.seed({old});
        StorageManager &manager = fixture.start();
        manager.setCleanupIntervalForTesting(30ms);
        int periodsAsked = 0;
        manager.setEffectiveRetentionProvider([&] {
            ++periodsAsked;
            return RetentionPeriod::ninetyDays;
        });
        QList<CleanupResult> results;
        // The handler dereferences the result, so the manager has to store it before it emits the
        // signal.
        connect(&manager, &StorageManager::lastCleanupResultChanged, this,
                [&] { results << *manager.lastCleanupResult(); });
        manager.startCleanupScheduler();
        QVERIFY(manager.cleanupSchedulerTask());
        // The first run comes from the event loop, not from inside startCleanupScheduler, so no
        // date is recorded yet.
        QVERIFY(!fixture.settings->lastCleanupDate());
        QTRY_VERIFY(fixture.settings->lastCleanupDate());
        // Ninety days keep the 45-day-old capture; the provider is asked anew at each tick.
        QTRY_VERIFY(periodsAsked >= 3);
        QCOMPARE(manager.screenshots().size(), 1);
        // Several runs, yet one entry: the signal tells of a changed result, and further runs of
        // zeros equal the first.
        QCOMPARE(results, QList<CleanupResult>{CleanupResult{}});

        // Without a provider the manager falls back on a period of its own, which has to be
        // shorter than 45 days for the capture to go.
        manager.setEffectiveRetentionProvider({});
        QTRY_COMPARE(manager.screenshots().size(), 0);
        // Index 1 rather than the last entry, since a further tick may already have added a result
        // of zeros.
        QCOMPARE(results.value(1), (CleanupResult{1, oldSize, 0}));
    }

    void switchedOffAtLaunchTheFirstRunWaitsForATick()
    {
        StorageManagerFixture fixture;
        fixture.settings->setAutoDeleteEnabled(false);
        fixture.seed({fixture.oldCapture(u"old"_qs, 45)});
        StorageManager &manager = fixture.start();
        manager.setCleanupIntervalForTesting(40ms);
        manager.startCleanupScheduler();
        // Nothing to wait for: two ticks pass without a run.
        QTest::qWait(100);
        QVERIFY(!fixture.settings->lastCleanupDate());
        QCOMPARE(manager.screenshots().size(), 1);
        // No restart is needed: the running scheduler notices the setting at a later tick.
        fixture.settings->setAutoDeleteEnabled(true);
        QTRY_COMPARE(manager.screenshots().size(), 0);
    }

    void startingAgainReplacesTheScheduler()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        QSignalSpy taskChanged(&manager, &StorageManager::cleanupSchedulerTaskChanged);
        manager.startCleanupScheduler();
        QPointer<Task> first = manager.cleanupSchedulerTask();
        QSignalSpy firstCancelled(first.data(), &Task::cancelled);
        manager.startCleanupScheduler();
        QCOMPARE(firstCancelled.size(), 1);
        QVERIFY(manager.cleanupSchedulerTask() != first);
        // The cancelled task is deleted later, through the event loop, hence the wait; QPointer
        // turns null when that happens.
        QTRY_VERIFY(!first);
        QCOMPARE(manager.findChildren<Task *>().size(), 1);

        manager.stopCleanupScheduler();
        QVERIFY(!manager.cleanupSchedulerTask());
        // With one signal for the first start and one for the stop, two are left for the
        // replacement.
        QCOMPARE(taskChanged.size(), 4);
    }

    void theSchedulerEndsWithItsOwner()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        manager.setCleanupIntervalForTesting(10ms);
        manager.startCleanupScheduler();
        QPointer<Task> task = manager.cleanupSchedulerTask();
        // This destroys the manager, so the reference above is dead from here on. No event loop
        // runs before the check, so the task has to go together with its owner.
        fixture.manager.reset();
        QVERIFY(!task);
    }
};

QTEST_MAIN(tst_StorageManagerCleanup)
#include "tst_StorageManagerCleanup.moc"
