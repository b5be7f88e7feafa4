// The menu-bar panel in its window over a real library: sections and rows, the search,
// the 30 newest, copy feedback, the notices, the rows' buttons and menu, and what each
// opening of the popover re-reads.
#include "views/ViewFixture.h"

#include "model/ModelContext.h"
#include "model/ScreenshotItem.h"
#include "platform/paths/Paths.h"
#include "platform/store/ModelContainer.h"
#include "services/MLXModelManager.h"
#include "views/MenuBarRowState.h"
#include "views/MenuBarViewState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Several cases depend on this size: how many rows are built at once, which scroll offsets reach
// which section, and the point (186, 10), halfway across the 372 pixels and near the top.
const QSize panelSize(372, 530);

// Every item under root with that objectName, in the visual tree's order.
QList<QQuickItem *> findAll(QQuickItem *root, const QString &objectName)
{
    // Walks depth first, a parent before its children, and includes hidden items; callers pass the
    // result through shown() when that matters.
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == objectName)
        found << root;
    // The search goes on below a match too, so nested items of the same name would each be found.
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        found << findAll(child, objectName);
    return found;
}

// Items that are on screen: visible themselves and all the way up.
QList<QQuickItem *> shown(const QList<QQuickItem *> &items)
{
    // QQuickItem's isVisible() already takes the parents into account but knows nothing of
    // position: a row scrolled out of the list's view still counts as long as it exists.
    QList<QQuickItem *> visible;
    for (QQuickItem *item : items)
        if (item->isVisible())
            visible << item;
    return visible;
}

} // namespace

