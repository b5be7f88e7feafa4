// The library window's view state over a real capture library: what appearing selects, how
// focus requests are taken (once), what filter, search and Trash do to the selection, the
// copy actions against real files with their feedback, the tag field, and the grid's
// columns.
#include "views/LibraryViewState.h"
#include "views/ScreenshotGridModel.h"
#include "views/ScreenshotListModel.h"
#include "views/ViewFixture.h"

#include "model/ScreenshotItem.h"
#include "platform/store/ModelContainer.h"
#include "services/HotkeyManager.h"
#include "services/PermissionManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A view state over the fixture's coordinator, as the library window builds it.
std::unique_ptr<LibraryViewState> viewState(ViewFixture &fixture)
{
    // Holds the coordinator as a raw pointer, so callers declare the fixture before the state:
    // locals are destroyed in reverse order, and the state goes first. The state comes back not
    // yet shown; a test that needs the appearing logic calls setShown(true) itself.
    auto state = std::make_unique<LibraryViewState>();
    state->setCoordinator(fixture.coordinator.get());
    return state;
}

// The item must not be null. Tests that expect no selection compare with an empty QString instead
// of calling this.
QString idText(const ScreenshotItem *item)
{
    return item->idText();
}

} // namespace

// Every slot that runs checks builds its own ViewFixture, so no capture, selection or pasteboard
// content is carried from one test to the next. A slot whose name ends in _data only fills the
// table for the slot of the same name, which QTest then runs once per row.
class tst_LibraryViewState : public QObject
{
    Q_OBJECT

private slots:
    void appearingSelectsTheNewestCaptureOnce()
    {
        ViewFixture fixture;
        fixture.addCapture("Files");
        fixture.addCapture("Editor");
        ScreenshotItem *newest = fixture.addCapture("Terminal");
        auto state = viewState(fixture);
        // Attaching the coordinator selects nothing by itself, even with three captures in the
        // library; the selection below comes from appearing.
        QCOMPARE(state->selectedItem(), nullptr);

        state->setShown(true);
        QCOMPARE(state->selectedItemIDText(), idText(newest));
        QCOMPARE(state->selectedItem()->sourceAppName(), QStringLiteral("Terminal"));

        // Appearing again keeps a selection there is.
        state->selectItem(fixture.storage().screenshots().last());
        // Read back from the state rather than taken from a named item, so the check holds
        // whatever order the storage lists its captures in.
        const QString chosen = state->selectedItemIDText();
        state->setShown(false);
        state->setShown(true);
        QCOMPARE(state->selectedItemIDText(), chosen);
    }

    void appearingOverAnEmptyLibrarySelectsNothing()
    {
        ViewFixture fixture;
        auto state = viewState(fixture);
        state->setShown(true);
        // With nothing to select the ID text is an empty string rather than the text of a null
        // UUID.
        QCOMPARE(state->selectedItemIDText(), QString());
        QCOMPARE(state->selectedItem(), nullptr);
    }

    void appearingSelectsTheNewestOfWhatTheGridShows()
    {
        ViewFixture fixture;
        // The pinned capture is the older of the two. Picking the newest of the whole library
        // would give the Editor one, which the filter hides, so the final check tells the two
        // rules apart.
        ScreenshotItem *pinned = fixture.addCapture("Files");
        fixture.storage().togglePin(pinned);
        fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->setSelectedFilterId("pinned");
        state->setShown(true);
        QCOMPARE(state->selectedItemIDText(), idText(pinned));
    }

    void appearingReloadsAndRefreshesThePermission()
    {
        ViewFixture fixture;
        auto state = viewState(fixture);
        fixture.captureAccess->setGranted(false);
        // A record the library has not fetched yet, written by another connection.
        auto container = ModelContainer::open(
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("Tessarine/Tessarine.store"));
        // The path has to name the same store the fixture's storage reads; otherwise the record
        // would go elsewhere and the count would stay 0 after appearing.
        QVERIFY(container);
        StoredRecord record;
        record.id = QUuid::createUuid();
        record.fileName = "Tessarine_2025-01-01_10-00-00_Files.png";
        record.creationDate = QDateTime::currentDateTimeUtc();
        QVERIFY((*container)->insert(record));
        // Proves that the insert went unnoticed, so the count of 1 further down can only come from
        // the reload on appearing.
        QCOMPARE(fixture.storage().count(), 0);

        state->setShown(true);

        QVERIFY(!fixture.coordinator->permissionManager()->isScreenRecordingGranted());
        QCOMPARE(fixture.storage().count(), 1);
        // Selection has to follow the reload: before it the library was empty and there was no
        // record to select.
        QCOMPARE(state->selectedItemID(), std::optional<QUuid>(record.id));
    }

