// tessarine-test: display
// The library window as a user meets it, driven with clicks, hovers and keys on its window
// over a real capture library: the sidebar's filters, cards, their hover buttons and context
// menu, the search with its empty states, the notices, the detail pane's actions and tags,
// the capture menu, and the permission read again when the application is activated.
#include "HelperWindows.h"
#include "views/LibraryViewState.h"
#include "views/ViewFixture.h"

#include "model/ScreenshotItem.h"
#include "services/HotkeyManager.h"
#include "services/PermissionManager.h"

#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// Larger than the window's minimum of 960 by 620, and wide enough for the row of three cards that
// one test relies on.
const QSize windowSize(1280, 800);

// A missing item yields a text that no label has, so a comparison fails with a readable message
// instead of a null dereference.
QString text(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// An Image's status, as QML's Image.Null and Image.Ready.
constexpr int imageNull = 0;
constexpr int imageReady = 1;

// isVisible() is false as well when a parent is hidden, so this tells what can be seen. A missing
// item counts as not shown, so !shown() holds for items that are hidden and for items that do not
// exist.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

} // namespace

class tst_LibraryView : public QObject
{
    Q_OBJECT

private:
    // The library window over the fixture's captures, shown and active.
    LibraryViewState *open(ViewFixture &fixture)
    {
        // A failed load and a window that never becomes active both end in nullptr, so callers
        // must check the result before they go on.
        QQuickItem *view = fixture.load(QStringLiteral("views/LibraryView.qml"), windowSize);
        if (!view)
            return nullptr;
        fixture.window->requestActivate();
        // Activation is granted by the window system some time after the request. Key events need
        // an active window with a focused field, so the tests must not start before it.
        if (!QTest::qWaitForWindowActive(fixture.window.get()))
            return nullptr;
        return view->property("viewState").value<LibraryViewState *>();
    }

    // Finds the card that shows this record at the moment. Cards are handed from record to record,
    // so look it up again after the list changes instead of keeping the pointer.
    QQuickItem *card(ViewFixture &fixture, const ScreenshotItem *item)
    {
        const QString name = QStringLiteral("card_") + item->idText();
        QQuickItem *found = nullptr;
        // The grid may create its cards after the record was added, so the lookup is repeated
        // while events are processed. If no card appears in time the result is nullptr.
        return QTest::qWaitFor([&] { return (found = fixture.item(name)) != nullptr; }) ? found
                                                                                        : nullptr;
    }

    // The first item named objectName inside within.
    static QQuickItem *inside(QQuickItem *within, const QString &objectName)
    {
        // Walks the visual children depth first and tests a child before its own subtree. The
        // starting item is not tested itself and must not be null. This finds a part of one card
        // or chip where a lookup by name over the whole window would meet the same name many
        // times.
        const auto children = within->childItems();
        for (QQuickItem *child : children) {
            if (child->objectName() == objectName)
                return child;
            if (QQuickItem *found = inside(child, objectName))
                return found;
        }
        return nullptr;
    }

    // Types the text key by key into the window's focused field.
    static void type(ViewFixture &fixture, const QString &text)
    {
        // Each character is sent as a press and a release, so the field handles the text as typing
        // and updates after each key. The conversion limits the text to Latin-1, and the field
        // must have the focus beforehand.
        for (QChar character : text)
            QTest::keyClick(fixture.window.get(), character.toLatin1());
    }

