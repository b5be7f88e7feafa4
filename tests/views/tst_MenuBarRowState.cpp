// What one row of the menu-bar panel decides: the detail line, the tags, the time, the
// hover buttons and the pin item of its menu; and that it follows its capture live.
#include "model/ScreenshotItem.h"
#include "views/MenuBarRowState.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Long enough to be cut at both ends: "backlog" has more text on either side than an excerpt of 90
// characters can hold.
const QString longText = QStringLiteral(
    "Quarterly report for the northern region. Revenue grew by eleven percent while the "
    "costs of shipping stayed flat; the invoice backlog was cleared in March and the team "
    "expects the same pace for the rest of the year.");

} // namespace

// Most cases come in pairs: the slot ending in _data fills a table, and the slot of the same name
// runs once per row and reads that row with QFETCH. They call MenuBarRowState's static functions
// directly, with no row object. The last two slots use an instance and count its signals, so they
// cover what a view bound to it is told and not only the values it would read.
class tst_MenuBarRowState : public QObject
{
    Q_OBJECT

private slots:
    // The values of each row must follow the order of the columns here: query, text, summary,
    // recognition done, then the three expected fields. Plain literals land in the QString
    // columns, since QTestData stores a const char * as a QString.
    void detailLineTakesTheFirstThatApplies_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("ocrText");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("ocrCompleted");
        QTest::addColumn<MenuBarRowState::Detail>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("indexing");
        using Detail = MenuBarRowState::Detail;
        QTest::addRow("no search, summary: the summary")
            << ""
            << "hello world"
            << "A terminal session" << true << Detail::summary << "A terminal session" << false;
        QTest::addRow("no search, no summary: the size line")
            << ""
            << "hello world"
            << "" << true << Detail::size << "" << false;
        // Indexing is reported only beside the size line, and only while recognition is not
        // completed; this is the row that expects true.
        QTest::addRow("not recognised yet: the size line with indexing")
            << ""
            << ""
            << "" << false << Detail::size << "" << true;
        // A hit in the recognised text outranks the summary, which would win without a search.
        QTest::addRow("a hit in the text: its excerpt")
            << "world"
            << "hello world"
            << "A summary" << true << Detail::excerpt << "hello world" << false;
        // The same unfinished recognition as two rows up, but an excerpt takes the line, so
        // indexing stays false.
        QTest::addRow("a hit without a summary, still indexing: the excerpt")
            << "world"
            << "hello world"
            << "" << false << Detail::excerpt << "hello world" << false;
        // "terminal" occurs in the summary but not in "hello world". Only the recognised text can
        // give an excerpt, so the line falls back to the summary.
        QTest::addRow("a search the text doesn't hold: the summary")
            << "terminal"
            << "hello world"
            << "A terminal session" << true << Detail::summary << "A terminal session" << false;
        // Three spaces count as no hit, and with no summary either, the size line is what remains.
        QTest::addRow("spaces alone give no excerpt") << "   "
                                                      << "hello world"
                                                      << "" << true << Detail::size << "" << false;
        // The window holds 24 characters before the hit, the 7 of "backlog" and 59 after it, 90
        // together. The two ellipses come on top of that, and the cut may fall inside a word, as
        // in "tayed" and "fo".
        QTest::addRow("long text: at most 90 characters around the hit")
            << "backlog" << longText << "" << true << Detail::excerpt
            << "…tayed flat; the invoice backlog was cleared in March and the team expects the "
               "same "
               "pace fo…"
            << false;
        // A run of breaks becomes a single space: "48\r\n\ndrwx" turns into "48 drwx". The text is
        // shorter than the limit, so no ellipsis is added.
        QTest::addRow("line breaks read as spaces on the one line")
            << "total"
            << "ls -la\ntotal 48\r\n\ndrwx"
            << "" << true << Detail::excerpt << "ls -la total 48 drwx" << false;
    }

    void detailLineTakesTheFirstThatApplies()
    {
        // QFETCH looks a column up by the variable's name and type, so both must agree with the
        // addColumn call in the _data slot.
        QFETCH(QString, query);
        QFETCH(QString, ocrText);
        QFETCH(QString, summary);
        QFETCH(bool, ocrCompleted);
        QFETCH(MenuBarRowState::Detail, kind);
        QFETCH(QString, text);
        QFETCH(bool, indexing);
        ScreenshotItem item;
        item.setOcrText(ocrText);
        item.setAiSummary(summary);
        item.setOcrCompleted(ocrCompleted);
        const MenuBarRowState::DetailLine line = MenuBarRowState::detailLine(item, query);
        // The fields are compared one by one, so a failure tells which of kind, text or indexing
        // is off.
        QCOMPARE(line.kind, kind);
        QCOMPARE(line.text, text);
        QCOMPARE(line.showsIndexing, indexing);
    }

    void aMatchOutsideTheTextGivesNoExcerpt_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addRow("the file name") << "Tessarine_2026";
        QTest::addRow("the application") << "Terminal";
        QTest::addRow("a tag") << "receipts";
    }

    // A search can list a capture for its file name, application or tag while its recognised text,
    // "ls -la", holds none of it. Such a row keeps the line it would have without a search.
    void aMatchOutsideTheTextGivesNoExcerpt()
    {
        QFETCH(QString, query);
        ScreenshotItem item;
        item.setFileName(QStringLiteral("Tessarine_2026-01-05_10-00-00_Terminal.png"));
        item.setSourceAppName(QStringLiteral("Terminal"));
        item.setTags({QStringLiteral("Receipts")});
        item.setOcrText(QStringLiteral("ls -la"));
        item.setOcrCompleted(true);
        // The precondition of the case: the query does match the capture. "receipts" finds the tag
        // "Receipts", so matching ignores case.
        QVERIFY(item.matches(query));
        QCOMPARE(MenuBarRowState::detailLine(item, query).kind, MenuBarRowState::Detail::size);
        // The same match with a summary now shows the summary, again not an excerpt.
        item.setAiSummary(QStringLiteral("A listing"));
        QCOMPARE(MenuBarRowState::detailLine(item, query),
                 (MenuBarRowState::DetailLine{MenuBarRowState::Detail::summary,
                                              QStringLiteral("A listing"), false}));
    }

    void atMostThreeTagsInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("none") << QStringList() << QStringList();
        QTest::addRow("two") << QStringList{"Work", "Code"} << QStringList{"Work", "Code"};
        // Not in alphabetical order, so sorting the tags would fail here.
        QTest::addRow("three") << QStringList{"c", "a", "b"} << QStringList{"c", "a", "b"};
        // Two of the five are dropped, and no entry such as "+2" stands in for them.
        QTest::addRow("five: the first three, the rest not counted")
            << QStringList{"Work", "Receipts", "Travel", "Code", "Design"}
            << QStringList{"Work", "Receipts", "Travel"};
    }

    void atMostThreeTagsInTheirOrder()
    {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, shown);
        QCOMPARE(MenuBarRowState::visibleTags(tags), shown);
    }

    void timeIsTheTimeOfDayOnly_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        // The C locale's short time format includes seconds. The time under test has 37 of them,
        // so they would show if they were not removed.
        QTest::addRow("C, without its seconds") << QLocale::c() << "14:05";
        QTest::addRow("English (US)")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "2:05 PM";
        QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << "14:05";
    }

    void timeIsTheTimeOfDayOnly()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // Stored in UTC, shown in the local time zone.
        const QDateTime local(QDate(2026, 3, 14), QTime(14, 5, 37));
        // Going through UTC and back makes the expected text the same in whatever time zone the
        // test runs.
        QCOMPARE(MenuBarRowState::timeText(local.toUTC(), locale), text);
    }

    void hoverButtonsSwapWithTheCopyMarkAndThePin_data()
    {
        QTest::addColumn<bool>("copied");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QStringList>("copyFace");
        QTest::addColumn<QStringList>("pinFace");
        // Each list holds, in this order, the button's action, its symbol, its colour role and its
        // tooltip.
        const QStringList copy{"copy", "doc.on.doc", "primary", "Copy to Clipboard"};
        // After a copy only the symbol and the colour change; the tooltip stays. A pin changes its
        // tooltip as well.
        const QStringList copiedFace{"copy", "checkmark", "green", "Copy to Clipboard"};
        const QStringList pin{"pin", "pin", "secondary", "Pin (Exempt from Auto-Delete)"};
        const QStringList unpin{"pin", "pin.fill", "orange", "Unpin"};
        QTest::addRow("plain") << false << false << copy << pin;
        QTest::addRow("copied") << true << false << copiedFace << pin;
        QTest::addRow("pinned") << false << true << copy << unpin;
        QTest::addRow("copied and pinned") << true << true << copiedFace << unpin;
    }

    void hoverButtonsSwapWithTheCopyMarkAndThePin()
    {
        QFETCH(bool, copied);
        QFETCH(bool, pinned);
        QFETCH(QStringList, copyFace);
        QFETCH(QStringList, pinFace);
        // Turns a table entry into a face. It reads four strings by index, so a shorter list in
        // the table would be out of range.
        const auto face = [](const QStringList &f) {
            return MenuBarRowState::ButtonFace{f.at(0), f.at(1), f.at(2), f.at(3)};
        };
        // The order is part of the contract: copy, pin, trash. Trash is the same in all four
        // combinations.
        const QList<MenuBarRowState::ButtonFace> expected{
            face(copyFace),
            face(pinFace),
            {QStringLiteral("trash"), QStringLiteral("trash"), QStringLiteral("destructive"),
             QStringLiteral("Move to Trash")}};
        QCOMPARE(MenuBarRowState::buttonFaces(copied, pinned), expected);
    }

    void menuPinItemSwapsTextAndSymbol()
    {
        // The menu has its own symbol for a pinned capture, "pin.slash", where the hover button
        // uses "pin.fill".
        QCOMPARE(
            MenuBarRowState::pinMenuItem(false),
            (MenuBarRowState::MenuFace{QStringLiteral("Pin Screenshot"), QStringLiteral("pin")}));
        QCOMPARE(MenuBarRowState::pinMenuItem(true),
                 (MenuBarRowState::MenuFace{QStringLiteral("Unpin Screenshot"),
                                            QStringLiteral("pin.slash")}));
    }

    void actionsShowWhileHoveredOrCopied_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<bool>("shows");
        QTest::addRow("neither") << false << false << false;
        QTest::addRow("hovered") << true << false << true;
        // The copy mark alone keeps the buttons up, so the checkmark stays visible after the
        // pointer has left.
        QTest::addRow("copied, pointer gone") << false << true << true;
        QTest::addRow("both") << true << true << true;
    }

    void actionsShowWhileHoveredOrCopied()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, copied);
        QFETCH(bool, shows);
        MenuBarRowState state;
        QSignalSpy changed(&state, &MenuBarRowState::showsActionsChanged);
        state.setIsHovered(hovered);
        state.setIsCopied(copied);
        QCOMPARE(state.showsActions(), shows);
        // With both flags set there is still one signal: hovering turns the value true, and the
        // copy mark then leaves it unchanged.
        QCOMPARE(changed.count(), shows ? 1 : 0);
    }

    // Recognition finishing, a pin and new tags reach the row as they happen.
    void theRowFollowsItsCapture()
    {
        // Declared before the state that refers to it, so it is destroyed after it.
        ScreenshotItem item;
        item.setSourceAppName(QStringLiteral("Terminal"));
        MenuBarRowState state;
        state.setItem(&item);
        // A new item has no text, no summary and no finished recognition, which gives the size
        // line with indexing.
        QCOMPARE(state.detailKind(), MenuBarRowState::Detail::size);
        QVERIFY(state.showsIndexing());

        QSignalSpy detail(&state, &MenuBarRowState::detailChanged);
        item.setOcrText(QStringLiteral("make: *** No rule to make target"));
        item.setOcrCompleted(true);
        // The text and the completed flag are two separate changes, and either may signal, so the
        // count has only a lower bound.
        QVERIFY(detail.count() >= 1);
        QVERIFY(!state.showsIndexing());
        // Setting the query alone changes the kind. The text has 32 characters and fits the limit,
        // so the excerpt is the whole of it.
        state.setSearchQuery(QStringLiteral("rule"));
        QCOMPARE(state.detailKind(), MenuBarRowState::Detail::excerpt);
        QCOMPARE(state.detailText(), QStringLiteral("make: *** No rule to make target"));

        // A pin affects the menu item and the hover buttons, and each has its own signal; both
        // must fire exactly once.
        QSignalSpy pin(&state, &MenuBarRowState::pinChanged);
        QSignalSpy buttons(&state, &MenuBarRowState::actionButtonsChanged);
        item.setIsPinned(true);
        QCOMPARE(pin.count(), 1);
        QCOMPARE(buttons.count(), 1);
        QCOMPARE(state.pinMenuTitle(), QStringLiteral("Unpin Screenshot"));
        // Index 1 is the pin button, in the order copy, pin, trash.
        QCOMPARE(state.actionButtons().at(1).toMap().value(QStringLiteral("tooltip")).toString(),
                 QStringLiteral("Unpin"));

        QSignalSpy tags(&state, &MenuBarRowState::visibleTagsChanged);
        // Four tags set in one call give one signal, and the fourth is left out of the visible
        // ones.
        item.setTags({QStringLiteral("Build"), QStringLiteral("Errors"), QStringLiteral("CI"),
                      QStringLiteral("Later")});
        QCOMPARE(tags.count(), 1);
        QCOMPARE(state.visibleTags(), (QStringList{"Build", "Errors", "CI"}));
    }
};

// Runs with a QCoreApplication only: nothing here opens a window, so no display is needed.
QTEST_GUILESS_MAIN(tst_MenuBarRowState)
#include "tst_MenuBarRowState.moc"