// Each case builds its own ViewFixture, fills the library or the store, loads the panel, and then
// acts on it with mouse and key events. Items are found by objectName, so renaming one in the QML
// breaks the cases that look for it. Results that need the event loop, such as filtering or a
// window being exposed, are awaited with the QTRY macros; plain checks stand where the change must
// already have happened.
class tst_MenuBarView : public QObject
{
    Q_OBJECT

private:
    // The panel's rows on screen, top to bottom.
    static QList<QQuickItem *> rows(const ViewFixture &fixture)
    {
        // Delegates of a list view don't come in screen order among their siblings, since they are
        // made and released as the list changes. Sorting by scene position gives the order a user
        // sees.
        QList<QQuickItem *> all =
            shown(findAll(fixture.window->contentItem(), QStringLiteral("screenshotRow")));
        std::sort(all.begin(), all.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return all;
    }

    // Takes for granted that each row has an item named rowAppName; the result is used without a
    // null check.
    static QStringList rowApps(const ViewFixture &fixture)
    {
        QStringList apps;
        for (QQuickItem *row : rows(fixture))
            apps << findQuickItem(row, QStringLiteral("rowAppName"))->property("text").toString();
        return apps;
    }

    // The number of entries in the list's model. It can exceed rows().size(), because only rows
    // near the viewport are built.
    static int listCount(const ViewFixture &fixture)
    {
        return fixture.item(QStringLiteral("menuScreenshotList"))->property("count").toInt();
    }

    // A missing item gives an empty string, so a comparison with an expected text fails instead of
    // crashing. Names that repeat in each row, such as rowDetailText, are asked for only when a
    // single row is listed.
    static QString text(const ViewFixture &fixture, const QString &objectName)
    {
        QQuickItem *item = fixture.item(objectName);
        return item ? item->property("text").toString() : QString();
    }

    // The state object lives somewhere below the row in the QObject tree. The result is null if
    // there is none, and callers use it unchecked.
    static MenuBarRowState *rowState(QQuickItem *row)
    {
        return row->findChild<MenuBarRowState *>();
    }

    // Closes the popover's window and opens it again, as the tray does.
    static void reopen(ViewFixture &fixture)
    {
        fixture.window->hide();
        fixture.window->show();
        // Like the other checks in these helpers, a failure returns from the helper only. The test
        // is marked as failed, but the calling slot runs on.
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    }

    static void click(ViewFixture &fixture, QQuickItem *item,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(item);
        // The event goes to the window at the item's centre, not to the item itself, so whatever
        // lies on top there receives it, as with a real click.
        QTest::mouseClick(fixture.window.get(), button, {}, windowCentre(item));
    }

    // Moves the pointer without pressing. The buttons that appear on hover take a turn of the
    // event loop, so callers wait for them before clicking.
    static void hover(ViewFixture &fixture, QQuickItem *item)
    {
        QTest::mouseMove(fixture.window.get(), windowCentre(item));
    }

    // Reads the first entry of the row's buttons, which is the copy button.
    static QString copySymbol(QQuickItem *row)
    {
        return rowState(row)
            ->actionButtons()
            .first()
            .toMap()
            .value(QStringLiteral("symbol"))
            .toString();
    }

    // ToolTip.text is an attached property. Its type name can only be resolved with the imports of
    // the control's own QML context, hence the context argument. The text is read whether or not
    // the tip is showing.
    static QString toolTip(QQuickItem *control)
    {
        return QQmlProperty(control, QStringLiteral("ToolTip.text"), qmlContext(control))
            .read()
            .toString();
    }

    static void openMenu(ViewFixture &fixture, QQuickItem *row)
    {
        click(fixture, row, Qt::RightButton);
        // Waits first for the item to exist and then for it to be visible; the second check would
        // otherwise dereference a null pointer.
        QTRY_VERIFY(fixture.item(QStringLiteral("copyMenuItem")));
        QTRY_VERIFY(fixture.item(QStringLiteral("copyMenuItem"))->isVisible());
    }

    // The row's context menu, top to bottom; "—" for the divider. Closes it again.
    static void readMenu(ViewFixture &fixture, QQuickItem *row, QStringList &titles)
    {
        // The titles come back through a parameter because the QTRY and QVERIFY macros contain a
        // plain return, which needs a function returning void.
        openMenu(fixture, row);
        QList<QQuickItem *> entries;
        for (const QString &name :
             {QStringLiteral("copyMenuItem"), QStringLiteral("pinMenuItem"),
              QStringLiteral("openMenuItem"), QStringLiteral("revealMenuItem"),
              QStringLiteral("menuSeparator"), QStringLiteral("trashMenuItem")})
            entries << fixture.item(name);
        // The names above are only a list to look up. Sorting by position makes the result the
        // order on screen, so a moved entry is noticed.
        std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        // Callers pass the same list again for a second reading, so the old titles must go first.
        titles.clear();
        for (QQuickItem *entry : entries)
            titles << (entry->objectName() == QLatin1String("menuSeparator")
                           ? QStringLiteral("—")
                           : entry->property("text").toString());
        QTest::keyClick(fixture.window.get(), Qt::Key_Escape);
        // The menu counts as closed when its items are either gone or hidden. Without this wait
        // the next click could still land on the open menu.
        QTRY_VERIFY(!fixture.item(QStringLiteral("copyMenuItem")) ||
                    !fixture.item(QStringLiteral("copyMenuItem"))->isVisible());
    }

    // A record of a capture of "App n" made at created, whose file is not there.
    static ScreenshotItem *record(int n, const QDateTime &created)
    {
        auto *item = new ScreenshotItem;
        // A fresh id for each record, so that many of them can sit in one store side by side.
        item->setId(QUuid::createUuid());
        item->setFileName(QStringLiteral("Tessarine_%1.png").arg(n));
        item->setFilePath(QStringLiteral("/nonexistent/") + item->fileName());
        item->setSourceAppName(QStringLiteral("App %1").arg(n));
        item->setCreationDate(created);
        item->setCaptureTypeRaw(QStringLiteral("area"));
        return item;
    }

    // Writes records into the store file through a connection of its own, as another
    // process would, without the library hearing of it.
    static void storeBehindTheLibrary(ViewFixture &fixture, const QList<ScreenshotItem *> &items)
    {
        // This must be the very file the fixture's library opens; records written elsewhere would
        // never show in the panel.
        const QString path = QDir(fixture.coordinator->platform().paths->applicationSupportFolder())
                                 .filePath(QStringLiteral("Tessarine/Tessarine.store"));
        auto container = ModelContainer::open(path);
        QVERIFY2(container, container ? "" : qPrintable(container.error().description()));
        // Declared after the container it works on, so it is destroyed before it.
        ModelContext context(container->get());
        for (ScreenshotItem *item : items)
            context.insert(item);
        // A failed save must stop here, or the case would go on to wait for rows that never
        // reached the file.
        QVERIFY(context.save());
    }

    // A full collection, and the deletions it queued.
    static void collectGarbage(ViewFixture &fixture)
    {
        // Objects the collector gives up may be deleted through deleteLater(). Sending the
        // deferred deletions at once, for all receivers, means that a later check sees their
        // effect without waiting for the event loop.
        fixture.coordinator->qmlShell()->engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void typeSearch(ViewFixture &fixture, const QString &typed)
    {
        QQuickItem *field = fixture.item(QStringLiteral("menuSearchField"));
        // The field isn't clicked: it has to hold the focus by itself, after an opening as well as
        // after the clear button. Keys sent earlier would go to another item.
        QTRY_VERIFY(field->hasActiveFocus());
        // Characters are added to what the field already holds, so typing "f" and then "ire"
        // searches for "fire". Only Latin-1 characters can be sent this way.
        for (const QChar c : typed)
            QTest::keyClick(fixture.window.get(), c.toLatin1());
    }

private slots:
    // QTest calls this before each test function and each data row, so the check is in place
    // before a fixture loads any QML.
    void init()
    {
        // A QML error in the panel shows only as a warning; here it fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/Tessarine|QQmlComponent")));
    }

    // A row whose neighbours leave while its detail line turns into an excerpt keeps its
    // lines in place: the excerpt under the title, not over it.
    void theDetailLineStaysUnderTheTitleWhileTheListNarrows()
    {
        ViewFixture fixture;
        ScreenshotItem *report = fixture.addCapture(QStringLiteral("XTerm"));
        // Only this capture contains "invoice"; the other three read "build passed" and leave the
        // list while the word is typed. The line breaks show that the excerpt joins them into one
        // line, as "invoice backlog" runs across none of them.
        report->setOcrText(QStringLiteral(
            "Quarterly report for the northern region. Revenue grew by eleven\npercent while "
            "the costs of shipping stayed flat; the invoice backlog\nwas cleared in March"));
        report->setOcrCompleted(true);
        for (int i = 0; i < 3; ++i)
            fixture.addCapture(QStringLiteral("XTerm"))->setOcrText(QStringLiteral("build passed"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 4);
        // One letter per drawn frame, so the list really is laid out in the states between four
        // rows and one. Typed in one go, the word could skip those steps and the row would never
        // have to move.
        for (const QChar c : QStringLiteral("invoice")) {
            // A new spy for each letter, so a frame drawn for the letter before doesn't count.
            QSignalSpy frames(fixture.window.get(), &QQuickWindow::frameSwapped);
            typeSearch(fixture, QString(c));
            QTRY_VERIFY(frames.count() > 0);
        }
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        QQuickItem *title = findQuickItem(row, QStringLiteral("rowAppName"));
        QQuickItem *detail = findQuickItem(row, QStringLiteral("rowDetailText"));
        QTRY_VERIFY(detail->isVisible());
        QVERIFY(detail->property("text").toString().contains(QStringLiteral("invoice backlog")));
        // Both boxes are mapped to scene coordinates, since the two texts may have different
        // parents and their own y values could not be compared.
        const QRectF titleBox = title->mapRectToScene(title->boundingRect());
        const QRectF detailBox = detail->mapRectToScene(detail->boundingRect());
        // One pixel of overlap is allowed for rounding. On failure the message gives the edges
        // that were measured.
        QVERIFY2(detailBox.top() >= titleBox.bottom() - 1,
                 qPrintable(QStringLiteral("title %1-%2, detail from %3")
                                .arg(titleBox.top())
                                .arg(titleBox.bottom())
                                .arg(detailBox.top())));
        // Inside the row, left of its time.
        QVERIFY(detailBox.right() <= row->mapRectToScene(row->boundingRect()).right());
    }

    void sectionsAndRowsAppearNewestFirst()
    {
        ViewFixture fixture;
        // Added first and then dated 40 days back, which puts it last and under "Older". The other
        // two are of today, and the one added later comes first.
        ScreenshotItem *older = fixture.addCapture(QStringLiteral("Calendar"));
        older->setCreationDate(QDateTime::currentDateTimeUtc().addDays(-40));
        fixture.addCapture(QStringLiteral("Terminal"));
        fixture.addCapture(QStringLiteral("Firefox"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));

        QTRY_COMPARE(rowApps(fixture), (QStringList{"Firefox", "Terminal", "Calendar"}));
        QStringList sections;
        for (QQuickItem *title :
             shown(findAll(fixture.window->contentItem(), QStringLiteral("menuSectionTitle"))))
            sections << title->property("text").toString();
        QCOMPARE(sections, (QStringList{"Today", "Older"}));
        // The count covers the whole library, over all sections.
        QCOMPARE(text(fixture, QStringLiteral("captureCount")), QStringLiteral("3 snaps"));
        QVERIFY(!fixture.item(QStringLiteral("emptyState"))->isVisible());

        // The headers' component outlives a garbage collection: a search that empties the
        // list and a clear that brings the sections back build new headers from it.
        QObject *section = fixture.item(QStringLiteral("menuScreenshotList"))
                               ->property("section")
                               .value<QObject *>();
        // A QPointer turns null when its object is deleted. The first check shows that there was a
        // component at all, and the one after the collection shows that it survived.
        const QPointer<QObject> header = section->property("delegate").value<QObject *>();
        QVERIFY(header);
        collectGarbage(fixture);
        QVERIFY(header);
        typeSearch(fixture, QStringLiteral("zzz"));
        QTRY_VERIFY(fixture.item(QStringLiteral("emptyState"))->isVisible());
        // Collected once more while the list is empty, when no header on screen is using the
        // component.
        collectGarbage(fixture);
        click(fixture, fixture.item(QStringLiteral("clearSearchButton")));
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Firefox", "Terminal", "Calendar"}));
        // Both headers, "Today" and "Older", have to be back, built from the same component.
        QTRY_COMPARE(
            shown(findAll(fixture.window->contentItem(), QStringLiteral("menuSectionTitle")))
                .size(),
            2);
    }

    void theSectionHeaderStaysPinnedWhileItsRowsScroll()
    {
        ViewFixture fixture;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<ScreenshotItem *> records;
        // Ten of today (a minute apart, all after midnight), ten of two months ago.
        const QDateTime midnight = QDate::currentDate().startOfDay().toUTC();
        // App 0 is dated ten minutes past midnight and App 9 one minute past, then App 10 to App
        // 19 sixty days back, each older than the one before. Newest first is therefore the order
        // of the numbers. Counting back from now instead would push some of the first ten into
        // yesterday during the first minutes of a day.
        for (int i = 0; i < 20; ++i)
            records << record(i, i < 10 ? midnight.addSecs(60 * (10 - i))
                                        : now.addDays(-60).addSecs(-60 * i));
        storeBehindTheLibrary(fixture, records);
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QQuickItem *list = fixture.item(QStringLiteral("menuScreenshotList"));
        // The list must hold all records before it is scrolled, as the offsets below count on
        // their full height.
        QTRY_COMPARE(listCount(fixture), 20);

        // The title of the header that sits at the top of the list, if one does.
        const auto pinnedTitle = [&] {
            // A header counts as pinned within one pixel of the list's top edge. While one header
            // pushes the other out there may be none, and the empty string then keeps the QTRY
            // checks waiting.
            const qreal top = list->mapToScene({0, 0}).y();
            for (QQuickItem *title : shown(findAll(list, QStringLiteral("menuSectionHeader")))) {
                if (qAbs(title->mapToScene({0, 0}).y() - top) < 1)
                    return findQuickItem(title, QStringLiteral("menuSectionTitle"))
                        ->property("text")
                        .toString();
            }
            return QString();
        };
        // Whether the row of that application has scrolled up past the list's top.
        const auto scrolledAway = [&](const QString &app) {
            // A row has scrolled away once its lower edge is above the list's top. A row that
            // isn't found counts as gone too, because the list releases rows far outside its view;
            // so ask only about rows above the viewport.
            for (QQuickItem *row : rows(fixture)) {
                if (findQuickItem(row, QStringLiteral("rowAppName"))->property("text") == app)
                    return row->mapToScene({0, row->height()}).y() < list->mapToScene({0, 0}).y();
            }
            return true;
        };
        QTRY_COMPARE(pinnedTitle(), QStringLiteral("Today"));
        // 300 pixels down is past App 0 but still among the ten rows of today, so the header has
        // to stay while its first row has left.
        list->setProperty("contentY", 300);
        QTRY_COMPARE(pinnedTitle(), QStringLiteral("Today"));
        QVERIFY(scrolledAway(QStringLiteral("App 0")));
        // 1100 pixels is past all ten rows of today, and the next header takes over. A different
        // row height or number of records would need other offsets.
        list->setProperty("contentY", 1100);
        QTRY_COMPARE(pinnedTitle(), QStringLiteral("Older"));
        QVERIFY(scrolledAway(QStringLiteral("App 9")));
    }

    void theModelBadgeFollowsTheModelManager()
    {
        ViewFixture fixture;
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QQuickItem *badge = fixture.item(QStringLiteral("modelStatusBadge"));
        MLXModelManager *models = fixture.coordinator->mlxModelManager();
        // The model is unavailable on this build: no badge.
        QVERIFY(!badge->isVisible());
        // The manager's state is set by hand, so no model is loaded; the badge only has to follow
        // the property.
        models->setState(MLXModelState::ready(QStringLiteral("mlx-community/a")));
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(text(fixture, QStringLiteral("modelStatusBadgeText")), QStringLiteral("MLX"));
        // Running inference changes the text of a badge that is already there, and the binding
        // updates at once, so no wait is needed.
        models->setRunningInference(true);
        QCOMPARE(text(fixture, QStringLiteral("modelStatusBadgeText")), QStringLiteral("AI OCR"));
        // Inference is ended before the model goes away, which leaves the state as the only reason
        // for the badge to hide.
        models->setRunningInference(false);
        models->setState(MLXModelState::unavailable(QStringLiteral("no")));
        QTRY_VERIFY(!badge->isVisible());
    }

    void theSearchNarrowsTheListAndTheClearButtonRestoresIt()
    {
        ViewFixture fixture;
        ScreenshotItem *terminal = fixture.addCapture(QStringLiteral("Terminal"));
        // The one capture with recognised text. It contains "rule" but no "f", so the first search
        // drops it and the last finds only it.
        terminal->setOcrText(QStringLiteral("make: *** No rule to make target 'install'"));
        fixture.addCapture(QStringLiteral("Firefox"));
        fixture.addCapture(QStringLiteral("Files"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(listCount(fixture), 3);
        QQuickItem *clear = fixture.item(QStringLiteral("clearSearchButton"));
        QVERIFY(!clear->isVisible());

        // Every keystroke filters: the first letter already narrows and shows the button.
        typeSearch(fixture, QStringLiteral("f"));
        // A small "f" finds both names that start with a capital one. Files was added last, so it
        // comes first.
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Files", "Firefox"}));
        QVERIFY(clear->isVisible());
        // Added to the "f" in the field, this makes "fire", which no longer fits Files.
        typeSearch(fixture, QStringLiteral("ire"));
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Firefox"}));

        // The recognised text is searched too, and its excerpt is the row's detail line.
        click(fixture, clear);
        // One click both empties the field and brings back the full list; the button then hides
        // itself, as there is nothing left to clear.
        QTRY_COMPARE(listCount(fixture), 3);
        QCOMPARE(text(fixture, QStringLiteral("menuSearchField")), QString());
        QVERIFY(!clear->isVisible());
        typeSearch(fixture, QStringLiteral("rule"));
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Terminal"}));
        // The text is shorter than the limit for an excerpt, so it appears whole, without an
        // ellipsis.
        QCOMPARE(text(fixture, QStringLiteral("rowDetailText")),
                 QStringLiteral("make: *** No rule to make target 'install'"));

        click(fixture, clear);
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Files", "Firefox", "Terminal"}));
    }

    void theThirtyNewestAreListedAndTheCountHasThemAll()
    {
        ViewFixture fixture;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<ScreenshotItem *> records;
        // App 0 is the newest and App 30 the oldest, a minute apart. Of these 31 the list keeps
        // App 0 to App 29.
        for (int i = 0; i < 31; ++i)
            records << record(i, now.addSecs(-60 * i));
        storeBehindTheLibrary(fixture, records);
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(listCount(fixture), 30);
        // The count comes from the library and not from the list, so the limit of 30 doesn't show
        // in it.
        QCOMPARE(text(fixture, QStringLiteral("captureCount")), QStringLiteral("31 snaps"));
        auto *list = fixture.item(QStringLiteral("menuScreenshotList"));
        // Lazy: only the rows in view are built.
        QVERIFY(rows(fixture).size() < 10);
        // The last rows don't exist until the view gets there. With the view at the end, App 29
        // must be built, and App 30 would be next to it if it were listed.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(rowApps(fixture).contains(QStringLiteral("App 29")));
        QVERIFY(!rowApps(fixture).contains(QStringLiteral("App 30")));
    }

    void theEmptyStatesFollowTheSearchAndTheAreaShortcut()
    {
        ViewFixture fixture;
        // Settings outlive a fixture in this process.
        fixture.settings().resetShortcutsToDefaults();
        // Loaded with an empty library, so the empty state is there from the start and no search
        // is involved.
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_VERIFY(fixture.item(QStringLiteral("emptyState"))->isVisible());
        QCOMPARE(text(fixture, QStringLiteral("emptyStateTitle")),
                 QStringLiteral("No Screenshots Yet"));
        QCOMPARE(text(fixture, QStringLiteral("emptyStateDescription")),
                 QStringLiteral("Use the quick-capture buttons above or press ⇧⌘2 to capture "
                                "your screen."));
        QCOMPARE(text(fixture, QStringLiteral("captureCount")), QStringLiteral("0 snaps"));

        // Changed while the panel is open: the sentence and the area tile must both take the new
        // shortcut without another opening.
        fixture.settings().setAreaCaptureShortcut(HotkeyShortcut{21, 6400});
        QCOMPARE(text(fixture, QStringLiteral("emptyStateDescription")),
                 QStringLiteral("Use the quick-capture buttons above or press ⌃⌥⌘4 to capture "
                                "your screen."));
        QCOMPARE(fixture.item(QStringLiteral("quickCaptureAreaButton"))
                     ->findChild<QQuickItem *>(QStringLiteral("shortcutText"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("⌃⌥⌘4"));

        // A single space already counts as a search here: the title changes although the library
        // is empty, and the clear button appears.
        typeSearch(fixture, QStringLiteral(" "));
        QTRY_COMPARE(text(fixture, QStringLiteral("emptyStateTitle")),
                     QStringLiteral("No Matching Captures"));
        QCOMPARE(text(fixture, QStringLiteral("emptyStateDescription")),
                 QStringLiteral("Try searching by app name, tag, filename, or text inside the "
                                "screenshot."));
        QVERIFY(fixture.item(QStringLiteral("clearSearchButton"))->isVisible());
    }

    void aCopyShowsTheCheckmarkForOneAndAHalfSecondsAfterThePointerLeft()
    {
        ViewFixture fixture;
        fixture.addCapture(QStringLiteral("Terminal"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        QQuickItem *actions = findQuickItem(row, QStringLiteral("rowHoverActions"));
        QVERIFY(!actions->isVisible());
        // The buttons exist but stay hidden until the pointer is on the row, so they can't be
        // clicked before this.
        hover(fixture, row);
        QTRY_VERIFY(actions->isVisible());
        QVERIFY(rowState(row)->isHovered());

        QElapsedTimer sinceCopy;
        // Started before the click, so the time measured can only be longer than the time the
        // checkmark was shown, never shorter.
        sinceCopy.start();
        click(fixture, findQuickItem(row, QStringLiteral("copyRowButton")));
        // A copy puts the picture on the pasteboard in two forms, as an image and as PNG data.
        QVERIFY(!fixture.pasteboard->image.isNull());
        QVERIFY(!fixture.pasteboard->pngData.isEmpty());
        QVERIFY(rowState(row)->isCopied());
        QCOMPARE(copySymbol(row), QStringLiteral("checkmark"));
        // The copy button is no click on the row.
        QVERIFY(!fixture.coordinator->focusedScreenshotID());

        // A point near the top of the panel, outside the row, so the hover ends while the copy
        // mark is still on.
        QTest::mouseMove(fixture.window.get(), QPoint(186, 10));
        QTRY_VERIFY(!rowState(row)->isHovered());
        // Not hovered any more, yet still visible: the copy mark alone holds the buttons up.
        QVERIFY(actions->isVisible());
        // The three seconds are only an upper bound for the wait; the lower bound is the next
        // check, 1450 ms, which leaves 50 ms of slack below the one and a half seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!actions->isVisible(), 3000);
        QVERIFY2(sinceCopy.elapsed() >= 1450, qPrintable(QString::number(sinceCopy.elapsed())));
        QCOMPARE(copySymbol(row), QStringLiteral("doc.on.doc"));
    }

    void aCopyMovesToTheRowCopiedLast()
    {
        ViewFixture fixture;
        fixture.addCapture(QStringLiteral("Terminal"));
        fixture.addCapture(QStringLiteral("Firefox"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 2);
        // The rows are taken once, before any copying, so that index 0 and 1 mean the same rows in
        // the checks below.
        const QList<QQuickItem *> both = rows(fixture);
        for (QQuickItem *row : both) {
            hover(fixture, row);
            QTRY_VERIFY(findQuickItem(row, QStringLiteral("copyRowButton"))->isVisible());
            click(fixture, findQuickItem(row, QStringLiteral("copyRowButton")));
        }
        // Only one row carries the mark: the second copy takes it from the first row straight
        // away, without waiting for its time to run out.
        QVERIFY(!rowState(both.at(0))->isCopied());
        QVERIFY(rowState(both.at(1))->isCopied());
        // The moved mark also ends by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!rowState(both.at(1))->isCopied(), 3000);
    }

    void aCaptureWhoseFileIsGoneIsNotMarkedAsCopied()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture(QStringLiteral("Terminal"));
        // Removed after the library has the record but before the panel loads, so the thumbnail
        // has no file to read either.
        QVERIFY(QFile::remove(item->filePath()));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        // The placeholder stands in for the thumbnail.
        QTRY_VERIFY(findQuickItem(row, QStringLiteral("thumbnailPlaceholder"))->isVisible());
        hover(fixture, row);
        QTRY_VERIFY(findQuickItem(row, QStringLiteral("copyRowButton"))->isVisible());
        click(fixture, findQuickItem(row, QStringLiteral("copyRowButton")));
        // Counts writes instead of looking at the content: a failed copy must not touch what the
        // user had on the pasteboard.
        QCOMPARE(fixture.pasteboard->writeCount, 0);
        QVERIFY(!rowState(row)->isCopied());
        QCOMPARE(copySymbol(row), QStringLiteral("doc.on.doc"));
    }

    void thePermissionBannerFollowsTheFlagAtEachOpening()
    {
        ViewFixture fixture;
        // Set before the panel loads, because the panel reads the permission when it opens.
        fixture.captureAccess->setGranted(false);
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QQuickItem *banner = fixture.item(QStringLiteral("permissionBanner"));
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(findQuickItem(banner, QStringLiteral("bannerText"))->property("text").toString(),
                 QStringLiteral("Screen Recording permission required"));
        QSignalSpy onboarding(fixture.coordinator.get(), &AppCoordinator::onboardingRequested);
        // The button itself grants nothing; it asks the coordinator for the onboarding, and the
        // spy sees that request.
        click(fixture, fixture.item(QStringLiteral("grantButton")));
        QCOMPARE(onboarding.count(), 1);

        // Granted while the popover was closed: gone at the next opening.
        fixture.captureAccess->setGranted(true);
        // The flag isn't watched while the panel is open, so the banner is still there right after
        // the change and goes only with the next opening.
        QVERIFY(banner->isVisible());
        reopen(fixture);
        QTRY_VERIFY(!banner->isVisible());
    }

    void theErrorBannerShowsTheMessageUntilDismissed()
    {
        ViewFixture fixture;
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QQuickItem *banner = fixture.item(QStringLiteral("errorBanner"));
        QVERIFY(!banner->isVisible());
        const QString message =
            QStringLiteral("Failed to save screenshot: the disk is full, and a long explanation "
                           "follows so that the message needs more than one line in the panel, "
                           "even two, and then some more words that are cut off");
        // Set straight on the coordinator, so no capture has to fail for the banner to be seen.
        fixture.coordinator->setLastErrorMessage(message);
        QTRY_VERIFY(banner->isVisible());
        QQuickItem *label = findQuickItem(banner, QStringLiteral("bannerText"));
        QCOMPARE(label->property("text").toString(), message);
        // The line count depends on the layout and may need a moment. The label keeps the whole
        // message in its text property and only draws it cut off after two lines.
        QTRY_COMPARE(label->property("lineCount").toInt(), 2);
        QVERIFY(label->property("truncated").toBool());

        // Created after the message was set, so the one change it counts is the dismissal.
        QSignalSpy changed(fixture.coordinator.get(), &AppCoordinator::lastErrorMessageChanged);
        click(fixture, fixture.item(QStringLiteral("dismissErrorButton")));
        QCOMPARE(fixture.coordinator->lastErrorMessage(), std::nullopt);
        QCOMPARE(changed.count(), 1);
        QTRY_VERIFY(!banner->isVisible());
    }

    void aClickOnTheRowOpensTheLibraryButItsButtonsDoNot()
    {
        ViewFixture fixture;
        ScreenshotItem *kept = fixture.addCapture(QStringLiteral("Terminal"));
        fixture.addCapture(QStringLiteral("Firefox"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 2);
        QSignalSpy library(fixture.coordinator.get(), &AppCoordinator::libraryRequested);

        // Firefox was added last and is the first row.
        QQuickItem *firefox = rows(fixture).first();
        hover(fixture, firefox);
        QTRY_VERIFY(findQuickItem(firefox, QStringLiteral("trashRowButton"))->isVisible());
        click(fixture, findQuickItem(firefox, QStringLiteral("trashRowButton")));
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Terminal"}));
        QCOMPARE(fixture.storage().count(), 1);
        // The trash button lies inside the row, so a click that went through it would have asked
        // for the library.
        QCOMPARE(library.count(), 0);

        // Anywhere else on the row, the gaps and the thumbnail included.
        QQuickItem *terminal = rows(fixture).first();
        // Thirty pixels from the right edge and four below the top: a spot that belongs to none of
        // the buttons.
        QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {},
                          terminal->mapToScene({terminal->width() - 30, 4}).toPoint());
        QCOMPARE(library.count(), 1);
        // The signal carries the id of the clicked capture, and the coordinator remembers the same
        // id as the one to focus.
        QCOMPARE(library.first().first().toUuid(), kept->id());
        QCOMPARE(fixture.coordinator->focusedScreenshotID(), kept->id());
    }

    void thePinButtonAndTheMenuSwapWithThePin()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture(QStringLiteral("Terminal"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        QQuickItem *mark = findQuickItem(row, QStringLiteral("rowPinMark"));
        QVERIFY(!mark->isVisible());
        hover(fixture, row);
        QQuickItem *pin = findQuickItem(row, QStringLiteral("pinRowButton"));
        QTRY_VERIFY(pin->isVisible());
        QCOMPARE(toolTip(pin), QStringLiteral("Pin (Exempt from Auto-Delete)"));
        QCOMPARE(toolTip(findQuickItem(row, QStringLiteral("copyRowButton"))),
                 QStringLiteral("Copy to Clipboard"));
        QCOMPARE(toolTip(findQuickItem(row, QStringLiteral("trashRowButton"))),
                 QStringLiteral("Move to Trash"));
        QStringList menu;
        readMenu(fixture, row, menu);
        // value() gives an empty string for a missing entry, so a menu that could not be read
        // fails this comparison instead of running out of range.
        QCOMPARE(menu.value(1), QStringLiteral("Pin Screenshot"));

        // Found again instead of using the earlier pointer, as opening the menu in between moved
        // the pointer and the hover state with it.
        click(fixture, findQuickItem(row, QStringLiteral("pinRowButton")));
        QVERIFY(item->isPinned());
        QVERIFY(mark->isVisible());
        // The change of the pin may have rebuilt the button, so the pointer from before is not
        // used again.
        pin = findQuickItem(row, QStringLiteral("pinRowButton"));
        QCOMPARE(toolTip(pin), QStringLiteral("Unpin"));
        readMenu(fixture, row, menu);
        // The complete menu in screen order, with the divider keeping the trash apart from the
        // rest.
        QCOMPARE(menu, (QStringList{"Copy Image", "Unpin Screenshot", "Open in Library",
                                    "Reveal in Finder", "—", "Move to Trash"}));
        // Neither the pin button nor two openings of the menu counted as a click on the row.
        QVERIFY(!fixture.coordinator->focusedScreenshotID());
    }

    void theContextMenuRunsTheRowsActions()
    {
        ViewFixture fixture;
        ScreenshotItem *item = fixture.addCapture(QStringLiteral("Terminal"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        const QString path = item->filePath();

        // Choosing an entry closes the menu, so it is opened anew before each action.
        openMenu(fixture, row);
        click(fixture, fixture.item(QStringLiteral("revealMenuItem")));
        QCOMPARE(fixture.workspace->revealedFiles, (QStringList{path}));
        openMenu(fixture, row);
        click(fixture, fixture.item(QStringLiteral("copyMenuItem")));
        QVERIFY(!fixture.pasteboard->image.isNull());
        QTRY_VERIFY(rowState(row)->isCopied());
        openMenu(fixture, row);
        click(fixture, fixture.item(QStringLiteral("pinMenuItem")));
        QVERIFY(item->isPinned());
        QSignalSpy library(fixture.coordinator.get(), &AppCoordinator::libraryRequested);
        openMenu(fixture, row);
        click(fixture, fixture.item(QStringLiteral("openMenuItem")));
        QCOMPARE(library.count(), 1);
        // The trash comes last because it removes the only row; neither the row nor the item may
        // be used after it.
        openMenu(fixture, row);
        click(fixture, fixture.item(QStringLiteral("trashMenuItem")));
        QTRY_COMPARE(fixture.storage().count(), 0);
        QTRY_VERIFY(fixture.item(QStringLiteral("emptyState"))->isVisible());
    }

    void aRowShowsItsCaptureLive()
    {
        ViewFixture fixture;
        ScreenshotItem *item =
            fixture.addCapture(QStringLiteral("Files"), Qt::darkCyan, QSize(320, 200));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(rows(fixture).size(), 1);
        QQuickItem *row = rows(fixture).first();
        QQuickItem *indexing = findQuickItem(row, QStringLiteral("rowIndexing"));
        // The start: nothing recognised and no summary, so the size line shows with its indexing
        // note and the detail line is hidden.
        QVERIFY(findQuickItem(row, QStringLiteral("rowSizeLine"))->isVisible());
        QVERIFY(indexing->isVisible());
        QVERIFY(!findQuickItem(row, QStringLiteral("rowDetail"))->isVisible());

        // Five tags set on the capture itself, with the panel open; the row may show only the
        // first three, in this order.
        item->setTags({QStringLiteral("Work"), QStringLiteral("Receipts"), QStringLiteral("Travel"),
                       QStringLiteral("Code"), QStringLiteral("Design")});
        item->setOcrCompleted(true);
        QTRY_VERIFY(!indexing->isVisible());
        QStringList chips;
        for (QQuickItem *chip : shown(findAll(row, QStringLiteral("tagChip"))))
            chips << chip->property("text").toString();
        QCOMPARE(chips, (QStringList{"Work", "Receipts", "Travel"}));

        // A summary replaces the size line: the two never show together.
        item->setAiSummary(QStringLiteral("A folder of receipts"));
        QTRY_VERIFY(findQuickItem(row, QStringLiteral("rowDetail"))->isVisible());
        QCOMPARE(text(fixture, QStringLiteral("rowDetailText")),
                 QStringLiteral("A folder of receipts"));
        QVERIFY(!findQuickItem(row, QStringLiteral("rowSizeLine"))->isVisible());
    }

    void eachOpeningReadsTheStoreAgainAndKeepsTheSearch()
    {
        ViewFixture fixture;
        fixture.addCapture(QStringLiteral("Terminal"));
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QTRY_COMPARE(listCount(fixture), 1);
        // One letter that fits both the Terminal here and the Editor written later, so the search
        // doesn't hide the new row.
        typeSearch(fixture, QStringLiteral("e"));
        QTRY_COMPARE(listCount(fixture), 1);

        // Another process (an earlier run's fallback, say) wrote a record behind our back.
        auto *written = new ScreenshotItem;
        written->setId(QUuid::createUuid());
        written->setFileName(QStringLiteral("Tessarine_elsewhere.png"));
        written->setSourceAppName(QStringLiteral("Editor"));
        written->setCreationDate(QDateTime::currentDateTimeUtc());
        storeBehindTheLibrary(fixture, {written});
        // Nothing has told the library about the new record, so the list is unchanged until the
        // panel opens again.
        QCOMPARE(listCount(fixture), 1);
        reopen(fixture);
        // The record written last is the newer one. It also passes the search, which was applied
        // again to the fresh records.
        QTRY_COMPARE(rowApps(fixture), (QStringList{"Editor", "Terminal"}));
        QCOMPARE(text(fixture, QStringLiteral("captureCount")), QStringLiteral("2 snaps"));
        QCOMPARE(text(fixture, QStringLiteral("menuSearchField")), QStringLiteral("e"));
    }

    void theTilesTheSwitchAndTheFooterReachTheCoordinator()
    {
        ViewFixture fixture;
        // Settings outlive a fixture in this process.
        fixture.settings().resetShortcutsToDefaults();
        // Set to a known value before the panel loads, so that the one click below has to turn it
        // on.
        fixture.settings().setCopyToClipboardAutomatically(false);
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), panelSize));
        QStringList shortcuts;
        for (const QString &tile :
             {QStringLiteral("quickCaptureAreaButton"), QStringLiteral("quickCaptureWindowButton"),
              QStringLiteral("quickCaptureFullScreenButton")}) {
            // Each tile has its own shortcutText, so it is looked up inside the tile and not in
            // the whole window.
            shortcuts << fixture.item(tile)
                             ->findChild<QQuickItem *>(QStringLiteral("shortcutText"))
                             ->property("text")
                             .toString();
        }
        QCOMPARE(shortcuts, (QStringList{"⇧⌘2", "⇧⌘6", "⇧⌘3"}));

        // Without the permission a tile closes the popover and opens the onboarding.
        fixture.captureAccess->setGranted(false);
        // Both spies are made before the click, as the tile is expected to send the two requests
        // while the click is handled.
        QSignalSpy closes(fixture.coordinator.get(), &AppCoordinator::popoverCloseRequested);
        QSignalSpy onboarding(fixture.coordinator.get(), &AppCoordinator::onboardingRequested);
        click(fixture, fixture.item(QStringLiteral("quickCaptureWindowButton")));
        QCOMPARE(closes.count(), 1);
        QCOMPARE(onboarding.count(), 1);

        QVERIFY(!fixture.settings().copyToClipboardAutomatically());
        click(fixture, fixture.item(QStringLiteral("autoCopyCheckBox")));
        QVERIFY(fixture.settings().copyToClipboardAutomatically());

        QSignalSpy library(fixture.coordinator.get(), &AppCoordinator::libraryRequested);
        click(fixture, fixture.item(QStringLiteral("showLibraryButton")));
        QCOMPARE(library.count(), 1);
        // The footer opens the library with a null id, as no capture was chosen; a click on a row
        // passes that row's id.
        QVERIFY(library.first().first().toUuid().isNull());
        QSignalSpy settings(fixture.coordinator.get(), &AppCoordinator::settingsRequested);
        QQuickItem *gear = fixture.item(QStringLiteral("settingsButton"));
        QCOMPARE(toolTip(gear), QStringLiteral("Settings…"));
        click(fixture, gear);
        QCOMPARE(settings.count(), 1);
        // Only the tooltip of this button is read; it is not clicked.
        QCOMPARE(toolTip(fixture.item(QStringLiteral("quitButton"))),
                 QStringLiteral("Quit Tessarine"));
    }
};

// Provides the GUI application that windows, focus and input events need, unlike the guiless main
// of the row state's test.
QTEST_MAIN(tst_MenuBarView)
#include "tst_MenuBarView.moc"
