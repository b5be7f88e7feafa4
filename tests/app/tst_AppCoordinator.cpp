// tessarine-test: display
// The road of each capture on a real X display: from the trigger (a call, a hotkey) through
// the permission check, the capture of another application's window, the sound, the
// clipboard and the save, to the recognised text and the preview; and what each failure
// leaves behind.
#include "QuickItems.h"
#include "SeededLibrary.h"
#include "TestSupport.h"
#include "app/AppCoordinator.h"
#include "app/CapturePreviewOverlayController.h"
#include "app/CapturePreviewOverlayViewState.h"
#include "app/RecognitionQueue.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/ScriptedScreenCaptureAccess.h"
#include "fakes/StdoutCapture.h"
#include "fakes/WriteGate.h"
#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/store/SqliteDatabase.h"
#include "services/CaptureManager.h"
#include "services/HotkeyManager.h"
#include "services/MLXModelManager.h"
#include "services/PermissionManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Passed to the helper window as its text and later looked for in ocrText(), which shows that the
// picture held that window.
const QString knownText = QStringLiteral("Quarterly ledger balanced");
// The window class xdotool searches for, and also the source application name and tag expected on
// a capture.
const QString helperName = QStringLiteral("LedgerNotes");

// A failed QCOMPARE returns from this helper alone: the failure is recorded, but the calling test
// runs on to its next check.
void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

// One coordinator over the real platform, in folders of its own, with a recording sound
// player and clipboard and a file manager that can fail or hold writes; its library may
// hold records left by an earlier run.
struct Road
{
    // Without an access argument the platform's own permission check stays in place. The order of
    // the body matters: first the environment, then the store's contents, then the services and
    // the coordinator that read them.
    explicit Road(std::unique_ptr<ScreenCaptureAccess> access = {},
                  const QList<SeededCapture> &library = {})
    {
        // Set before the services exist, so that paths derived from the XDG folders land in this
        // Road's temporary folder. The variables belong to the whole process; the next Road
        // overwrites them.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folders.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.filePath(QStringLiteral("config"))));
        // Seeding has to be finished before the coordinator is made, since that loads the library:
        // records() holds the seeded captures even before start().
        if (!library.isEmpty())
            seedLibrary(folders.filePath(QStringLiteral("data/Tessarine/Tessarine.store")),
                        folders.filePath(QStringLiteral("captures")), library);
        PlatformServices services = PlatformServices::createDefault();
        auto fakeSound = std::make_unique<FakeSoundPlayer>();
        auto fakePasteboard = std::make_unique<FakePasteboard>();
        auto fakeFiles = std::make_unique<FakeFileManager>();
        // The raw pointers are taken before ownership moves into the coordinator with the
        // services. They must not be used once the coordinator has been reset.
        sound = fakeSound.get();
        pasteboard = fakePasteboard.get();
        files = fakeFiles.get();
        services.sound = std::move(fakeSound);
        services.pasteboard = std::move(fakePasteboard);
        services.files = std::move(fakeFiles);
        if (access)
            services.captureAccess = std::move(access);
        coordinator = std::make_unique<AppCoordinator>(std::move(services));
        // The same folder that seedLibrary() fills and in which the tests look for the saved
        // files.
        settings().setStorageDirectoryPath(folders.filePath(QStringLiteral("captures")));
        // The settings file is the same for every test of this process: start from the
        // defaults that matter here.
        settings().setOcrEngineMode(OCREngineMode::visionOnly);
        settings().setPlayCaptureSound(true);
        settings().setShowFloatingPreview(true);
        // Off here, so that a picture on the clipboard comes from a test that turned this on or
        // clicked Copy.
        settings().setCopyToClipboardAutomatically(false);
        // A test that changed a shortcut would otherwise pass it on to the next one.
        settings().resetShortcutsToDefaults();
        QObject::connect(coordinator.get(), &AppCoordinator::popoverCloseRequested,
                         [this] { ++popoverClosings; });
        QObject::connect(coordinator.get(), &AppCoordinator::onboardingRequested,
                         [this] { ++onboardings; });
        QObject::connect(
            coordinator.get(), &AppCoordinator::libraryRequested, [this](const QUuid &id) {
                // A null id means that no capture is to be focused; it is kept as nullopt, the
                // form showLibrary() takes it in.
                shownLibrary << (id.isNull() ? std::nullopt : std::optional<QUuid>(id));
            });
        coordinator->previewOverlay()->setTimings({1500ms, 400ms, 300ms, 50ms, 50ms});
    }

    AppSettings &settings() const { return *coordinator->settings(); }
    StorageManager &storage() const { return *coordinator->storageManager(); }
    // Newest capture first, so first() is the one just taken.
    QList<ScreenshotItem *> records() const { return storage().screenshots(); }