    void click(ViewFixture &fixture, QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        // A failed check leaves this helper but not the test that called it; the test is marked as
        // failed and runs on.
        QVERIFY(item);
        // The event goes to the window at the item's centre, not to the item itself, so something
        // lying on top would receive it as it would for a user.
        QTest::mouseClick(fixture.window.get(), button, {}, windowCentre(item));
    }

private slots:
    void sidebarShowsItsSectionsOnlyWithEntries()
    {
        ViewFixture fixture;
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        // With an empty library neither section has an entry, so their headings must not stand
        // there alone.
        QVERIFY(!shown(fixture.item("sourceAppsSection")));
        QVERIFY(!shown(fixture.item("tagsSection")));
        QCOMPARE(text(fixture.item("footerCount")), QStringLiteral("0 screenshots"));

        ScreenshotItem *files = fixture.addCapture("Files");
        // The tags are cleared on each capture because a single one left over would bring up the
        // tags section that is checked as hidden below.
        files->setTags({});
        fixture.addCapture("Editor")->setTags({});
        fixture.addCapture("Files")->setTags({});
        QTRY_VERIFY(shown(fixture.item("sourceAppsSection")));
        QVERIFY(!shown(fixture.item("tagsSection")));
        QCOMPARE(text(fixture.item("footerCount")), QStringLiteral("3 screenshots"));
        QVERIFY(shown(fixture.item("sidebarRow_app:Files")));
        // Two of the three captures come from this application: the badge counts captures of the
        // row, while the footer counts the whole library.
        QCOMPARE(text(inside(fixture.item("sidebarRow_app:Files"), "countBadge")),
                 QStringLiteral("2"));

        // Added through the storage rather than on the record, which is the path that also makes
        // the sidebar gain its new section.
        fixture.storage().addTagToItem("Receipts", files);
        QTRY_VERIFY(shown(fixture.item("tagsSection")));
        click(fixture, fixture.item("sidebarRow_tag:Receipts"));
        // The filter's id joins its kind and its name, as the row's objectName does. The title
        // shows the same filter with the mark instead.
        QCOMPARE(state->selectedFilterId(), QStringLiteral("tag:Receipts"));
        QCOMPARE(text(fixture.item("libraryTitle")), QStringLiteral("#Receipts"));
        QCOMPARE(text(fixture.item("librarySubtitle")), QStringLiteral("1 screenshot"));

        // This row can be chosen even though nothing is pinned; the grid is then empty and the
        // count says 0.
        click(fixture, fixture.item("sidebarRow_pinned"));
        QCOMPARE(text(fixture.item("libraryTitle")), QStringLiteral("Pinned"));
        QCOMPARE(text(fixture.item("librarySubtitle")), QStringLiteral("0 screenshots"));
    }

    void footerShowsTotalsAndTheRetentionRule()
    {
        ViewFixture fixture;
        fixture.settings().setAutoDeleteEnabled(true);
        fixture.settings().setRetentionPeriod(RetentionPeriod::fourteenDays);
        ScreenshotItem *item = fixture.addCapture("Files");
        QVERIFY(open(fixture));
        QCOMPARE(text(fixture.item("footerCount")), QStringLiteral("1 screenshot"));
        // With one capture the total equals the size of that record, so the record's own
        // formatting serves as the expected value.
        QCOMPARE(text(fixture.item("footerSize")), item->formattedFileSize());
        QCOMPARE(text(fixture.item("footerRetention")),
                 QStringLiteral("Auto-trash unpinned after 14 days"));
        fixture.settings().setAutoDeleteEnabled(false);
        // Read without waiting: the line is bound to the settings and changes within the setter's
        // call.
        QCOMPARE(text(fixture.item("footerRetention")), QStringLiteral("Auto-delete is off"));

        QSignalSpy settings(fixture.coordinator.get(), &AppCoordinator::settingsRequested);
        click(fixture, fixture.item("settingsAndSetupButton"));
        QCOMPARE(settings.count(), 1);
    }

    void aClickSelectsADoubleClickAlsoOpens()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        ScreenshotItem *newer = fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        // On opening, the newest capture is selected without a click, so the detail pane has
        // something to show.
        QCOMPARE(state->selectedItem(), newer);
        QVERIFY(shown(fixture.item("libraryDetailPane")));

        click(fixture, card(fixture, older));
        QCOMPARE(state->selectedItem(), older);
        // Selecting must not open the file; the double click below has to do both.
        QVERIFY(fixture.workspace->openedFiles.isEmpty());