    void aPendingRequestAtAppearanceOnlySelects()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->setSelectedFilterId("pinned");
        state->setSearchQuery("report");
        // Set while the window is still hidden, so the request waits until setShown(true). The
        // filter and search set above must survive, unlike with a request that arrives while the
        // window is shown.
        fixture.coordinator->setFocusedScreenshotID(older->id());

        state->setShown(true);

        QCOMPARE(state->selectedItemIDText(), idText(older));
        QCOMPARE(state->selectedFilterId(), QStringLiteral("pinned"));
        QCOMPARE(state->searchQuery(), QStringLiteral("report"));
        // An empty focusedScreenshotID means the request was taken; left in place, it would be
        // applied again at the next appearance.
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), std::nullopt);
        // Hidden by the filter and the search, it still shows in the detail pane.
        QCOMPARE(state->selectedItem(), older);
        QCOMPARE(state->screenshots()->rowCount(), 0);
    }

    void aRequestWhileShownClearsFilterAndSearchAndIsTakenOnce()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->setShown(true);
        state->setSelectedFilterId("pinned");
        state->setSearchQuery("cat");
        // Created after appearing and after the filter and search are set, so it counts only what
        // the request below causes.
        QSignalSpy requests(fixture.coordinator.get(), &AppCoordinator::focusedScreenshotIDChanged);

        fixture.coordinator->setFocusedScreenshotID(older->id());

        QCOMPARE(state->selectedFilterId(), QStringLiteral("all"));
        QCOMPARE(state->searchQuery(), QString());
        QCOMPARE(state->selectedItemIDText(), idText(older));
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), std::nullopt);
        // The request and its clearing; the clearing itself asks for nothing.
        QCOMPARE(requests.count(), 2);
        // Hiding and showing again would apply a request that was still pending. The selection
        // stays on the older capture because appearing keeps a selection that exists.
        state->setShown(false);
        state->setShown(true);
        QCOMPARE(state->selectedItemIDText(), idText(older));
    }

    void aRequestWhileHiddenWaitsForTheWindow()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        ScreenshotItem *newer = fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->setShown(true);
        // Set while shown, so that there is a query for the later appearance to leave alone. Had
        // the request come before hiding, it would have emptied this.
        state->setSearchQuery("Editor");
        state->setShown(false);

        fixture.coordinator->setFocusedScreenshotID(older->id());
        // Still the capture chosen by the first appearance: a hidden window neither moves its
        // selection nor takes the request.
        QCOMPARE(state->selectedItemIDText(), idText(newer));
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), std::optional<QUuid>(older->id()));

        state->setShown(true);
        QCOMPARE(state->selectedItemIDText(), idText(older));
        QCOMPARE(state->searchQuery(), QStringLiteral("Editor"));
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), std::nullopt);
    }

    void aRequestForNoRecordSelectsNothingVisible()
    {
        ViewFixture fixture;
        fixture.addCapture("Files");
        auto state = viewState(fixture);
        state->setShown(true);
        const QUuid unknown = QUuid::createUuid();
        fixture.coordinator->setFocusedScreenshotID(unknown);
        // The ID is kept without checking that a record exists, while selectedItem() looks the
        // record up and finds none. Code that needs a record must therefore test selectedItem(),
        // not the ID.
        QCOMPARE(state->selectedItemID(), std::optional<QUuid>(unknown));
        QCOMPARE(state->selectedItem(), nullptr);
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), std::nullopt);
    }

    void filterAndSearchLeaveTheSelectionAlone()
    {
        ViewFixture fixture;
        ScreenshotItem *files = fixture.addCapture("Files");
        fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->selectItem(files);
        // This filter and the query after it both exclude the Files capture, so the selected item
        // is found independently of what the grid lists.
        state->setSelectedFilterId("app:Editor");
        state->setSearchQuery("nothing like it");
        QCOMPARE(state->selectedItem(), files);
        state->setSelectedFilterId("all");
        state->setSearchQuery(QString());
        QCOMPARE(state->selectedItem(), files);
    }

    void aSelectionWhoseRecordWentOtherwiseHidesThePaneAndStays()
    {
        ViewFixture fixture;
        ScreenshotItem *files = fixture.addCapture("Files");
        auto state = viewState(fixture);
        state->selectItem(files);
        // Copied before the move, so the last check does not have to read through the item once
        // its record has gone.
        const QUuid id = files->id();
        QSignalSpy selected(state.get(), &LibraryViewState::selectedItemChanged);

        // Goes straight to the storage instead of through trashCardItem(), which would clear the
        // selection first. Here the ID stays and only the item behind it disappears, yet
        // selectedItemChanged must still be emitted for the pane to hide.
        fixture.storage().moveToTrash(files);

        QCOMPARE(selected.count(), 1);
        QCOMPARE(state->selectedItem(), nullptr);
        QCOMPARE(state->selectedItemID(), std::optional<QUuid>(id));
    }

    void titleAndSubtitleFollowFilterSearchAndRecords()
    {
        ViewFixture fixture;
        ScreenshotItem *files = fixture.addCapture("Files");
        fixture.addCapture("Files");
        fixture.addCapture("Editor");
        auto state = viewState(fixture);
        QSignalSpy subtitle(state.get(), &LibraryViewState::navigationSubtitleTextChanged);

        state->setSelectedFilterId("pinned");
        QCOMPARE(state->libraryTitle(), QStringLiteral("Pinned"));
        QCOMPARE(state->navigationSubtitleText(), QStringLiteral("0 screenshots"));
        // Pinning changes no filter, so the move from "0 screenshots" to the singular "1
        // screenshot" shows that the subtitle also follows changes to the records.
        fixture.storage().togglePin(files);
        QCOMPARE(state->navigationSubtitleText(), QStringLiteral("1 screenshot"));

        state->setSelectedFilterId("all");
        // Lower case on purpose: it matches both "Files" captures and not the "Editor" one, which
        // gives the count of 2. The subtitle repeats the query as typed.
        state->setSearchQuery("files");
        QCOMPARE(state->libraryTitle(), QStringLiteral("All Screenshots"));
        QCOMPARE(state->navigationSubtitleText(), QStringLiteral("2 screenshots for “files”"));
        // A lower bound, because the number of emissions per change is not part of what is
        // promised; the exact texts are checked above.
        QVERIFY(subtitle.count() >= 3);
    }

    void trashClearsTheSelectionFirstOnlyForTheSelectedCard()
    {
        ViewFixture fixture;
        ScreenshotItem *selected = fixture.addCapture("Files");
        ScreenshotItem *other = fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->selectItem(selected);

        state->trashCardItem(other);
        QCOMPARE(state->selectedItem(), selected);
        QCOMPARE(fixture.storage().count(), 1);

        // The starting value tells "the signal never came" from "the selection was already empty":
        // only the latter leaves an empty string.
        QString selectionWhenTheRecordWent = QStringLiteral("unset");
        // Connected after the other card was trashed, so that removal cannot fill the string. The
        // lambda runs inside the storage's signal and so sees the selection as it was when the
        // record went, not after trashCardItem() returned.
        connect(&fixture.storage(), &StorageManager::screenshotsChanged, state.get(),
                [&] { selectionWhenTheRecordWent = state->selectedItemIDText(); });
        state->trashCardItem(selected);
        QCOMPARE(selectionWhenTheRecordWent, QString());
        QCOMPARE(fixture.storage().count(), 0);
        QCOMPARE(state->selectedItemID(), std::nullopt);
    }

    void copiesPutTheImageAndTheFilesBytes_data()
    {
        // One flag picks which of the two copy actions a row runs; the missing-image test uses the
        // same rows.
        QTest::addColumn<bool>("fromDetailPane");
        QTest::addRow("card") << false;
        QTest::addRow("detail pane") << true;
    }

    void copiesPutTheImageAndTheFilesBytes()
    {
        QFETCH(bool, fromDetailPane);
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files", Qt::red, QSize(64, 48));
        auto state = viewState(fixture);

        if (fromDetailPane)
            state->copyDetailImage(item);
        else
            state->copyCardImage(item);

        QFile file(item->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Byte for byte equality means the PNG on the pasteboard is the file's own content and not
        // the image encoded anew.
        QCOMPARE(fixture.pasteboard->pngData, file.readAll());
        QCOMPARE(fixture.pasteboard->image.size(), QSize(64, 48));
        QCOMPARE(fixture.pasteboard->image.pixelColor(3, 3), QColor(Qt::red));
        // Only the detail pane says "Copied".
        QCOMPARE(state->copiedImageFeedback(), fromDetailPane);
    }

    void aMissingImageCopiesNothingAndSaysNothing_data()
    {
        // QTest adds rows to the table of the test being prepared, so calling the other data slot
        // gives this test the same two rows.
        copiesPutTheImageAndTheFilesBytes_data();
    }

    void aMissingImageCopiesNothingAndSaysNothing()
    {
        QFETCH(bool, fromDetailPane);
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        // Removes only the file. The record and its path remain, so the copy action gets a valid
        // item and fails when it needs the image.
        QVERIFY(QFile::remove(item->filePath()));
        auto state = viewState(fixture);

        if (fromDetailPane)
            state->copyDetailImage(item);
        else
            state->copyCardImage(item);

        QCOMPARE(fixture.pasteboard->writeCount, 0);
        QVERIFY(!state->copiedImageFeedback());
    }

    void eachCopyPressStartsItsOwnReset()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        auto state = viewState(fixture);
        // Long enough to tell the two resets apart: the first is due at about 600 ms, the second,
        // pressed at about 300 ms, at about 900 ms.
        constexpr int duration = 600;
        state->setCopyFeedbackDurationForTesting(std::chrono::milliseconds(duration));
        QSignalSpy changes(state.get(), &LibraryViewState::copiedImageFeedbackChanged);

        QElapsedTimer sinceFirst;
        // Started before the first press, so the measured time can only overstate the delay until
        // the reset.
        sinceFirst.start();
        state->copyDetailImage(item);
        QVERIFY(state->copiedImageFeedback());
        QTest::qWait(duration / 2);
        state->copyDetailImage(item);
        QVERIFY(state->copiedImageFeedback());

        // The first press's reset clears it, before the second press's would.
        QTRY_VERIFY_WITH_TIMEOUT(!state->copiedImageFeedback(), 5000);
        // The limit is 600 + 300 = 900 ms. If a second press restarted the countdown, the feedback
        // would last until about 900 ms and fail this.
        QVERIFY2(sinceFirst.elapsed() < duration + duration / 2,
                 qPrintable(QString::number(sinceFirst.elapsed())));
        // On at the first press and off at the first reset. The second press finds the feedback
        // already on and emits nothing.
        QCOMPARE(changes.count(), 2);
    }

    void copyTextPutsTheRecognisedTextWithItsFeedback()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        item->setOcrText("Invoice 4471\nTotal 1,250.00");
        auto state = viewState(fixture);
        // Short, so the wait for the reset at the end finishes quickly. The checks in between are
        // not at risk, as no event loop runs there and a timer cannot fire.
        state->setCopyFeedbackDurationForTesting(std::chrono::milliseconds(50));

        state->copyRecognizedText(item);
        QCOMPARE(fixture.pasteboard->text, QStringLiteral("Invoice 4471\nTotal 1,250.00"));
        QVERIFY(state->copiedOCRFeedback());
        QVERIFY(!state->copiedImageFeedback());
        QTRY_VERIFY(!state->copiedOCRFeedback());
    }

    void theTagFieldAddsTrimmedTagsAndAlwaysEmpties_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<QStringList>("tags");
        QTest::addRow("a tag") << "Receipts" << true << QStringList{"Files", "Receipts"};
        // Blanks and the line break at the ends are removed, while the letters keep their case.
        QTest::addRow("trimmed") << "  Travel \n" << true << QStringList{"Files", "Travel"};
        QTest::addRow("blanks add nothing") << "   " << false << QStringList{"Files"};
        // Submitting is allowed because the text is not blank; the duplicate is dropped only when
        // the tag is added, and the existing spelling "Files" stays.
        QTest::addRow("a duplicate in other letters adds nothing")
            << "FILES" << true << QStringList{"Files"};
    }

    void theTagFieldAddsTrimmedTagsAndAlwaysEmpties()
    {
        QFETCH(QString, typed);
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        // Sets the starting tags outright, so the expected lists do not depend on what the fixture
        // gives a new capture.
        item->setTags({"Files"});
        auto state = viewState(fixture);

        state->setNewTagInput(typed);
        QTEST(state->canSubmitNewTag(), "canSubmit");
        // Called for the blank row too, although canSubmitNewTag() is false there: submitting must
        // cope with it, add nothing and still empty the field.
        state->submitNewTag(item);

        QTEST(item->tags(), "tags");
        QCOMPARE(state->newTagInput(), QString());
        QVERIFY(!state->canSubmitNewTag());
    }

    void theTypedTagSurvivesAChangeOfSelection()
    {
        ViewFixture fixture;
        ScreenshotItem *first = fixture.addCapture("Files");
        ScreenshotItem *second = fixture.addCapture("Editor");
        auto state = viewState(fixture);
        state->selectItem(first);
        // The input belongs to the view state and not to an item, so text typed for one capture is
        // still there when another is selected.
        state->setNewTagInput("half-typ");
        state->selectItem(second);
        QCOMPARE(state->newTagInput(), QStringLiteral("half-typ"));
    }

    void activationRefreshesThePermissionOnlyWhileShown()
    {
        ViewFixture fixture;
        auto state = viewState(fixture);
        PermissionManager *permission = fixture.coordinator->permissionManager();
        fixture.captureAccess->setGranted(false);

        state->refreshPermissionOnActivation(Qt::ApplicationActive);
        // Still the old answer: the activation was ignored because the window is hidden, although
        // the access has been refused by now.
        QVERIFY(permission->isScreenRecordingGranted());

        // Appearing refreshes by itself, which brings in the refusal and gives the steps below a
        // known start.
        state->setShown(true);
        QVERIFY(!permission->isScreenRecordingGranted());
        fixture.captureAccess->setGranted(true);
        // Access is granted again, but becoming inactive must not refresh, so the manager goes on
        // reporting the refusal until the next activation.
        state->refreshPermissionOnActivation(Qt::ApplicationInactive);
        QVERIFY(!permission->isScreenRecordingGranted());
        state->refreshPermissionOnActivation(Qt::ApplicationActive);
        QVERIFY(permission->isScreenRecordingGranted());
    }

    void conflictMessageFollowsTheFailedShortcuts()
    {
        ViewFixture fixture;
        auto state = viewState(fixture);
        QCOMPARE(state->hotkeyConflictMessage(), QString());
        QSignalSpy changed(state.get(), &LibraryViewState::hotkeyConflictMessageChanged);

        // Must be set before registering. The key code is read from the settings, so the refusal
        // hits the full screen shortcut whatever it is set to.
        fixture.hotkeys->refusedKeyCodes = {fixture.settings().fullScreenCaptureShortcut().keyCode};
        fixture.coordinator->hotkeyManager()->registerHotkeys(fixture.settings());

        QVERIFY(changed.count() >= 1);
        QCOMPARE(state->hotkeyConflictMessage(),
                 QStringLiteral("Could not register: Capture Full Screen. These shortcuts may "
                                "already be in use by macOS or another app."));
    }

    void openFolderCreatesAndOpensTheStorageFolder()
    {
        ViewFixture fixture;
        const QString folder = fixture.folders.filePath("captures");
        // Removed first, so that finding the folder afterwards proves that opening created it.
        QDir(folder).removeRecursively();
        auto state = viewState(fixture);
        state->openStorageFolder();
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(fixture.workspace->openedFolders.size(), 1);
        // Canonical paths, because a temporary folder may be reached through a symbolic link and
        // the plain strings could then differ. They are empty for a path that does not exist, so
        // the isDir() check has to come first.
        QCOMPARE(QFileInfo(fixture.workspace->openedFolders.first()).canonicalFilePath(),
                 QFileInfo(folder).canonicalFilePath());
    }

    void gridColumnsComeFromTheWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("cardWidth");
        // The rows pin down cards of 210 to 260 with gaps of 14. One column could fill 344, but
        // the card stops at 260.
        QTest::addRow("the narrowest grid column") << 344.0 << 1 << 260.0;
        // 2 × 210 + 14 = 434 is the first width with room for two columns; at 433 there is one,
        // and its card is capped at 260.
        QTest::addRow("two at their minimum") << 434.0 << 2 << 210.0;
        QTest::addRow("just short of two") << 433.0 << 1 << 260.0;
        // Three cards need 3 × 210 + 28 = 658 and four would need 882, so 700 gives three, each
        // (700 − 28) / 3 = 224 wide.
        QTest::addRow("three sharing") << 700.0 << 3 << (700.0 - 28) / 3;
        QTest::addRow("four sharing") << 1000.0 << 4 << (1000.0 - 42) / 4;
        // There is at least one column, and its card shrinks below the 210 minimum rather than
        // overflow the width.
        QTest::addRow("narrower than one card") << 150.0 << 1 << 150.0;
    }

    void gridColumnsComeFromTheWidth()
    {
        QFETCH(qreal, width);
        ViewFixture fixture;
        auto state = viewState(fixture);
        state->setGridWidth(width);
        QTEST(state->gridColumns(), "columns");
        QTEST(state->cardWidth(), "cardWidth");
        // The row model has to take the same column count as the view state, or its rows would
        // hold a different number of cards than the widths were worked out for.
        QTEST(state->gridRows()->columns(), "columns");
    }
};

// Supplies main() with an application object, which the timed feedback tests need for their event
// loop. The .moc include below is required because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(tst_LibraryViewState)
#include "tst_LibraryViewState.moc"
