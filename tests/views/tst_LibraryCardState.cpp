// What a library card shows of its record: the excerpt of a search hit or the size line,
// its first three tags, and which hover buttons and menu texts the pin and the pointer give.
#include "model/ScreenshotItem.h"
#include "views/LibraryCardState.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Gives the record a size line that can be worked out by hand: 1500000 bytes shown in decimal
// megabytes is 1.5 MB. The recognised text names the invoice once, so an excerpt cannot be
// mistaken for that line.
void fill(ScreenshotItem &item)
{
    item.setPixelWidth(1920);
    item.setPixelHeight(1080);
    item.setFileSize(1500000);
    item.setOcrText("Quarterly report for the team. The invoice 4471 is still pending.");
    item.setOcrCompleted(true);
}

} // namespace

// Each slot builds its own record and card, so the order of the tests does not matter. The tests
// change the record or the card through setters and read the card back at once, without waiting
// for events.
class tst_LibraryCardState : public QObject
{
    Q_OBJECT

private slots:
    void theSecondLineShowsAnExcerptOnlyForASearchHit()
    {
        ScreenshotItem item;
        fill(item);
        LibraryCardState card;
        card.setItem(&item);
        QCOMPARE(card.detailLine(), QStringLiteral("1920 × 1080 px • 1.5 MB"));
        // The spy is created after setItem(), so the signals of handing over the record are not in
        // its count.
        QSignalSpy content(&card, &LibraryCardState::contentChanged);

        card.setSearchQuery("invoice");
        // The expected text comes from the record itself, with the same limit of 60. The
        // dereference needs a match to exist; the next check pins the words, so an excerpt from
        // the wrong place would still fail.
        QCOMPARE(card.detailLine(), *item.ocrSnippet("invoice", 60));
        QVERIFY(card.detailLine().contains("invoice 4471"));

        // The recognised text has no such word, so there is no excerpt and the card falls back to
        // the size line although a search is active.
        card.setSearchQuery("Files");
        QCOMPARE(card.detailLine(), QStringLiteral("1920 × 1080 px • 1.5 MB"));
        card.setSearchQuery("invoice");
        // Here the query stays and the record changes: the card has to drop the excerpt when the
        // text no longer holds the match.
        item.setOcrText("nothing to see");
        QCOMPARE(card.detailLine(), QStringLiteral("1920 × 1080 px • 1.5 MB"));
        // Three queries and one new text make four changes. The bound is a minimum, so additional
        // signals do not fail the test.
        QVERIFY(content.count() >= 4);
    }

    void showsTheFirstThreeTagsAndFollowsThem()
    {
        ScreenshotItem item;
        item.setTags({"one", "two", "three", "four", "five"});
        LibraryCardState card;
        card.setItem(&item);
        QCOMPARE(card.tags(), (QStringList{"one", "two", "three"}));
        // A list shorter than three is shown whole, and the tags of the earlier list must not
        // linger.
        item.setTags({"solo"});
        QCOMPARE(card.tags(), QStringList{"solo"});
    }

    void hoverButtonsAndMenuFollowPinAndPointer_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("copyShown");
        QTest::addColumn<bool>("pinShown");
        QTest::addColumn<QString>("pinSymbol");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("menuTitle");
        QTest::addColumn<QString>("menuSymbol");
        QTest::addRow("unpinned, away") << false << false << false << false << "pin"
                                        << "Pin"
                                        << "Pin Screenshot"
                                        << "pin";
        QTest::addRow("unpinned, under the pointer") << false << true << true << true << "pin"
                                                     << "Pin"
                                                     << "Pin Screenshot"
                                                     << "pin";
        // The button's symbol tells the present state, "pin.fill", while the menu's symbol and
        // title tell what choosing the item would do, "pin.slash" and "Unpin Screenshot".
        QTest::addRow("pinned, away: the pin always shows")
            << true << false << false << true << "pin.fill"
            << "Unpin"
            << "Unpin Screenshot"
            << "pin.slash";
        QTest::addRow("pinned, under the pointer") << true << true << true << true << "pin.fill"
                                                   << "Unpin"
                                                   << "Unpin Screenshot"
                                                   << "pin.slash";
    }

    void hoverButtonsAndMenuFollowPinAndPointer()
    {
        QFETCH(bool, pinned);
        QFETCH(bool, hovered);
        ScreenshotItem item;
        LibraryCardState card;
        card.setItem(&item);
        QSignalSpy buttons(&card, &LibraryCardState::buttonsChanged);
        item.setIsPinned(pinned);
        card.setHovered(hovered);
        // Each real change signals once and setting the value already held signals nothing:
        // unpinned and away gives 0, one of the two gives 1, pinned and hovered gives 2.
        QCOMPARE(buttons.count(), int(pinned) + int(hovered));

        QTEST(card.copyButtonShown(), "copyShown");
        QTEST(card.pinButtonShown(), "pinShown");
        QTEST(card.pinSymbol(), "pinSymbol");
        QTEST(card.pinToolTip(), "toolTip");
        QTEST(card.pinMenuTitle(), "menuTitle");
        QTEST(card.pinMenuSymbol(), "menuSymbol");
    }

    void aRecordThatGoesLeavesAnEmptyCard()
    {
        // Held by a unique_ptr so that the record can be destroyed while the card still refers to
        // it.
        auto item = std::make_unique<ScreenshotItem>();
        fill(*item);
        LibraryCardState card;
        card.setItem(item.get());
        item.reset();
        // The card must notice the destruction and let go of its pointer; otherwise the following
        // calls would read a destroyed record.
        QCOMPARE(card.item(), nullptr);
        QCOMPARE(card.detailLine(), QString());
        QVERIFY(!card.pinButtonShown());
    }
};

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_LibraryCardState)
#include "tst_LibraryCardState.moc"
