// What the menu-bar panel decides: the count, the badge, the tiles, the empty state, the
// footer buttons, and the copy mark with its reset rule.
#include "model/StorageManagerFixture.h"
#include "views/MenuBarViewState.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// The tests below expect this pair as ⇧⌘2 and {20, 768} as ⇧⌘3, so the first number picks the key
// and the second the modifiers.
const HotkeyShortcut shiftCommand2{19, 768};

// Resets that wait until the test lets them run, in any order it likes.
struct ManualScheduler
{
    // Keeping the delay next to the callback lets a test check how long the mark should last
    // without waiting for it.
    struct Pending
    {
        std::chrono::milliseconds delay;
        std::function<void()> reset;
    };

    // The returned function holds a pointer to this object, so the scheduler must stay in place
    // while a view state can still call it. The tests declare it before the state, which is
    // therefore destroyed first.
    MenuBarViewState::Scheduler scheduler()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> reset) {
            pending.push_back({delay, std::move(reset)});
        };
    }

    // Entries stay here after they have run. Index N is therefore always the Nth scheduled reset,
    // and the size is the total ever scheduled.
    std::vector<Pending> pending;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class tst_MenuBarViewState : public QObject
{
    Q_OBJECT

private slots:
    void countCountsEveryRecordWithoutASingular_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << 0 << "0 snaps";
        QTest::addRow("one") << 1 << "1 snaps";
        QTest::addRow("more than the list shows") << 31 << "31 snaps";
        // Five digits would reveal a thousands separator: the text must be 10000, not 10,000.
        QTest::addRow("a large library, plain digits") << 10000 << "10000 snaps";
    }

    void countCountsEveryRecordWithoutASingular()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(MenuBarViewState::countTextFor(count), text);
    }

    // The rows pair the flag with different model states. With the flag set, inference wins
    // whatever the state; without it, only a ready model gives a badge, and loading, downloading,
    // error and unavailable give none.
    void badgeShowsInferenceBeforeAReadyModel_data()
    {
        QTest::addColumn<bool>("runningInference");
        QTest::addColumn<MLXModelState>("state");
        QTest::addColumn<MenuBarViewState::Badge>("badge");
        QTest::addRow("unavailable, as on this build")
            << false << MLXModelState::unavailable(QStringLiteral("Apple Silicon (M1+) required"))
            << MenuBarViewState::Badge::none;
        QTest::addRow("ready") << false << MLXModelState::ready(QStringLiteral("mlx-community/a"))
                               << MenuBarViewState::Badge::model;
        // A second model name shows that the badge depends on being ready, not on which model is
        // loaded.
        QTest::addRow("ready with another model")
            << false << MLXModelState::ready(QStringLiteral("someone/custom"))
            << MenuBarViewState::Badge::model;
        QTest::addRow("inference over ready")
            << true << MLXModelState::ready(QStringLiteral("mlx-community/a"))
            << MenuBarViewState::Badge::inference;
        QTest::addRow("inference while not ready")
            << true << MLXModelState::loading() << MenuBarViewState::Badge::inference;
        QTest::addRow("loading") << false << MLXModelState::loading()
                                 << MenuBarViewState::Badge::none;
        QTest::addRow("downloading")
            << false << MLXModelState::downloading(0.5) << MenuBarViewState::Badge::none;
        QTest::addRow("error") << false << MLXModelState::error(QStringLiteral("failed"))
                               << MenuBarViewState::Badge::none;
    }

    void badgeShowsInferenceBeforeAReadyModel()
    {
        QFETCH(bool, runningInference);
        QFETCH(MLXModelState, state);
        QFETCH(MenuBarViewState::Badge, badge);
        QCOMPARE(MenuBarViewState::badgeFor(runningInference, state), badge);
    }

    void tilesCarryTheCurrentShortcuts()
    {
        // All three shortcuts differ, so passing one to the wrong tile would change the expected
        // text.
        const HotkeyShortcut window{17, 4352};
        const HotkeyShortcut fullScreen{20, 768};
        const QList<MenuBarViewState::TileFace> faces =
            MenuBarViewState::tileFaces(shiftCommand2, window, fullScreen);
        // The list comparison is ordered, so this also fixes the sequence of the tiles: area,
        // window, full screen.
        const QList<MenuBarViewState::TileFace> expected{
            {QStringLiteral("Area"), QStringLiteral("crop"), CaptureType::area,
             QStringLiteral("⇧⌘2")},
            {QStringLiteral("Window"), QStringLiteral("macwindow"), CaptureType::window,
             QStringLiteral("⌃⌘T")},
            {QStringLiteral("Full Screen"), QStringLiteral("rectangle.inset.filled"),
             CaptureType::fullScreen, QStringLiteral("⇧⌘3")},
        };
        QCOMPARE(faces, expected);
    }

    void emptyStateFollowsTheQueryAsTyped_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<HotkeyShortcut>("area");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("description");
        const QString noScreenshots = QStringLiteral("No Screenshots Yet");
        const QString noMatches = QStringLiteral("No Matching Captures");
        const QString tryOther = QStringLiteral(
            "Try searching by app name, tag, filename, or text inside the screenshot.");
        QTest::addRow("no search: the default area shortcut")
            << QString() << shiftCommand2 << noScreenshots
            << QStringLiteral("photo.on.rectangle.angled")
            << QStringLiteral(
                   "Use the quick-capture buttons above or press ⇧⌘2 to capture your screen.");
        // A shortcut other than the default proves that the hint is built from the argument: {21,
        // 6400} must appear as ⌃⌥⌘4 inside the sentence.
        QTest::addRow("no search: a recorded area shortcut")
            << QString() << HotkeyShortcut{21, 6400} << noScreenshots
            << QStringLiteral("photo.on.rectangle.angled")
            << QStringLiteral(
                   "Use the quick-capture buttons above or press ⌃⌥⌘4 to capture your screen.");
        // The query is not trimmed. A single space already switches from the hint about capturing
        // to the one about searching.
        QTest::addRow("one space is a search") << QStringLiteral(" ") << shiftCommand2 << noMatches
                                               << QStringLiteral("magnifyingglass") << tryOther;
        QTest::addRow("a word") << QStringLiteral("invoice") << shiftCommand2 << noMatches
                                << QStringLiteral("magnifyingglass") << tryOther;
    }

    void emptyStateFollowsTheQueryAsTyped()
    {
        QFETCH(QString, query);
        QFETCH(HotkeyShortcut, area);
        QFETCH(QString, title);
        QFETCH(QString, symbol);
        QFETCH(QString, description);
        // The extra parentheses keep the commas inside the braces from being read as separators
        // between macro arguments.
        QCOMPARE(MenuBarViewState::emptyState(query, area),
                 (MenuBarViewState::EmptyState{title, symbol, description}));
        // The clear button shows for the same texts that count as a search.
        MenuBarViewState state;
        // For the row with one space this expects a visible button, since the text is not empty
        // even though it looks blank.
        QCOMPARE(state.showsClearButton(query), !query.isEmpty());
    }

    void footerButtonsCarryTheirTooltips()
    {
        const QList<MenuBarViewState::FooterButtonFace> expected{
            {QStringLiteral("settings"), QStringLiteral("gearshape"), QStringLiteral("Settings…")},
            {QStringLiteral("quit"), QStringLiteral("power"), QStringLiteral("Quit Tessarine")},
        };
        QCOMPARE(MenuBarViewState::footerButtonFaces(), expected);
    }

    // Copies and resets in the order given; "copy A" marks A, "reset N" runs the reset the
    // Nth copy scheduled. The mark after each step.
    void copyMarkBelongsToTheLatestCopy_data()
    {
        // Both lists need the same length, because the test records one mark per step, including
        // steps that change nothing. An empty string means no item is marked.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("marks");
        QTest::addRow("one copy: marked, then cleared")
            << QStringList{"copy A", "reset 0"} << QStringList{"A", ""};
        // Reset 0 was scheduled for A, but B holds the mark by then, so it does nothing. Reset 1
        // was scheduled for B and clears it.
        QTest::addRow("A then B: B takes the mark, A's reset leaves it")
            << QStringList{"copy A", "copy B", "reset 0", "reset 1"}
            << QStringList{"A", "B", "B", ""};
        // Both resets carry the same item, so the first one to run clears the mark and the second
        // finds nothing left to clear.
        QTest::addRow("twice on one row: the first reset ends it")
            << QStringList{"copy A", "copy A", "reset 0", "reset 1"}
            << QStringList{"A", "A", "", ""};
        // Copies give resets 0 for A, 1 for B and 2 for A. Reset 1 leaves the mark on A; reset 0
        // names the marked item and clears it, while reset 2 never runs.
        QTest::addRow("A, B, back to A: only the last copy's reset clears it")
            << QStringList{"copy A", "copy B", "copy A", "reset 1", "reset 0"}
            << QStringList{"A", "B", "A", "A", ""};
    }

    void copyMarkBelongsToTheLatestCopy()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, marks);
        ManualScheduler manual;
        MenuBarViewState state;
        // This has to come before the first copy, or that copy's reset would go to the default
        // timer and never appear in the pending list.
        state.setSchedulerForTesting(manual.scheduler());
        QStringList seen;
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            // Any first word other than copy is taken as a reset, and its number indexes the
            // pending list. The checked access throws if a row names a reset that has not been
            // scheduled yet.
            if (words.first() == QLatin1String("copy"))
                state.markCopied(words.last());
            else
                manual.pending.at(size_t(words.last().toInt())).reset();
            seen << state.copiedItemID();
        }
        QCOMPARE(seen, marks);
        for (const ManualScheduler::Pending &pending : manual.pending)
            QCOMPARE(pending.delay, std::chrono::milliseconds(1500));
    }

    void onlyACopyThatReachedTheClipboardIsMarked()
    {
        StorageManagerFixture fixture;
        StorageManager &storage = fixture.start();
        auto saved =
            storage.saveScreenshot(StorageManagerFixture::capture(QStringLiteral("Editor")));
        // A failed check leaves the test function at once, so the dereference below only happens
        // when the save succeeded.
        QVERIFY(saved);
        ScreenshotItem *item = *saved;
        ManualScheduler manual;
        MenuBarViewState state;
        state.setSchedulerForTesting(manual.scheduler());
        QSignalSpy marked(&state, &MenuBarViewState::copiedItemIDChanged);

        QVERIFY(state.copyItemImage(&storage, item));
        // The mark holds the item's ID text, not its name or path.
        QCOMPARE(state.copiedItemID(), item->idText());
        QVERIFY(!fixture.pasteboard.image.isNull());
        QCOMPARE(manual.pending.size(), size_t(1));

        // The file is gone: nothing reaches the clipboard, and no check mark claims it did.
        const int writesBefore = fixture.pasteboard.writeCount;
        // Running the first copy's reset empties the mark. Otherwise the later check for an empty
        // mark would still see the successful copy.
        manual.pending.at(0).reset();
        // Deleting the file directly, without going through the storage manager, leaves the item
        // pointer usable while its image can no longer be read.
        QVERIFY(QFile::remove(item->filePath()));
        // The reset just run has already emitted a change, so the spy is emptied to count only
        // what the failed copy causes.
        marked.clear();
        QVERIFY(!state.copyItemImage(&storage, item));
        QCOMPARE(state.copiedItemID(), QString());
        QCOMPARE(marked.count(), 0);
        QCOMPARE(fixture.pasteboard.writeCount, writesBefore);
        // The reset that ran is still in the list, so a size of one means the failed copy
        // scheduled nothing.
        QCOMPARE(manual.pending.size(), size_t(1));
    }

    void theMarkEndsByItselfAfterItsTime()
    {
        // No scheduler is replaced here, so this covers the real timer. The waiting macro below
        // runs the event loop that the timer needs.
        MenuBarViewState state;
        QSignalSpy marked(&state, &MenuBarViewState::copiedItemIDChanged);
        QElapsedTimer sinceCopy;
        // Starting the clock before the copy means the measured time cannot come out shorter than
        // the mark really lasted.
        sinceCopy.start();
        state.markCopied(QStringLiteral("A"));
        QTRY_COMPARE_WITH_TIMEOUT(state.copiedItemID(), QString(), 3000);
        // The lower bound allows 50 ms below the 1500 ms delay for a timer that fires slightly
        // early; the measured time is printed on failure.
        QVERIFY2(sinceCopy.elapsed() >= 1450, qPrintable(QString::number(sinceCopy.elapsed())));
        // One change sets the mark and one clears it.
        QCOMPARE(marked.count(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_MenuBarViewState)
#include "tst_MenuBarViewState.moc"