    // Declared before the coordinator and so destroyed after it: the folder is removed once
    // nothing of the coordinator uses the files in it.
    QTemporaryDir folders;
    FakeSoundPlayer *sound = nullptr;
    FakePasteboard *pasteboard = nullptr;
    FakeFileManager *files = nullptr;
    std::unique_ptr<AppCoordinator> coordinator;
    // The signals are counted, not just noted, so that a request sent twice is noticed too.
    int popoverClosings = 0;
    int onboardings = 0;
    QList<std::optional<QUuid>> shownLibrary;
};

} // namespace

// Tests that capture build a Road of their own, while one helper window serves the whole run. The
// QTRY macros keep the event loop running for effects that arrive later; a plain QCOMPARE or
// QVERIFY straight after a call states that the effect has happened by the time the call returns.
class tst_AppCoordinator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESSARINE_REQUIRE_X11();
        // The graphics API has to be chosen before the first QQuickWindow sets up its scene graph,
        // hence here and not in a test. Software rendering needs no GPU behind the display.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        m_helper.setProgram(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/app_text_window"));
        m_helper.setArguments({knownText, QStringLiteral("Invoice 4217 settled")});
        m_helper.start();
        // No test may start before the helper says it is ready: a capture taken earlier might lack
        // the text they look for.
        QVERIFY(m_helper.waitForReadyRead(10000));
        QCOMPARE(m_helper.readLine().trimmed(), QByteArray("ready"));
    }

    void cleanupTestCase()
    {
        // Killed outright, as it holds nothing worth saving; the wait keeps the QProcess from
        // being destroyed while its program still runs.
        m_helper.kill();
        m_helper.waitForFinished();
    }

    void init()
    {
        TESSARINE_REQUIRE_X11();
        // Makes the helper the active window again, since the previous test's panels or overlays
        // may have taken its place and captures are expected to name it as their source. With
        // --sync, xdotool returns after the activation has happened.
        xdotool({QStringLiteral("search"), QStringLiteral("--class"), helperName,
                 QStringLiteral("windowactivate"), QStringLiteral("--sync")});
        // A fixed starting position keeps the last click or drag of one test from influencing the
        // next.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("400")});
    }

    void engineLabelsAndApplications_data()
    {
        QTest::addColumn<OCREngineMode>("mode");
        QTest::addColumn<bool>("autoTag");
        QTest::addColumn<QString>("label");
        // One entry for each time a recognition result is applied to the record; the value says
        // whether tags are applied with it.
        QTest::addColumn<QList<bool>>("applications");
        QTest::addRow("text recogniser")
            << OCREngineMode::visionOnly << true << "Apple Vision" << QList<bool>{true};
        // Two entries, false then true: the first result goes in without tags, and the second
        // brings them. With auto-tagging off, the next row expects false both times.
        QTest::addRow("hybrid: twice, first without tags")
            << OCREngineMode::hybridVisionAndMLX << true << "Apple Vision"
            << QList<bool>{false, true};
        QTest::addRow("hybrid without auto-tagging") << OCREngineMode::hybridVisionAndMLX << false
                                                     << "Apple Vision" << QList<bool>{false, false};
        // The label names what did the work, so a mode that asks for the model alone is marked as
        // a fallback.
        QTest::addRow("model only falls back") << OCREngineMode::mlxVLMOnly << false
                                               << "Apple Vision (Fallback)" << QList<bool>{false};
    }

    void engineLabelsAndApplications()
    {
        QFETCH(OCREngineMode, mode);
        QFETCH(bool, autoTag);
        QFETCH(QString, label);
        QFETCH(QList<bool>, applications);
        // Both functions are static, so this test needs no coordinator and no Road.
        QCOMPARE(AppCoordinator::engineLabel(mode), label);
        QCOMPARE(AppCoordinator::resultApplications(mode, autoTag), applications);
    }

    void aFullScreenCaptureTravelsTheWholeRoad_data()
    {
        QTest::addColumn<OCREngineMode>("mode");
        QTest::addColumn<QString>("engine");
        QTest::addRow("text recogniser") << OCREngineMode::visionOnly << "Apple Vision";
        QTest::addRow("hybrid") << OCREngineMode::hybridVisionAndMLX << "Apple Vision";
        QTest::addRow("model only") << OCREngineMode::mlxVLMOnly << "Apple Vision (Fallback)";
    }

    void aFullScreenCaptureTravelsTheWholeRoad()
    {
        QFETCH(OCREngineMode, mode);
        QFETCH(QString, engine);
        Road road;
        road.settings().setOcrEngineMode(mode);
        // Turned on so that the clipboard check below sees the automatic copy; no button is
        // clicked in this test.
        road.settings().setCopyToClipboardAutomatically(true);
        // A leftover message, to show that a capture that succeeds clears it.
        road.coordinator->setLastErrorMessage(QStringLiteral("An older failure"));

        road.coordinator->capture(CaptureType::fullScreen);
        // The test has not returned to the event loop since capture() was called, so the popover
        // is asked to close within that call.
        QCOMPARE(road.popoverClosings, 1);
        // The record appears after the file has been written on another thread, hence the wait of
        // up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        ScreenshotItem *item = road.records().first();
        QCOMPARE(road.coordinator->lastErrorMessage(), std::nullopt);
        QCOMPARE(road.sound->played, QStringList{QStringLiteral("Pop")});
        // The whole display in pixels: the tests count on a screen of 1920 by 1080.
        QCOMPARE(road.pasteboard->image.size(), QSize(1920, 1080));

        const QFileInfo file(item->filePath());
        QCOMPARE(file.absolutePath(),
                 QDir(road.folders.filePath(QStringLiteral("captures"))).absolutePath());
        QCOMPARE(QImageReader(file.filePath()).format(), QByteArray("png"));
        QCOMPARE(QImageReader(file.filePath()).size(), QSize(1920, 1080));
        QCOMPARE(item->captureTypeRaw(), QStringLiteral("fullScreen"));
        QCOMPARE(item->sourceAppName(), helperName);
        // The tags set when the record was made: the source application's name and nothing else.
        QCOMPARE(item->tags(), QStringList{helperName});

        // The preview shows the new capture, its Copy button already "Copied".
        QVERIFY(road.coordinator->previewOverlay()->panel());

        // Recognition starts after the record exists and can be slow, so it gets 20 seconds; text
        // and engine are read after this flag turns true.
        QTRY_VERIFY_WITH_TIMEOUT(item->ocrCompleted(), 20000);
        // A search and not a comparison, because the capture shows the whole display and other
        // text on it may be recognised too.
        QVERIFY2(item->ocrText().contains(knownText), qPrintable(item->ocrText()));
        // The number stands in the helper's second text, so both of its texts were read.
        QVERIFY(item->ocrText().contains(QStringLiteral("4217")));
        QCOMPARE(item->ocrEngineUsed(), engine);
    }

    void theModeIsReadWhenTheRecognitionStarts()
    {
        Road road;
        road.settings().setOcrEngineMode(OCREngineMode::visionOnly);
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        ScreenshotItem *item = road.records().first();
        // Secures the premise of the test: the setting has to change while the recognition is
        // still unfinished.
        QVERIFY(!item->ocrCompleted());
        // If the mode were read when the result arrives, the engine would become "Apple Vision
        // (Fallback)" and the last check would fail.
        road.settings().setOcrEngineMode(OCREngineMode::mlxVLMOnly);
        QTRY_VERIFY_WITH_TIMEOUT(item->ocrCompleted(), 20000);
        QCOMPARE(item->ocrEngineUsed(), QStringLiteral("Apple Vision"));
    }

    void recognitionsLeftUnfinishedResumeAtStart()
    {
        // Three captures without recognised text and one, the oldest at 40 seconds, that has it.
        // Its text starts with "kept: ", which is not in the picture, so recognising it again
        // would be noticed.
        const QList<SeededCapture> library{{QStringLiteral("Harbour invoice 311"), 30},
                                           {QStringLiteral("Granary ledger 528"), 20},
                                           {QStringLiteral("Orchard permit 746"), 10},
                                           {QStringLiteral("Quarry receipt 902"), 40, true}};
        Road road({}, library);
        QCOMPARE(road.records().size(), 4);
        road.coordinator->start();
        // Handed to the background: start() does not wait for any of them.
        const RecognitionQueue &queue = *road.coordinator->recognitionQueue();
        // Adds those already given to the recogniser and those still queued, because the split
        // between the two is not what is tested. Four records less the recognised one make 3.
        QCOMPARE(queue.handedOverCount() + queue.waitingCount(), 3);
        // Still the seeded state: library[3] is complete and the other three are not, as no result
        // has been applied yet.
        for (const ScreenshotItem *item : road.records())
            QCOMPARE(item->ocrCompleted(), item->id() == library[3].id);

        const auto allRecognised = [&road] {
            const QList<ScreenshotItem *> records = road.records();
            return std::all_of(records.cbegin(), records.cend(),
                               [](const ScreenshotItem *item) { return item->ocrCompleted(); });
        };
        // One limit of 20 seconds covers the three recognitions together.
        QTRY_VERIFY_WITH_TIMEOUT(allRecognised(), 20000);
        const QList<ScreenshotItem *> records = road.records();
        for (const SeededCapture &capture : library) {
            // Matched by id, because records() is ordered by age and the seeded list is not.
            const auto item =
                std::find_if(records.cbegin(), records.cend(), [&](const ScreenshotItem *record) {
                    return record->id() == capture.id;
                });
            QVERIFY(item != records.cend());
            if (capture.recognised) {
                QCOMPARE((*item)->ocrText(), QStringLiteral("kept: ") + capture.text);
                continue;
            }
            // An exact comparison works here, unlike with a capture of the display, since the
            // seeded picture holds nothing but this text.
            QCOMPARE((*item)->ocrText(), capture.text);
            QCOMPARE((*item)->ocrEngineUsed(), QStringLiteral("Apple Vision"));
        }
        road.coordinator->shutdown();
    }

    void withoutPermissionNothingIsCaptured()
    {
        // With false the fake refuses the permission, so the coordinator itself stops the capture
        // and the capture manager is never busy.
        Road road(std::make_unique<FakeScreenCaptureAccess>(false));
        road.coordinator->setLastErrorMessage(QStringLiteral("An older failure"));
        QSignalSpy granted(road.coordinator->permissionManager(),
                           &PermissionManager::screenRecordingGrantedChanged);
        road.coordinator->capture(CaptureType::fullScreen);
        QCOMPARE(road.popoverClosings, 1);
        QCOMPARE(road.onboardings, 1);
        QVERIFY(!road.coordinator->captureManager()->isCapturing());
        // An event that must not happen can't be waited for, so a capture started by mistake gets
        // 300 ms to show itself.
        QTest::qWait(300);
        QVERIFY(road.records().isEmpty());
        QVERIFY(road.sound->played.isEmpty());
        // A missing permission leads to the onboarding, not to an error message, so the older text
        // stays as it was.
        QCOMPARE(road.coordinator->lastErrorMessage(),
                 std::optional<QString>(QStringLiteral("An older failure")));
        QCOMPARE(granted.count(), 0); // already false from the start
    }

    void startOpensTheOnboardingOnlyWithoutPermission_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addRow("granted") << true;
        QTest::addRow("missing") << false;
    }

    void startOpensTheOnboardingOnlyWithoutPermission()
    {
        QFETCH(bool, granted);
        Road road(std::make_unique<FakeScreenCaptureAccess>(granted));
        road.coordinator->start();
        // Compared directly after start(), so the request has to be sent within that call.
        QCOMPARE(road.onboardings, granted ? 0 : 1);
        QCOMPARE(road.coordinator->permissionManager()->isScreenRecordingGranted(), granted);
        // The cleanup task exists from start() to shutdown(), whether or not the permission is
        // there.
        QVERIFY(road.storage().cleanupSchedulerTask());
        // The model can't run on this platform: the status text says so, and its cache counts as
        // empty.
        QCOMPARE(road.coordinator->mlxModelManager()->modelStatusText(),
                 QStringLiteral("Apple Silicon (M1+) required for MLX"));
        QCOMPARE(road.coordinator->mlxModelManager()->cachedSizeBytes(), 0);
        road.coordinator->shutdown();
        QVERIFY(!road.storage().cleanupSchedulerTask());
        QCOMPARE(road.settings().activeSecurityScopedURL(), std::nullopt);
    }

    void aRefusalOfTheCaptureManagerOpensTheOnboarding()
    {
        // Granted when the coordinator asks, refused when the capture manager asks, granted
        // again when the coordinator refreshes after the refusal.
        Road road(
            std::make_unique<ScriptedScreenCaptureAccess>(QList<bool>{true, true, false, true}));
        road.coordinator->setLastErrorMessage(QStringLiteral("An older failure"));
        road.coordinator->capture(CaptureType::fullScreen);
        // Here the refusal comes from the capture manager and may arrive after capture() has
        // returned, so it is waited for. In withoutPermissionNothingIsCaptured() the coordinator
        // refuses by itself, and a plain comparison is enough.
        QTRY_COMPARE(road.onboardings, 1);
        // The last scripted answer: the coordinator has asked once more and holds the new state,
        // although the onboarding was requested.
        QVERIFY(road.coordinator->permissionManager()->isScreenRecordingGranted());
        QCOMPARE(road.coordinator->lastErrorMessage(),
                 std::optional<QString>(QStringLiteral("An older failure")));
        QVERIFY(road.records().isEmpty());
    }

    void aSecondCaptureWhileASelectionIsOpenIsRefused()
    {
        Road road;
        road.coordinator->capture(CaptureType::area);
        // The second call has to meet an open selection, so the first must have got that far.
        QTRY_VERIFY(road.coordinator->captureManager()->activeAreaSession());
        road.coordinator->capture(CaptureType::area);
        QTRY_COMPARE(
            road.coordinator->lastErrorMessage(),
            std::optional<QString>(QStringLiteral("A screenshot capture is already in progress.")));
        // The refused call must neither end nor replace the selection the user is in.
        QVERIFY(road.coordinator->captureManager()->activeAreaSession());
        // Ends the selection, which would otherwise still be open when the Road is torn down.
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!road.coordinator->captureManager()->isCapturing());
    }

    void aSilentEndLeavesAnOlderMessage_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::addRow("Escape") << false;
        QTest::addRow("a too small area") << true;
    }

    void aSilentEndLeavesAnOlderMessage()
    {
        QFETCH(bool, drag);
        Road road;
        road.coordinator->setLastErrorMessage(QStringLiteral("An older failure"));
        // Created after the older message was set, so that setting it is not counted.
        QSignalSpy messages(road.coordinator.get(), &AppCoordinator::lastErrorMessageChanged);
        road.coordinator->capture(CaptureType::area);
        QTRY_VERIFY(road.coordinator->captureManager()->activeAreaSession());
        // Gives the overlay a moment to take input before xdotool sends pointer or key events.
        QTest::qWait(100);
        // The drag from 500,500 to 502,501 spans 2 by 1 pixels, which is treated as too small to
        // capture and ends as quietly as Escape.
        if (drag)
            xdotool({QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("500"),
                     QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                     QStringLiteral("502"), QStringLiteral("501"), QStringLiteral("mouseup"),
                     QStringLiteral("1")});
        else
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!road.coordinator->captureManager()->isCapturing());
        // Leaves time for a message that would arrive after the capture has ended.
        QTest::qWait(100);
        QCOMPARE(road.coordinator->lastErrorMessage(),
                 std::optional<QString>(QStringLiteral("An older failure")));
        QCOMPARE(messages.count(), 0);
        QVERIFY(road.records().isEmpty());
        QVERIFY(road.sound->played.isEmpty());
    }

    void aFailedSaveIsReportedAndShowsNoPreview_data()
    {
        // fault selects how the save is broken; cause is the part of the message that tells the
        // user why.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::addRow("a folder that cannot be made") << "blocked"
                                                      << "Not a directory";
        QTest::addRow("the folder is /dev/null") << "/dev/null"
                                                 << "Not a directory";
        // The picture is on disk before its record is inserted, so this row also tests that the
        // file is removed again.
        QTest::addRow("the store refuses the record") << "store"
                                                      << "database or disk is full";
        QTest::addRow("the disk refuses the write") << "write"
                                                    << "No space left on device";
    }

    void aFailedSaveIsReportedAndShowsNoPreview()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        Road road;
        road.settings().setCopyToClipboardAutomatically(true);
        const QString captures = road.folders.filePath(QStringLiteral("captures"));
        if (fault == u"blocked") {
            // Its parent is a file.
            QFile blocker(road.folders.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            road.settings().setStorageDirectoryPath(blocker.fileName() +
                                                    QStringLiteral("/captures"));
        } else if (fault == u"/dev/null") {
            road.settings().setStorageDirectoryPath(QStringLiteral("/dev/null"));
        } else if (fault == u"write") {
            // The fake file manager refuses the write, so no disk has to be filled for this.
            road.files->failWrites = true;
        } else {
            // A second connection to the store adds a trigger that aborts an insert with the text
            // of a full disk. It belongs to the database and not to the connection, so the
            // coordinator's own insert runs into it.
            auto store = SqliteDatabase::open(
                road.folders.filePath(QStringLiteral("data/Tessarine/Tessarine.store")));
            QVERIFY(store->execute("CREATE TRIGGER refuse BEFORE INSERT ON ScreenshotItem"
                                   " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
        // Has to exist before the capture starts, or the log line could be missed.
        StdoutCapture output;
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_VERIFY_WITH_TIMEOUT(road.coordinator->lastErrorMessage().has_value(), 10000);
        const QString message = *road.coordinator->lastErrorMessage();
        QVERIFY2(message.startsWith(QStringLiteral("Failed to save screenshot: ")) &&
                     message.contains(cause),
                 qPrintable(message));
        // One log line says the same.
        const QStringList failures =
            output.lines().filter(QStringLiteral("[Tessarine] Failed to save screenshot: "));
        // Comparing the whole list shows that the failure was logged once and in the same words as
        // the message.
        QCOMPARE(failures, QStringList{QStringLiteral("[Tessarine] ") + message});
        QVERIFY(road.records().isEmpty());
        // No capture file stays behind without its record.
        QCOMPARE(QDir(captures).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!road.coordinator->previewOverlay()->panel());
        // The sound and the clipboard come before the save.
        QCOMPARE(road.sound->played, QStringList{QStringLiteral("Pop")});
        QVERIFY(!road.pasteboard->image.isNull());
    }

    void theFileIsWrittenWhileTheGuiThreadGoesOn()
    {
        Road road;
        // Holds the writing thread inside the file manager until letOneThrough(), which stops the
        // road at the point under test. It is made after the Road, whose file manager it refers
        // to, and is therefore destroyed before it.
        WriteGate gate(*road.files);
        const RecognitionQueue &queue = *road.coordinator->recognitionQueue();
        CapturePreviewOverlayController &preview = *road.coordinator->previewOverlay();
        // What has happened of the rest of the road when the record joins the library.
        std::optional<int> recognitionsWhenRecorded;
        std::optional<bool> previewWhenRecorded;
        // Looks at the state from within the signal, at the first change that brings a record;
        // later changes are skipped because the optional is set by then. A check after the signal
        // would come too late to see the order.
        QObject::connect(&road.storage(), &StorageManager::screenshotsChanged, [&] {
            if (road.records().isEmpty() || recognitionsWhenRecorded)
                return;
            recognitionsWhenRecorded = queue.handedOverCount() + queue.waitingCount();
            previewWhenRecorded = preview.panel() != nullptr;
        });

        road.coordinator->capture(CaptureType::fullScreen);
        // One held write shows that the picture has been taken and handed over for saving.
        QTRY_COMPARE_WITH_TIMEOUT(gate.heldCount(), 1, 10000);
        QVERIFY(gate.writer() != qApp->thread());
        // This thread runs on while the file is written: the sound has played, and there is
        // no record, recognition or preview yet.
        QTRY_VERIFY(!road.coordinator->captureManager()->isCapturing());
        QTest::qWait(100);
        QCOMPARE(road.sound->played, QStringList{QStringLiteral("Pop")});
        QVERIFY(road.records().isEmpty());
        QCOMPARE(queue.handedOverCount() + queue.waitingCount(), 0);
        QVERIFY(!preview.panel());

        gate.letOneThrough();
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        // No recognition and no preview at the moment of the signal: the record joins the library
        // first, and both follow.
        QCOMPARE(recognitionsWhenRecorded, std::optional<int>(0));
        QCOMPARE(previewWhenRecorded, std::optional<bool>(false));
        // Needs no wait: when the poll above sees the record, the preview is up as well.
        QVERIFY(preview.panel());
        ScreenshotItem *item = road.records().first();
        QVERIFY(QFileInfo::exists(item->filePath()));
        QTRY_VERIFY_WITH_TIMEOUT(item->ocrCompleted(), 20000);
        QVERIFY2(item->ocrText().contains(knownText), qPrintable(item->ocrText()));
    }

    void aCaptureTakenWhileTheLastIsWrittenFollowsIt()
    {
        Road road;
        WriteGate gate(*road.files);
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(gate.heldCount(), 1, 10000);
        QTRY_VERIFY(!road.coordinator->captureManager()->isCapturing());
        // Only taking the picture counts as a capture in progress, not writing its file.
        road.coordinator->capture(CaptureType::fullScreen);
        // The second sound shows that the second picture was taken while the first file was still
        // held back.
        QTRY_COMPARE_WITH_TIMEOUT(road.sound->played.size(), 2, 10000);
        QCOMPARE(road.coordinator->lastErrorMessage(), std::nullopt);
        QVERIFY(road.records().isEmpty());

        // One call lets one write pass, so two captures need two calls.
        gate.letOneThrough();
        gate.letOneThrough();
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 2, 10000);
        // Newest first: the second capture, whose preview is the one left.
        const QList<ScreenshotItem *> records = road.records();
        // Equal times are accepted, as two quick captures may carry the same one.
        QVERIFY(records[0]->creationDate() >= records[1]->creationDate());
        const auto *shown = road.coordinator->previewOverlay()
                                ->panel()
                                ->findChild<CapturePreviewOverlayViewState *>();
        QVERIFY(shown);
        // The address of the preview's thumbnail contains the capture's id, which tells whose
        // preview it is.
        QVERIFY(shown->thumbnailSource().toString().contains(
            records[0]->id().toString(QUuid::WithoutBraces)));
        QTRY_VERIFY_WITH_TIMEOUT(records[0]->ocrCompleted() && records[1]->ocrCompleted(), 20000);
        // The two captures have separate files, and nothing else, such as a half-written one, lies
        // in the folder.
        QCOMPARE(QDir(road.folders.filePath(QStringLiteral("captures"))).entryList(QDir::Files),
                 (QStringList{records[1]->fileName(), records[0]->fileName()}));
    }

    void shutdownKeepsACaptureStillBeingWritten()
    {
        Road road;
        road.coordinator->start();
        WriteGate gate(*road.files);
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(gate.heldCount(), 1, 10000);
        // The write may now go on, but the test does not return to the event loop before its
        // checks: shutdown() itself has to see the file finished and the record added.
        gate.letOneThrough();
        road.coordinator->shutdown();
        QCOMPARE(road.records().size(), 1);
        const ScreenshotItem *item = road.records().first();
        QVERIFY(QFileInfo::exists(item->filePath()));
        // A capture that is completed during shutdown gets no preview.
        QVERIFY(!road.coordinator->previewOverlay()->panel());
        // With the coordinator gone, the count below comes from the store file and not from its
        // memory. From here on item and the Road's accessors must not be used.
        road.coordinator.reset();
        auto store = SqliteDatabase::open(
            road.folders.filePath(QStringLiteral("data/Tessarine/Tessarine.store")));
        const auto rows = store->queryInt64("SELECT count(*) FROM ScreenshotItem");
        QVERIFY(rows);
        QCOMPARE(*rows, 1);
    }

    void soundAndPreviewFollowTheSettings()
    {
        Road road;
        road.settings().setPlayCaptureSound(false);
        road.settings().setShowFloatingPreview(false);
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        QVERIFY(road.sound->played.isEmpty());
        // Automatic copying is off and no button was clicked, so the clipboard has received
        // nothing.
        QVERIFY(road.pasteboard->image.isNull());
        QVERIFY(!road.coordinator->previewOverlay()->panel());
        // Recognition depends on neither of the two settings.
        QTRY_VERIFY_WITH_TIMEOUT(road.records().first()->ocrCompleted(), 20000);
    }

    void thePreviewActsOnTheNewCapture()
    {
        Road road;
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        const QUuid id = road.records().first()->id();
        const QString file = road.records().first()->filePath();
        FloatingOverlayPanel *panel = road.coordinator->previewOverlay()->panel();
        QVERIFY(panel);
        // A window that is not exposed yet might not react to the click.
        QTRY_VERIFY(panel->isExposed());

        // The button is found by its objectName. If that changes in the QML, findQuickItem()
        // returns null and windowCentre() has no item to measure.
        QTest::mouseClick(
            panel, Qt::LeftButton, {},
            windowCentre(findQuickItem(panel->contentItem(), QStringLiteral("copyButton"))));
        QCOMPARE(road.pasteboard->image.size(), QSize(1920, 1080));
        // Besides the decoded image the clipboard gets PNG data, which starts with the PNG
        // signature and is as long as the saved file.
        QVERIFY(road.pasteboard->pngData.startsWith("\x89PNG"));
        QCOMPARE(road.pasteboard->pngData.size(), QFileInfo(file).size());

        QTest::mouseClick(
            panel, Qt::LeftButton, {},
            windowCentre(findQuickItem(panel->contentItem(), QStringLiteral("thumbnailButton"))));
        // A click on the thumbnail asks for the library once, with this capture in focus, and
        // closes the preview.
        QCOMPARE(road.shownLibrary, (QList<std::optional<QUuid>>{id}));
        QCOMPARE(road.coordinator->focusedScreenshotID(), std::optional<QUuid>(id));
        QVERIFY(!road.coordinator->previewOverlay()->panel());

        // A second capture, deleted from its preview before its text is recognised.
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 2, 10000);
        const QString secondFile = road.records().first()->filePath();
        // Fetched again, because the click on the thumbnail closed the earlier panel and the
        // pointer to it is no longer valid to use.
        panel = road.coordinator->previewOverlay()->panel();
        QTRY_VERIFY(panel && panel->isExposed());
        QTest::mouseClick(
            panel, Qt::LeftButton, {},
            windowCentre(findQuickItem(panel->contentItem(), QStringLiteral("deleteButton"))));
        QVERIFY(!road.coordinator->previewOverlay()->panel());
        // Deleting takes effect within the click: the record and its file are gone, and the older
        // capture remains.
        QCOMPARE(road.records().size(), 1);
        QCOMPARE(road.records().first()->id(), id);
        QVERIFY(!QFileInfo::exists(secondFile));
        QTRY_VERIFY_WITH_TIMEOUT(road.records().first()->ocrCompleted(), 20000);
        QTest::qWait(500); // the deleted capture's recognition ends without a trace
        QCOMPARE(road.records().size(), 1);
        QCOMPARE(road.coordinator->lastErrorMessage(), std::nullopt);
    }

    void twoCapturesInARowLeaveOnePreview()
    {
        Road road;
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 2, 10000);
        FloatingOverlayPanel *panel = road.coordinator->previewOverlay()->panel();
        QVERIFY(panel);
        // Searches the application's top-level windows instead of asking the controller, whose
        // panel() gives one panel and would not reveal a second.
        const auto shownPanels = [] {
            QList<QWindow *> shown;
            for (QWindow *window : QGuiApplication::topLevelWindows())
                if (qobject_cast<FloatingOverlayPanel *>(window) && window->isVisible())
                    shown << window;
            return shown;
        };
        // Polled, since the first preview may take a moment to disappear.
        QTRY_COMPARE(shownPanels(), QList<QWindow *>{panel});
        // It shows the newest capture, and holds nothing of the first.
        const QList<CapturePreviewOverlayViewState *> states =
            panel->findChildren<CapturePreviewOverlayViewState *>();
        QCOMPARE(states.size(), 1);
        QVERIFY(states.first()->thumbnailSource().toString().contains(
            road.records().first()->id().toString(QUuid::WithoutBraces)));
    }

    void reprocessingADeletedFileKeepsTheText()
    {
        Road road;
        road.coordinator->capture(CaptureType::fullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        ScreenshotItem *item = road.records().first();
        QTRY_VERIFY_WITH_TIMEOUT(item->ocrCompleted(), 20000);
        const QString text = item->ocrText();
        QVERIFY(QFile::remove(item->filePath()));
        // Reset by hand so that the wait below sees the reprocessing finish and not the end of the
        // first recognition.
        item->setOcrCompleted(false);
        // Another mode makes the second run visible: with the file gone the text has to stay, but
        // the engine label changes.
        road.settings().setOcrEngineMode(OCREngineMode::mlxVLMOnly);
        road.coordinator->reprocessOCR(item);
        QTRY_VERIFY_WITH_TIMEOUT(item->ocrCompleted(), 10000);
        QCOMPARE(item->ocrText(), text);
        QCOMPARE(item->ocrEngineUsed(), QStringLiteral("Apple Vision (Fallback)"));
    }

    void hotkeysStartTheirCaptures()
    {
        Road road;
        road.coordinator->start();
        // The default full-screen shortcut: Shift and Command (Super here) with 3.
        xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")});
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        QCOMPARE(road.records().first()->captureTypeRaw(), QStringLiteral("fullScreen"));

        // The shortcut for a window capture opens a selection instead of taking a picture at once,
        // so Escape ends it and no record is added.
        xdotool({QStringLiteral("key"), QStringLiteral("shift+super+6")});
        QTRY_VERIFY(road.coordinator->captureManager()->activeWindowSession());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!road.coordinator->captureManager()->isCapturing());

        road.coordinator->shutdown();
        // shutdown() gives up every registered shortcut, so the key press that follows must start
        // nothing and the record count stays at 1.
        for (const HotkeyAction action : allHotkeyActions)
            QVERIFY(!road.coordinator->hotkeyManager()->isRegistered(action));
        xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")});
        QTest::qWait(500);
        QVERIFY(!road.coordinator->captureManager()->isCapturing());
        QCOMPARE(road.records().size(), 1);
    }

    void aChangedShortcutIsRegisteredAtOnce()
    {
        Road road;
        road.coordinator->start();
        // Shift, Command and 8 (the US key code 28) for the full screen from now on.
        road.settings().setFullScreenCaptureShortcut(HotkeyShortcut{28, 768});
        // Read straight after the setter, so the new shortcut has to be registered within that
        // call, without a restart.
        QCOMPARE(road.coordinator->hotkeyManager()->lastRegisteredMap().value(
                     HotkeyAction::fullScreenCapture),
                 (HotkeyShortcut{28, 768}));
        // A real key press shows that the display delivers the new shortcut, not just that the map
        // lists it.
        xdotool({QStringLiteral("key"), QStringLiteral("shift+super+8")});
        QTRY_COMPARE_WITH_TIMEOUT(road.records().size(), 1, 10000);
        road.coordinator->shutdown();
    }

    void showingTheLibraryWritesTheFocusRequestFirst()
    {
        Road road;
        const QUuid id = QUuid::createUuid();
        std::optional<QUuid> seenByTheWindow;
        // The slot runs during the signal and keeps the focus id as a library window would find it
        // then. If the id were written after the signal, nothing would be there to read.
        QObject::connect(road.coordinator.get(), &AppCoordinator::libraryRequested,
                         [&] { seenByTheWindow = road.coordinator->focusedScreenshotID(); });
        road.coordinator->showLibrary(id);
        QCOMPARE(seenByTheWindow, std::optional<QUuid>(id));
        road.coordinator->showLibrary(std::nullopt);
        // Opening the library without a capture clears the focus left by the call before.
        QCOMPARE(road.coordinator->focusedScreenshotID(), std::nullopt);
        QCOMPARE(road.popoverClosings, 2);
    }

private:
    // One process for the whole run, started in initTestCase() and ended in cleanupTestCase().
    QProcess m_helper;
};

QTEST_MAIN(tst_AppCoordinator)
#include "tst_AppCoordinator.moc"