        // The newer card was left unselected by the click before, so the selection checked next is
        // the work of the double click.
        QTest::mouseDClick(fixture.window.get(), Qt::LeftButton, {},
                           windowCentre(card(fixture, newer)));
        QCOMPARE(state->selectedItem(), newer);
        QCOMPARE(fixture.workspace->openedFiles, QStringList{newer->filePath()});
    }

    void aNewCaptureMovesTheRecordsAlongTheCardsOfItsRow()
    {
        ViewFixture fixture;
        ScreenshotItem *first = fixture.addCapture("Files");
        ScreenshotItem *second = fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        // Three captures must fit in one row, or the last card would wrap and the comparison of
        // positions at the end would mean nothing.
        QVERIFY(state->gridColumns() >= 3);
        // A QPointer turns null when its item is destroyed. The later comparisons therefore prove
        // that the same cards are still in use, not that new ones took their places.
        const QPointer<QQuickItem> leftmost = card(fixture, second);
        const QPointer<QQuickItem> next = card(fixture, first);
        QVERIFY(leftmost && next);

        // The row gains a record: its cards stay and take the records along, and the one
        // that was hidden shows the oldest.
        ScreenshotItem *third = fixture.addCapture("Terminal");
        // The card's objectName follows its record, so finding the third capture at the old
        // leftmost item shows that the item was handed the new record. Once this has happened the
        // other cards are compared directly.
        QTRY_COMPARE(card(fixture, third), leftmost.data());
        QCOMPARE(card(fixture, second), next.data());
        QQuickItem *last = card(fixture, first);
        QVERIFY(shown(last));
        // The positions are given time to settle, since layout can follow the change of records.
        QTRY_VERIFY(leftmost->x() < next->x() && next->x() < last->x());
    }

    // The texts of the tag chips a card shows, in their order.
    static QStringList shownTags(QQuickItem *card)
    {
        QStringList tags;
        QQuickItem *row = card ? inside(card, QStringLiteral("cardTags")) : nullptr;
        // This covers both a card without the row and a row that is hidden because there are no
        // tags.
        if (!shown(row))
            return tags;
        for (QQuickItem *chip : row->childItems()) {
            // The row's children need not all be chips, so they are picked by name, and a hidden
            // chip is left out because the user does not see it.
            if (chip->objectName() == QLatin1String("cardTag") && chip->isVisible())
                tags << text(chip);
        }
        return tags;
    }

    void aCardShowsTheTagsOfEachRecordItIsHanded()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        // Four tags, one more than a card shows, so the lists expected below also prove the limit.
        older->setTags({"Receipts", "Travel", "Work", "Taxes"});
        QVERIFY(open(fixture));
        const QPointer<QQuickItem> leftmost = card(fixture, older);
        QTRY_COMPARE(shownTags(leftmost), (QStringList{"Receipts", "Travel", "Work"}));

        // The new capture takes the leftmost card: it shows the new record's one tag, and
        // the older record's three move to the next card.
        ScreenshotItem *newer = fixture.addCapture("Editor");
        // The new record has fewer tags than the old one, so chips left over from the card's
        // former record would show up in the comparison.
        newer->setTags({"Urgent"});
        QTRY_COMPARE(card(fixture, newer), leftmost.data());
        QTRY_COMPARE(shownTags(leftmost), QStringList{"Urgent"});
        QTRY_COMPARE(shownTags(card(fixture, older)), (QStringList{"Receipts", "Travel", "Work"}));

        // The last step goes down to no tags at all while the record stays: the card must follow
        // its record as well as a change of record.
        newer->setTags({});
        QTRY_COMPARE(shownTags(leftmost), QStringList());
    }

    void contextMenuActsOnItsCard()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        ScreenshotItem *newer = fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        QCOMPARE(state->selectedItem(), newer);

        // The right click goes to the card that is not selected, so an action wrongly applied to
        // the selection would reach the other file and be noticed.
        click(fixture, card(fixture, older), Qt::RightButton);
        QTRY_VERIFY(shown(fixture.item("menuOpen")));
        QCOMPARE(text(fixture.item("menuTogglePin")), QStringLiteral("Pin Screenshot"));
        click(fixture, fixture.item("menuOpen"));
        QCOMPARE(fixture.workspace->openedFiles, QStringList{older->filePath()});
        // Opening from the menu does not select.
        QCOMPARE(state->selectedItem(), newer);

        // Choosing an item closes the menu, so it is opened anew before each action.
        click(fixture, card(fixture, older), Qt::RightButton);
        QTRY_VERIFY(shown(fixture.item("menuTogglePin")));
        click(fixture, fixture.item("menuTogglePin"));
        QVERIFY(older->isPinned());
        click(fixture, card(fixture, older), Qt::RightButton);
        // The menu's text must follow the pin that was just set, and it is read while the menu is
        // open for the next action.
        QTRY_COMPARE(text(fixture.item("menuTogglePin")), QStringLiteral("Unpin Screenshot"));
        click(fixture, fixture.item("menuReveal"));
        QCOMPARE(fixture.workspace->revealedFiles, QStringList{older->filePath()});

        click(fixture, card(fixture, newer), Qt::RightButton);
        QTRY_VERIFY(shown(fixture.item("menuTrash")));
        click(fixture, fixture.item("menuTrash"));
        QCOMPARE(fixture.storage().count(), 1);
        // The trashed capture was the selected one. The selection becomes empty instead of moving
        // to the remaining capture, and so the detail pane disappears.
        QCOMPARE(state->selectedItemID(), std::nullopt);
        QTRY_VERIFY(!shown(fixture.item("libraryDetailPane")));
    }

    void hoverButtonsShowUnderThePointerAndAPinAlways()
    {
        ViewFixture fixture;
        // The size of 80 by 60 marks this image, so that the pasteboard check below can tell which
        // capture was copied.
        ScreenshotItem *pinned = fixture.addCapture("Files", Qt::red, QSize(80, 60));
        fixture.storage().togglePin(pinned);
        ScreenshotItem *plain = fixture.addCapture("Editor");
        QVERIFY(open(fixture));
        QQuickItem *pinnedCard = card(fixture, pinned);
        QQuickItem *plainCard = card(fixture, plain);
        // The display's own pointer, so that the X server's crossing events agree.
        QCursor::setPos(fixture.window->mapToGlobal(QPoint(5, fixture.window->height() - 5)));

        // The pointer now rests in the lower left corner, away from both cards. The pinned card
        // still shows its pin, but its copy button needs the pointer.
        QTRY_VERIFY(shown(inside(pinnedCard, "cardPinButton")));
        QVERIFY(!shown(inside(pinnedCard, "cardCopyButton")));
        QVERIFY(!shown(inside(plainCard, "cardPinButton")));
        QVERIFY(!shown(inside(plainCard, "cardCopyButton")));

        // The pointer itself is moved, not just an event sent, so the hover state agrees with
        // where the window system sees it.
        QCursor::setPos(fixture.window->mapToGlobal(windowCentre(pinnedCard)));
        QQuickItem *copy = inside(pinnedCard, "cardCopyButton");
        QTRY_VERIFY(shown(copy));
        // Once the row has made room for it beside the pin.
        QQuickItem *pin = inside(pinnedCard, "cardPinButton");
        // Both edges are compared in scene coordinates: the right edge of the copy button must not
        // pass the left edge of the pin. A click during the layout could otherwise land on the
        // wrong button.
        QTRY_VERIFY(copy->mapToScene(QPointF(copy->width(), 0)).x() <= pin->mapToScene({}).x());
        click(fixture, copy);
        // One copy puts the picture on the pasteboard in two forms, as an image and as PNG data.
        QCOMPARE(fixture.pasteboard->image.size(), QSize(80, 60));
        QVERIFY(!fixture.pasteboard->pngData.isEmpty());
        click(fixture, inside(pinnedCard, "cardPinButton"));
        QVERIFY(!pinned->isPinned());
    }

    void searchFiltersAndClearSearchBringsTheGridBack()
    {
        ViewFixture fixture;
        ScreenshotItem *invoice = fixture.addCapture("Files");
        // The word searched for stands in this capture alone, so the count of one shows that the
        // other was filtered out.
        invoice->setOcrText("Please pay the invoice 4471 before Friday.");
        fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);

        // The click gives the field the focus that type() depends on.
        click(fixture, fixture.item("searchField"));
        type(fixture, "invoice");
        QCOMPARE(state->searchQuery(), QStringLiteral("invoice"));
        QCOMPARE(text(fixture.item("librarySubtitle")),
                 QStringLiteral("1 screenshot for “invoice”"));
        QTRY_VERIFY(
            text(inside(card(fixture, invoice), "cardDetailLine")).contains("invoice 4471"));

        // Added to what is already in the field, so the query becomes "invoice zebra". No capture
        // has both words, and the description must quote the whole query.
        type(fixture, " zebra");
        QTRY_VERIFY(shown(fixture.item("libraryEmptyState")));
        QCOMPARE(text(fixture.item("emptyStateTitle")), QStringLiteral("No Results Found"));
        QCOMPARE(text(fixture.item("emptyStateDescription")),
                 QStringLiteral("No screenshots matched “invoice zebra” in filename, app name, "
                                "tags, or Vision OCR text."));
        click(fixture, fixture.item("emptyStateClearButton"));
        // The state and the field are both checked, since clearing one of them would leave the
        // window showing a search that is not applied.
        QCOMPARE(state->searchQuery(), QString());
        QCOMPARE(text(fixture.item("searchField")), QString());
        QTRY_VERIFY(!shown(fixture.item("libraryEmptyState")));
        // The bullet stands between the dimensions and the file size and does not occur in the
        // recognised text, so it shows that the excerpt is gone.
        QTRY_COMPARE(text(inside(card(fixture, invoice), "cardDetailLine")).contains("•"), true);
    }

    void anEmptyLibraryInvitesAnAreaCapture()
    {
        ViewFixture fixture;
        QVERIFY(open(fixture));
        QVERIFY(shown(fixture.item("libraryEmptyState")));
        QVERIFY(!shown(fixture.item("libraryDetailPane")));
        QCOMPARE(text(fixture.item("emptyStateTitle")), QStringLiteral("No Screenshots Here"));
        // Built from the current shortcut, so the check does not depend on which keys are the
        // default.
        QCOMPARE(text(fixture.item("emptyStateDescription")),
                 "Capture your screen with " +
                     fixture.settings().areaCaptureShortcut().displayString() +
                     " or click Capture.");
        // Without the permission a capture opens the onboarding instead: the button asked.
        fixture.captureAccess->setGranted(false);
        QSignalSpy onboarding(fixture.coordinator.get(), &AppCoordinator::onboardingRequested);
        click(fixture, fixture.item("emptyStateButton"));
        QCOMPARE(onboarding.count(), 1);
    }

    void noticesShowWhatIsMissingAndLeadToTheFix()
    {
        ViewFixture fixture;
        fixture.addCapture("Files");
        // Permission and refused keys are both arranged before the window opens, so the notices
        // have to reflect a state that already exists, not a change they happen to witness.
        fixture.captureAccess->setGranted(false);
        fixture.hotkeys->refusedKeyCodes = {fixture.settings().fullScreenCaptureShortcut().keyCode};
        // Keys are refused at registration, so this call must come after the refused codes are
        // set.
        fixture.coordinator->hotkeyManager()->registerHotkeys(fixture.settings());
        QVERIFY(open(fixture));

        QQuickItem *permission = fixture.item("permissionNotice");
        QQuickItem *conflict = fixture.item("hotkeyConflictNotice");
        QTRY_VERIFY(shown(permission));
        QVERIFY(shown(conflict));
        QCOMPARE(text(inside(conflict, "noticeMessage")),
                 QStringLiteral("Could not register: Capture Full Screen. These shortcuts may "
                                "already be in use by macOS or another app."));

        QSignalSpy onboarding(fixture.coordinator.get(), &AppCoordinator::onboardingRequested);
        QSignalSpy settings(fixture.coordinator.get(), &AppCoordinator::settingsRequested);
        QQuickItem *grant = nullptr;
        // Looks at the notice's direct children and keeps the last visible one of that name.
        // inside() would return the first match even if it were hidden. If none is visible the
        // pointer stays null and click() reports it.
        for (QQuickItem *child : permission->childItems())
            if (child->objectName() == "noticeButton" && child->isVisible())
                grant = child;
        click(fixture, grant);
        QCOMPARE(onboarding.count(), 1);
        QQuickItem *configure = nullptr;
        for (QQuickItem *child : conflict->childItems())
            if (child->objectName() == "noticeButton" && child->isVisible())
                configure = child;
        QCOMPARE(text(configure), QStringLiteral("Configure Shortcuts…"));
        click(fixture, configure);
        QCOMPARE(settings.count(), 1);

        // With nothing refused, registering again clears the failure and its notice. The
        // permission is still missing, so the block around the notices has to stay.
        fixture.hotkeys->refusedKeyCodes.clear();
        fixture.coordinator->hotkeyManager()->registerHotkeys(fixture.settings());
        QTRY_VERIFY(!shown(conflict));
        QVERIFY(shown(fixture.item("noticeBlock")));
    }

    void returningToTheApplicationRereadsThePermission()
    {
        ViewFixture fixture;
        fixture.addCapture("Files");
        QVERIFY(open(fixture));
        QVERIFY(!shown(fixture.item("noticeBlock")));
        // A window of another application is needed, because this application becomes inactive
        // when none of its own windows has the focus.
        HelperWindows other({{"Another application", Qt::darkGreen, QRect(100, 100, 300, 200)}});
        QVERIFY(other.start());

        fixture.captureAccess->setGranted(false);
        // The call waits until the other window is active and gives the tool's exit code. Any
        // value but 0, also when the tool cannot be started, ends the test here.
        QCOMPARE(QProcess::execute("xdotool",
                                   {"windowactivate", "--sync", QString::number(other.at(0).id)}),
                 0);
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        // The permission is already gone, but the window must not know yet: it is read again on
        // activation, and that has not happened.
        QVERIFY(!shown(fixture.item("noticeBlock")));

        fixture.window->requestActivate();
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        QTRY_VERIFY(shown(fixture.item("permissionNotice")));
    }

    void detailPaneCopiesPinsAndTrashes()
    {
        ViewFixture fixture;
        // An unusual size, so the picture found on the pasteboard can be recognised as this one.
        ScreenshotItem *item = fixture.addCapture("Files", Qt::blue, QSize(90, 70));
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        QTRY_VERIFY(shown(fixture.item("detailPreview")));
        QVERIFY(!shown(fixture.item("detailPreviewMissing")));

        QQuickItem *copy = fixture.item("detailCopyButton");
        QCOMPARE(text(copy), QStringLiteral("Copy"));
        click(fixture, copy);
        QCOMPARE(fixture.pasteboard->image.size(), QSize(90, 70));
        // The label confirms the copy at once and must return to "Copy" by itself within the four
        // seconds allowed below.
        QCOMPARE(text(copy), QStringLiteral("Copied"));
        QTRY_COMPARE_WITH_TIMEOUT(text(copy), QStringLiteral("Copy"), 4000);

        click(fixture, fixture.item("detailPinButton"));
        QVERIFY(item->isPinned());
        QCOMPARE(text(fixture.item("detailPinButton")), QStringLiteral("Pinned"));
        click(fixture, fixture.item("detailRevealButton"));
        QCOMPARE(fixture.workspace->revealedFiles, QStringList{item->filePath()});
        // The preview is a second place where a double click opens the file, besides the card.
        QTest::mouseDClick(fixture.window.get(), Qt::LeftButton, {},
                           windowCentre(fixture.item("detailPreview")));
        QCOMPARE(fixture.workspace->openedFiles, QStringList{item->filePath()});

        // Trashing comes last because it removes the record; item is not used after this line.
        click(fixture, fixture.item("detailTrashButton"));
        QCOMPARE(fixture.storage().count(), 0);
        QTRY_VERIFY(!shown(fixture.item("libraryDetailPane")));
    }

    void aMissingFileShowsThePlaceholderAndCopiesNothing()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        // The file goes before the window opens, so the preview never has a loaded picture to fall
        // back on. The record itself stays in the library.
        QVERIFY(QFile::remove(item->filePath()));
        QVERIFY(open(fixture));
        QTRY_VERIFY(shown(fixture.item("detailPreviewMissing")));
        click(fixture, fixture.item("detailCopyButton"));
        // Nothing may be written, not even an empty image, since that would replace what the user
        // had on the pasteboard. The label must not claim a copy either.
        QCOMPARE(fixture.pasteboard->writeCount, 0);
        QCOMPARE(text(fixture.item("detailCopyButton")), QStringLiteral("Copy"));
    }

    void tagsAreAddedWithReturnOrAddAndRemovedByTheirChips()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        item->setTags({});
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        QTRY_VERIFY(shown(fixture.item("noTagsLabel")));
        QQuickItem *add = fixture.item("addTagButton");
        QVERIFY(!add->isEnabled());

        click(fixture, fixture.item("newTagField"));
        // Blanks do not make a tag: the button stays disabled, and Return empties the field
        // without changing the record.
        type(fixture, "   ");
        QVERIFY(!add->isEnabled());
        QTest::keyClick(fixture.window.get(), Qt::Key_Return);
        QCOMPARE(text(fixture.item("newTagField")), QString());
        QCOMPARE(item->tags(), QStringList());

        // Typed without a new click, so this also shows that the field keeps the focus after
        // Return.
        type(fixture, "Receipts");
        QVERIFY(add->isEnabled());
        QTest::keyClick(fixture.window.get(), Qt::Key_Return);
        QCOMPARE(item->tags(), QStringList{"Receipts"});
        QCOMPARE(text(fixture.item("newTagField")), QString());
        QTRY_VERIFY(shown(fixture.item("tagChip_Receipts")));
        QVERIFY(!shown(fixture.item("noTagsLabel")));

        // The second tag takes the other way in, through the button, and has to be appended after
        // the first.
        click(fixture, fixture.item("newTagField"));
        type(fixture, "Travel");
        click(fixture, add);
        QCOMPARE(item->tags(), (QStringList{"Receipts", "Travel"}));

        // Each chip has a button of the same name, so the search is limited to the chip whose tag
        // should go.
        click(fixture, inside(fixture.item("tagChip_Receipts"), "removeTagButton"));
        QCOMPARE(item->tags(), QStringList{"Travel"});
    }

    void recognisedTextShowsItsStateAndCopies()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        QVERIFY(open(fixture));
        QTRY_VERIFY(shown(fixture.item("ocrAnalyzing")));
        QVERIFY(!shown(fixture.item("copyTextButton")));
        QVERIFY(!shown(fixture.item("summaryBlock")));

        // Completed with the text still empty, which moves the pane from the running state to the
        // one without text.
        item->setOcrCompleted(true);
        QTRY_VERIFY(shown(fixture.item("ocrNoText")));
        QVERIFY(!shown(fixture.item("copyTextButton")));

        // The text arrives after completion here, so the pane has to leave the "no text" state for
        // a later result as well.
        item->setOcrText("Total 1,250.00 EUR");
        item->setOcrEngineUsed("Tesseract");
        item->setAiSummary("A receipt");
        QTRY_VERIFY(shown(fixture.item("ocrText")));
        QVERIFY(shown(fixture.item("summaryBlock")));
        QCOMPARE(text(fixture.item("ocrEngineLabel")), QStringLiteral("Tesseract"));
        click(fixture, fixture.item("copyTextButton"));
        // The copy must be the recognised text unchanged, with its comma and point as they are.
        QCOMPARE(fixture.pasteboard->text, QStringLiteral("Total 1,250.00 EUR"));
        QCOMPARE(text(fixture.item("copyTextButton")), QStringLiteral("Copied"));
    }

    void captureMenuFollowsTheSettings()
    {
        ViewFixture fixture;
        QVERIFY(open(fixture));
        click(fixture, fixture.item("captureMenuButton"));
        QQuickItem *area = nullptr;
        // The item is looked up again on each attempt, because it may not exist until the menu has
        // opened. The assignment keeps the pointer for the checks below.
        QTRY_VERIFY(shown(area = fixture.item("captureAreaItem")));
        QCOMPARE(text(area),
                 "Capture Area (" + fixture.settings().areaCaptureShortcut().displayString() + ")");
        // The shortcut changes while the menu is open, and the title must follow at once without
        // opening it again.
        fixture.settings().setWindowCaptureShortcut(
            {22, HotkeyShortcut::controlMask | HotkeyShortcut::optionMask});
        QCOMPARE(text(fixture.item("captureWindowItem")), QStringLiteral("Capture Window (⌃⌥6)"));

        QQuickItem *autoCopy = fixture.item("autoCopyItem");
        QCOMPARE(autoCopy->property("checked").toBool(), false);
        click(fixture, autoCopy);
        QVERIFY(fixture.settings().copyToClipboardAutomatically());
        // The click has turned the setting on, and now it is turned off from outside. If the click
        // had replaced the link between the check mark and the setting, the reopened menu would
        // still show it as checked.
        fixture.settings().setCopyToClipboardAutomatically(false);
        click(fixture, fixture.item("captureMenuButton"));
        QTRY_VERIFY(shown(fixture.item("autoCopyItem")));
        QCOMPARE(fixture.item("autoCopyItem")->property("checked").toBool(), false);
    }

    void toolbarButtonsOpenTheFolderAndTheSettings()
    {
        ViewFixture fixture;
        QVERIFY(open(fixture));
        // The smallest size is set by the view and reaches the window that holds it.
        QCOMPARE(fixture.window->minimumSize(), QSize(960, 620));
        click(fixture, fixture.item("openFolderButton"));
        QCOMPARE(fixture.workspace->openedFolders.size(), 1);
        QSignalSpy settings(fixture.coordinator.get(), &AppCoordinator::settingsRequested);
        click(fixture, fixture.item("settingsButton"));
        QCOMPARE(settings.count(), 1);
    }

    void aFocusRequestWhileOpenShowsTheCaptureUnfiltered()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        // The pinned filter and the search for "cat" both hide the older capture, so the request
        // can succeed only by dropping both.
        click(fixture, fixture.item("sidebarRow_pinned"));
        click(fixture, fixture.item("searchField"));
        type(fixture, "cat");

        fixture.coordinator->setFocusedScreenshotID(older->id());

        // Read straight after the request: filter, search and selection are changed within that
        // call. The card is waited for, since the grid has to bring it back first.
        QCOMPARE(text(fixture.item("libraryTitle")), QStringLiteral("All Screenshots"));
        QCOMPARE(text(fixture.item("searchField")), QString());
        QCOMPARE(state->selectedItem(), older);
        QTRY_COMPARE(card(fixture, older)->property("isSelected").toBool(), true);
    }

    void aClosedWindowHoldsNoThumbnailAndShowsThemAgainWhenReopened()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture("Files");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        click(fixture, card(fixture, item));
        // The card's thumbnail and the large preview are collected while the window is open. The
        // same items are examined after closing and after reopening, so they must stay alive
        // throughout.
        const QList<QQuickItem *> images{
            inside(card(fixture, item), QStringLiteral("cardThumbnail")),
            fixture.item("detailPreview")};
        for (QQuickItem *image : images) {
            QVERIFY(image);
            // Loading may finish later, so the test waits for both pictures; otherwise the empty
            // status after closing would prove nothing.
            QTRY_COMPARE(image->property("status").toInt(), imageReady);
        }

        fixture.window->close();
        QTRY_VERIFY(!state->isShown());
        // A null status means that the image has no source, so the hidden window does not hold the
        // picture. Being merely invisible would leave the status at ready.
        for (QQuickItem *image : images)
            QCOMPARE(image->property("status").toInt(), imageNull);

        fixture.window->show();
        // Showing the window again must load the pictures without another click or a new
        // selection.
        for (QQuickItem *image : images)
            QTRY_COMPARE(image->property("status").toInt(), imageReady);
    }

    void closingTheWindowKeepsFilterSearchAndSelection()
    {
        ViewFixture fixture;
        ScreenshotItem *older = fixture.addCapture("Files");
        fixture.addCapture("Editor");
        LibraryViewState *state = open(fixture);
        QVERIFY(state);
        click(fixture, card(fixture, older));
        // Filter and search are chosen so that the selected capture passes both: it comes from
        // "Files", and "Fil" is the beginning of that name.
        click(fixture, fixture.item("sidebarRow_app:Files"));
        click(fixture, fixture.item("searchField"));
        type(fixture, "Fil");

        fixture.window->close();
        // Hiding is awaited before the window is shown again, so the state has really gone through
        // being closed and cannot pass by never having changed.
        QTRY_VERIFY(!state->isShown());
        fixture.window->show();
        QTRY_VERIFY(state->isShown());

        QCOMPARE(text(fixture.item("libraryTitle")), QStringLiteral("Files"));
        QCOMPARE(text(fixture.item("searchField")), QStringLiteral("Fil"));
        QCOMPARE(state->selectedItem(), older);
    }
};

// Needs a GUI application and a real display, since the tests depend on window activation, focus
// and the pointer.
QTEST_MAIN(tst_LibraryView)
#include "tst_LibraryView.moc"
