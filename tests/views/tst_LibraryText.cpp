// What the library window says, decided without a window: titles, counts, retention and
// auto-delete lines, notices, empty states, menu items, card lines and detail rows.
#include "model/ScreenshotItem.h"
#include "views/LibraryText.h"

#include <QTest>
#include <QTimeZone>

using DetailRows = QList<LibraryText::DetailRow>;
// QTest keeps table cells as QVariants, so a type used in addColumn() and QFETCH() must be known
// to the meta-type system.
Q_DECLARE_METATYPE(LibraryFilter)
Q_DECLARE_METATYPE(RetentionPeriod)
Q_DECLARE_METATYPE(QSet<HotkeyAction>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Key code 19 with Shift and Command, which the texts below show as ⇧⌘2. The capture menu and the
// empty state share it, so both must print a shortcut in the same way.
const HotkeyShortcut areaShortcut{19, HotkeyShortcut::shiftMask | HotkeyShortcut::commandMask};

} // namespace

// The functions under test are static and take all they need as arguments, so there is nothing to
// set up between tests. Each slot ending in _data fills the table for the slot of the same name,
// which then runs once per row.
class tst_LibraryText : public QObject
{
    Q_OBJECT

private slots:
    void titleFollowsTheFilter_data()
    {
        QTest::addColumn<LibraryFilter>("filter");
        QTest::addColumn<QString>("title");
        QTest::addRow("all") << LibraryFilter::all() << "All Screenshots";
        QTest::addRow("pinned") << LibraryFilter::pinned() << "Pinned";
        QTest::addRow("an application, as stored") << LibraryFilter::app("Safari") << "Safari";
        // An empty name stays an empty title; it must not turn into the title of the unfiltered
        // library.
        QTest::addRow("an application without a name") << LibraryFilter::app("") << "";
        // The tag is stored without the mark, and the title adds it.
        QTest::addRow("a tag, with its mark") << LibraryFilter::tag("work") << "#work";
    }

    void titleFollowsTheFilter()
    {
        QFETCH(LibraryFilter, filter);
        QFETCH(QString, title);
        QCOMPARE(LibraryText::libraryTitle(filter), title);
    }

    void subtitleCountsAndQuotesTheSearch_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("subtitle");
        // The singular is used for exactly one; zero takes the plural, as the next row shows.
        QTest::addRow("one") << 1 << ""
                             << "1 screenshot";
        QTest::addRow("none") << 0 << ""
                              << "0 screenshots";
        // The number is written plainly, so the result does not change with the user's locale.
        QTest::addRow("no grouping separators") << 12345 << ""
                                                << "12345 screenshots";
        QTest::addRow("a search") << 2 << "cat"
                                  << "2 screenshots for “cat”";
        // The query is neither trimmed nor tested for blanks: an empty string is what leaves out
        // the quoted part, so two spaces are quoted as two spaces.
        QTest::addRow("blanks are a search") << 3 << "  "
                                             << "3 screenshots for “  ”";
        // Capitals and outer blanks come back unchanged, so the subtitle repeats what stands in
        // the search field.
        QTest::addRow("the text as typed") << 1 << " Cat "
                                           << "1 screenshot for “ Cat ”";
    }

    void subtitleCountsAndQuotesTheSearch()
    {
        QFETCH(int, count);
        QFETCH(QString, query);
        QFETCH(QString, subtitle);
        QCOMPARE(LibraryText::navigationSubtitle(count, query), subtitle);
    }

    void retentionLineNamesTheDaysOnlyWhileAutoDeleteIsOn_data()
    {
        QTest::addColumn<bool>("autoDelete");
        QTest::addColumn<RetentionPeriod>("period");
        QTest::addColumn<QString>("line");
        QTest::addRow("14 days") << true << RetentionPeriod::fourteenDays
                                 << "Auto-trash unpinned after 14 days";
        QTest::addRow("7 days") << true << RetentionPeriod::sevenDays
                                << "Auto-trash unpinned after 7 days";
        QTest::addRow("90 days") << true << RetentionPeriod::ninetyDays
                                 << "Auto-trash unpinned after 90 days";
        // The period is still passed but must not appear in the line while the switch is off.
        QTest::addRow("off, whatever the period")
            << false << RetentionPeriod::fourteenDays << "Auto-delete is off";
    }

    void retentionLineNamesTheDaysOnlyWhileAutoDeleteIsOn()
    {
        QFETCH(bool, autoDelete);
        QFETCH(RetentionPeriod, period);
        QFETCH(QString, line);
        QCOMPARE(LibraryText::retentionLine(autoDelete, period), line);
    }

    void autoDeleteDetailProtectsPinnedCaptures_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("autoDelete");
        QTest::addColumn<RetentionPeriod>("period");
        QTest::addColumn<QString>("value");
        QTest::addRow("pinned, auto-delete on")
            << true << true << RetentionPeriod::sevenDays << "Protected (Pinned)";
        // Same result as the row above with the switch turned round: the pin is decided first, and
        // neither the switch nor the period matters after that.
        QTest::addRow("pinned, auto-delete off")
            << true << false << RetentionPeriod::sevenDays << "Protected (Pinned)";
        QTest::addRow("unpinned, seven days")
            << false << true << RetentionPeriod::sevenDays << "Eligible after 7 days";
        // A second period, so that a fixed number of days in the text would not pass.
        QTest::addRow("unpinned, thirty days")
            << false << true << RetentionPeriod::thirtyDays << "Eligible after 30 days";
        QTest::addRow("unpinned, auto-delete off")
            << false << false << RetentionPeriod::sevenDays << "Disabled";
    }

    void autoDeleteDetailProtectsPinnedCaptures()
    {
        QFETCH(bool, pinned);
        QFETCH(bool, autoDelete);
        QFETCH(RetentionPeriod, period);
        QFETCH(QString, value);
        QCOMPARE(LibraryText::autoDeleteDetail(pinned, autoDelete, period), value);
    }

    void conflictNoticeListsFailedShortcutsByRawValue_data()
    {
        QTest::addColumn<QSet<HotkeyAction>>("failed");
        QTest::addColumn<QString>("titles");
        QTest::addRow("none") << QSet<HotkeyAction>{} << "";
        QTest::addRow("full screen")
            << QSet<HotkeyAction>{HotkeyAction::fullScreenCapture} << "Capture Full Screen";
        // A QSet has no order of its own, so the titles must be put in a fixed order before they
        // are joined. The set is written window first to make clear that the order of insertion
        // does not count.
        QTest::addRow("window and area, area first")
            << QSet<HotkeyAction>{HotkeyAction::windowCapture, HotkeyAction::areaCapture}
            << "Capture Area, Capture Window";
        // With all three failed the order is area, full screen, window, which places full screen
        // between the two of the previous row.
        QTest::addRow("all three")
            << QSet<HotkeyAction>{HotkeyAction::windowCapture, HotkeyAction::fullScreenCapture,
                                  HotkeyAction::areaCapture}
            << "Capture Area, Capture Full Screen, Capture Window";
    }

    void conflictNoticeListsFailedShortcutsByRawValue()
    {
        QFETCH(QSet<HotkeyAction>, failed);
        QFETCH(QString, titles);
        QCOMPARE(LibraryText::failedShortcutTitles(failed), titles);
        // The sentence is built around the titles checked just above, so both functions must list
        // them alike. With no failures the message is empty rather than a sentence with a gap,
        // which lets a caller treat empty as nothing to show.
        QCOMPARE(LibraryText::hotkeyConflictMessage(failed),
                 failed.isEmpty() ? QString()
                                  : "Could not register: " + titles +
                                        ". These shortcuts may already be in use by macOS or "
                                        "another app.");
    }

    void captureMenuItemsCarryTheirShortcuts_data()
    {
        QTest::addColumn<CaptureType>("kind");
        QTest::addColumn<HotkeyShortcut>("shortcut");
        QTest::addColumn<QString>("title");
        QTest::addRow("area") << CaptureType::area << areaShortcut << "Capture Area (⇧⌘2)";
        // Control comes before Option in the printed shortcut. The masks are joined by a bitwise
        // or, so their order here has no effect on the text.
        QTest::addRow("window") << CaptureType::window
                                << HotkeyShortcut{22, HotkeyShortcut::controlMask |
                                                          HotkeyShortcut::optionMask}
                                << "Capture Window (⌃⌥6)";
        // With no modifiers the brackets hold the key alone, without a leading sign or blank.
        QTest::addRow("full screen")
            << CaptureType::fullScreen << HotkeyShortcut{20, 0} << "Capture Full Screen (3)";
    }

    void captureMenuItemsCarryTheirShortcuts()
    {
        QFETCH(CaptureType, kind);
        QFETCH(HotkeyShortcut, shortcut);
        QFETCH(QString, title);
        QCOMPARE(LibraryText::captureMenuTitle(kind, shortcut), title);
    }

    void emptyStateDependsOnlyOnAnEmptySearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("clearsSearch");
        // The description repeats the area shortcut that is passed in, so a changed setting
        // changes this sentence too. The action offers a capture, hence clearsSearch is false.
        QTest::addRow("no search") << ""
                                   << "No Screenshots Here"
                                   << "photo.on.rectangle.angled"
                                   << "Capture your screen with ⇧⌘2 or click Capture."
                                   << "Capture Area" << false;
        // Any search that finds nothing gets the other state: its action clears the search instead
        // of capturing, and the shortcut is not mentioned.
        QTest::addRow("a search without a match")
            << "zebra"
            << "No Results Found"
            << "magnifyingglass"
            << "No screenshots matched “zebra” in filename, app name, tags, or Vision OCR text."
            << "Clear Search" << true;
        // Three blanks count as a search here just as they do in the subtitle, so the title line
        // and the empty state agree about the same query.
        QTest::addRow("blanks are a search")
            << "   "
            << "No Results Found"
            << "magnifyingglass"
            << "No screenshots matched “   ” in filename, app name, tags, or Vision OCR text."
            << "Clear Search" << true;
    }

    void emptyStateDependsOnlyOnAnEmptySearch()
    {
        QFETCH(QString, query);
        const LibraryText::EmptyState state = LibraryText::emptyState(query, areaShortcut);
        QTEST(state.title, "title");
        QTEST(state.symbol, "symbol");
        QTEST(state.description, "description");
        QTEST(state.actionTitle, "action");
        QTEST(state.clearsSearch, "clearsSearch");
        // The second function gives the same state as a map of named values. Comparing its
        // description with the struct's keeps the two forms from drifting apart.
        QCOMPARE(LibraryText::emptyStateFor(query, areaShortcut).value("description").toString(),
                 state.description);
    }

    void cardLinesShowTheExcerptOrTheSizesAndThreeTags_data()
    {
        QTest::addColumn<std::optional<QString>>("excerpt");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("shownTags");
        QTest::addRow("no excerpt, no tags") << std::optional<QString>() << QStringList{}
                                             << "1920 × 1080 px • 1.5 MB" << QStringList{};
        // An excerpt takes the whole line: neither the dimensions nor the file size is added to
        // it. Fewer than three tags are passed through unchanged.
        QTest::addRow("an excerpt, two tags")
            << std::optional<QString>("…the invoice for March…") << QStringList{"a", "b"}
            << "…the invoice for March…" << QStringList{"a", "b"};
        // The tags are cut after the third in the order of the record, without sorting: "four" and
        // "five" are dropped.
        QTest::addRow("five tags: the first three")
            << std::optional<QString>() << QStringList{"one", "two", "three", "four", "five"}
            << "1920 × 1080 px • 1.5 MB" << QStringList{"one", "two", "three"};
    }

    void cardLinesShowTheExcerptOrTheSizesAndThreeTags()
    {
        QFETCH(std::optional<QString>, excerpt);
        QFETCH(QStringList, tags);
        // Dimensions and size are passed as ready texts, so this function merely chooses between
        // the excerpt and the two joined by a bullet.
        QTEST(LibraryText::cardDetailLine(excerpt, "1920 × 1080 px", "1.5 MB"), "line");
        QTEST(LibraryText::cardTags(tags), "shownTags");
    }

    void timesAreLocalHourAndMinute_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("captured");
        // The date and the time both follow the locale that is passed in, not the machine's:
        // twelve hours with PM here, and twenty-four hours in the next row.
        QTest::addRow("American English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "3:07 PM"
            << "Mar 5, 2025, 3:07 PM";
        QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << "15:07"
                                << "5. März 2025, 15:07";
        // The seconds must be dropped in this locale too: 15:07:42 is shown as 15:07, although its
        // own short format would add them.
        QTest::addRow("C, whose short time has seconds") << QLocale::c() << "15:07"
                                                         << "5 Mar 2025, 15:07";
    }

    void timesAreLocalHourAndMinute()
    {
        QFETCH(QLocale, locale);
        // Records hold UTC; the user sees the time of their own zone.
        const QDateTime stored = QDateTime(QDate(2025, 3, 5), QTime(15, 7, 42)).toUTC();
        // The moment was built from local time and turned into UTC, so the expected text holds in
        // whatever zone the test runs. In a zone one hour ahead the record holds 14:07:42, and the
        // function has to bring back 15:07.
        QTEST(LibraryText::cardTime(stored, locale), "time");
        QTEST(LibraryText::capturedDateTime(stored, locale), "captured");
    }

    void detailRowsInOrder_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("captureType");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QString>("dimensions");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("autoDelete");
        QTest::addRow("an area capture") << 1920 << "area" << false << "1920 × 1080 px"
                                         << "Area"
                                         << "Eligible after 14 days";
        QTest::addRow("a pinned window") << 800 << "window" << true << "800 × 1080 px"
                                         << "Window"
                                         << "Protected (Pinned)";
        // One missing side is enough for an unknown size: the height is still 1080, yet "0 × 1080
        // px" must not appear.
        QTest::addRow("a full screen of no known size")
            << 0 << "fullScreen" << false << "Unknown size"
            << "Full Screen"
            << "Eligible after 14 days";
    }

    void detailRowsInOrder()
    {
        QFETCH(int, width);
        QFETCH(QString, captureType);
        QFETCH(bool, pinned);
        ScreenshotItem item;
        item.setFileName("Tessarine_2025-03-05_15-07-42_Files.png");
        item.setSourceAppName("Files");
        item.setCreationDate(QDateTime(QDate(2025, 3, 5), QTime(15, 7, 42)).toUTC());
        item.setPixelWidth(width);
        item.setPixelHeight(1080);
        item.setFileSize(1500000);
        // The mode is stored as a raw string and shown as a title: "fullScreen" becomes "Full
        // Screen".
        item.setCaptureTypeRaw(captureType);
        item.setIsPinned(pinned);
        const QLocale english(QLocale::English, QLocale::UnitedStates);

        // Locale, switch and period are fixed for all rows, so the table need vary just the width,
        // the capture type and the pin.
        const DetailRows rows =
            LibraryText::detailRows(item, true, RetentionPeriod::fourteenDays, english);

        QFETCH(QString, dimensions);
        QFETCH(QString, mode);
        QFETCH(QString, autoDelete);
        // The order is part of the result, because the rows are shown as a list. Four of the seven
        // values are the same in each run; the other three come from the table.
        const DetailRows expected{
            {"File", "Tessarine_2025-03-05_15-07-42_Files.png"},
            {"Source App", "Files"},
            {"Captured", "Mar 5, 2025, 3:07 PM"},
            {"Dimensions", dimensions},
            {"Size", "1.5 MB"},
            {"Mode", mode},
            {"Auto-Delete", autoDelete},
        };
        // A failed QCOMPARE leaves the function, so the loop below cannot index past the end of
        // the shorter list.
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Title and value are compared one by one, so a failure names the text that differs.
            QCOMPARE(rows[i].title, expected[i].title);
            QCOMPARE(rows[i].value, expected[i].value);
        }
    }
};

// The texts need no window system, so a QCoreApplication is enough here as well.
QTEST_GUILESS_MAIN(tst_LibraryText)
#include "tst_LibraryText.moc"
