// The records as a list model over a real store: every change reaches views as the rows and
// roles it touched, never as a reset; filters, search, the row limit and date sections.
#include "model/StorageManagerFixture.h"
#include "views/ScreenshotListModel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

namespace {

// What one change did to the model.
struct ModelSignals
{
    // The spies listen from construction on. Tests create this after setStorageManager, so the
    // rows of the first fill are not counted.
    explicit ModelSignals(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved),
          changed(model, &QAbstractItemModel::dataChanged),
          reset(model, &QAbstractItemModel::modelReset)
    {
    }

    void clear()
    {
        inserted.clear();
        removed.clear();
        changed.clear();
        reset.clear();
    }

    // The rows of each dataChanged, and the roles they named.
    QList<int> changedRows() const
    {
        // Each dataChanged carries its top left and bottom right index, and both ends count: a
        // signal from row 1 to row 3 gives 1, 2, 3. A row touched by two signals appears twice.
        QList<int> rows;
        for (const QList<QVariant> &args : changed) {
            const int first = args.at(0).toModelIndex().row();
            const int last = args.at(1).toModelIndex().row();
            for (int row = first; row <= last; ++row)
                rows << row;
        }
        return rows;
    }
    QSet<int> changedRoles() const
    {
        // Gathers the roles of all signals into one set. In Qt an empty role list means that every
        // role may have changed; such a signal adds nothing here, so a test that expects certain
        // roles does not pass on it alone.
        QSet<int> roles;
        for (const QList<QVariant> &args : changed) {
            for (int role : args.at(2).value<QList<int>>())
                roles.insert(role);
        }
        return roles;
    }

    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy changed;
    QSignalSpy reset;
};

QStringList appsOf(const ScreenshotListModel &model)
{
    // Turns the visible rows into app names in row order, so filter results can be compared as
    // plain lists.
    return StorageManagerFixture::namesOf(model.items());
}

} // namespace

class tst_ScreenshotListModel : public QObject
{
    Q_OBJECT

private slots:
    void newAndDeletedCapturesAreInsertedAndRemovedRows()
    {
        StorageManagerFixture fixture;
        StorageManager &storage = fixture.start();
        ScreenshotListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStorageManager(&storage);
        ModelSignals seen(&model);

        ScreenshotItem *first = *storage.saveScreenshot(StorageManagerFixture::capture("Editor"));
        QCOMPARE(seen.inserted.size(), 1);
        // Argument 1 of rowsInserted and rowsRemoved is the first row concerned; argument 0 is the
        // parent index.
        QCOMPARE(seen.inserted.at(0).at(1).toInt(), 0);
        // A capture made later is the newest, so it comes in above.
        QTRY_VERIFY(QDateTime::currentDateTimeUtc() > first->creationDate());
        ScreenshotItem *second =
            *storage.saveScreenshot(StorageManagerFixture::capture("Terminal"));
        QCOMPARE(seen.inserted.size(), 2);
        QCOMPARE(seen.inserted.at(1).at(1).toInt(), 0);
        QCOMPARE(model.items(), (QList<ScreenshotItem *>{second, first}));
        // The first capture has been pushed down to row 1, and its roles must be found there.
        QCOMPARE(model.data(model.index(1), ScreenshotListModel::SourceAppNameRole).toString(),
                 QStringLiteral("Editor"));
        QCOMPARE(
            model.data(model.index(1), ScreenshotListModel::CaptureTypeRole).value<CaptureType>(),
            CaptureType::window);
        QCOMPARE(model.data(model.index(1), ScreenshotListModel::SectionTitleRole).toString(),
                 QStringLiteral("Today"));

        // The older capture sits in row 1, so that is the row reported as removed; the newer one
        // keeps row 0.
        storage.moveToTrash(first);
        QCOMPARE(seen.removed.size(), 1);
        QCOMPARE(seen.removed.at(0).at(1).toInt(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(seen.reset.size(), 0);
    }

    void recordChangesAreChangesOfTheirRowOnly_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("roles");
        QTest::addRow("pin") << "pin" << QList<int>{ScreenshotListModel::IsPinnedRole};
        QTest::addRow("tag") << "tag" << QList<int>{ScreenshotListModel::TagsRole};
        // One recognition result changes three roles of its row, and all three must be named for
        // views to refresh them.
        QTest::addRow("recognised text")
            << "ocr"
            << QList<int>{ScreenshotListModel::OcrTextRole, ScreenshotListModel::OcrEngineUsedRole,
                          ScreenshotListModel::OcrCompletedRole};
    }

    void recordChangesAreChangesOfTheirRowOnly()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, roles);
        StorageManagerFixture fixture;
        // The ages rise in steps, so the order of rows is fixed and "Middle" has a neighbour on
        // each side. A signal that covers too many rows would then show up.
        fixture.seed({fixture.oldCapture("Newest", 0.1), fixture.oldCapture("Middle", 0.2),
                      fixture.oldCapture("Oldest", 0.3)});
        StorageManager &storage = fixture.start();
        ScreenshotListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStorageManager(&storage);
        ModelSignals seen(&model);
        ScreenshotItem *middle = model.itemAt(1);

        if (action == "pin")
            storage.togglePin(middle);
        else if (action == "tag")
            storage.addTag(QStringLiteral("invoice"), middle);
        else
            storage.applyOCRResult(middle->id(), {QStringLiteral("Total 42"), {}, {}, "Vision"},
                                   false);

        // Compared as a set, because a change may be reported in more than one signal as long as
        // each names row 1 alone.
        const QList<int> rows = seen.changedRows();
        QCOMPARE(QSet<int>(rows.cbegin(), rows.cend()), QSet<int>{1});
        QCOMPARE(seen.changedRoles(), QSet<int>(roles.cbegin(), roles.cend()));
        // A record change must not be passed on as a removal with a new insertion. The sum is 0
        // only if none of the three happened.
        QCOMPARE(seen.inserted.size() + seen.removed.size() + seen.reset.size(), 0);
    }

    void filterAndSearchNarrowTheRows()
    {
        StorageManagerFixture fixture;
        // The two app names differ in case only, which the app filter below relies on. One record
        // is pinned and has text, one has a tag, one has neither.
        ScreenshotItem *pinned = fixture.oldCapture("Browser", 0.1);
        pinned->setIsPinned(true);
        pinned->setOcrText(QStringLiteral("quarterly budget review"));
        ScreenshotItem *tagged = fixture.oldCapture("Terminal", 0.2);
        tagged->setTags({QStringLiteral("Work")});
        ScreenshotItem *plain = fixture.oldCapture("browser", 0.3);
        // The id is taken before seeding because it is what finds this record again when text is
        // applied to it further down.
        const QUuid plainId = plain->id();
        // The records seeded belong to the seeding context, which is gone afterwards.
        fixture.seed({pinned, tagged, plain});
        StorageManager &storage = fixture.start();
        ScreenshotListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStorageManager(&storage);
        ModelSignals seen(&model);

        // From here on each filter change goes through the same model while the tester and the
        // spies watch, so narrowing and widening are checked as row changes too.
        model.setFilterId(QStringLiteral("pinned"));
        QCOMPARE(appsOf(model), QStringList{"Browser"});
        // Pinning another capture brings it into the pinned list in the library's order.
        storage.togglePin(model.storageManager()->screenshots().at(2));
        QCOMPARE(appsOf(model), (QStringList{"Browser", "browser"}));
        // The index is one of the whole library, not of the filtered rows: 0 is "Browser", which
        // was pinned from the start. Unpinning it must take it out of the list that is shown.
        storage.togglePin(model.storageManager()->screenshots().at(0));
        QCOMPARE(appsOf(model), QStringList{"browser"});

        // The app filter ignores case, so BROWSER finds both spellings. The tag filter does the
        // same: "work" finds the tag "Work".
        model.setFilterId(QStringLiteral("app:BROWSER"));
        QCOMPARE(appsOf(model), (QStringList{"Browser", "browser"}));
        model.setFilterId(QStringLiteral("tag:work"));
        QCOMPARE(appsOf(model), QStringList{"Terminal"});
        // An unknown filter falls back to "all", and filterId reports the fallback instead of the
        // text it was given.
        model.setFilterId(QStringLiteral("no such filter"));
        QCOMPARE(model.filterId(), QStringLiteral("all"));
        QCOMPARE(model.rowCount(), 3);

        // The word occurs in the recognised text of one record and in no app name or tag, so this
        // match must come from the text.
        model.setQuery(QStringLiteral("budget"));
        QCOMPARE(appsOf(model), QStringList{"Browser"});
        // Text recognised later makes a capture match the search that is typed.
        storage.applyOCRResult(plainId, {QStringLiteral("budget 2027"), {}, {}, "Vision"}, false);
        QCOMPARE(appsOf(model), (QStringList{"Browser", "browser"}));
        // An empty query means no search, so all three records return.
        model.setQuery(QString());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(seen.reset.size(), 0);
    }

    void theLimitKeepsTheNewestAndRefillsAfterADeletion()
    {
        StorageManagerFixture fixture;
        QList<ScreenshotItem *> items;
        // Ages rise with the index, from 0.01 for App0 to 0.35 for App34, so a capture's number is
        // also its place in the library.
        for (int i = 0; i < 35; ++i)
            items << fixture.oldCapture(QStringLiteral("App%1").arg(i), 0.01 * (i + 1));
        fixture.seed(items);
        StorageManager &storage = fixture.start();
        ScreenshotListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Set before the storage manager, so the first fill is already cut to 30 rows: App0 to
        // App29.
        model.setLimit(30);
        model.setStorageManager(&storage);
        QCOMPARE(model.rowCount(), 30);
        QCOMPARE(model.itemAt(29)->sourceAppName(), QStringLiteral("App29"));

        // Deleting App0 moves the rest up by one and frees the last row. App30, hidden by the
        // limit until now, must fill it, so the count stays 30.
        storage.moveToTrash(model.itemAt(0));
        QCOMPARE(model.rowCount(), 30);
        QCOMPARE(model.itemAt(0)->sourceAppName(), QStringLiteral("App1"));
        QCOMPARE(model.itemAt(29)->sourceAppName(), QStringLiteral("App30"));
    }

    void eachRowKnowsItsDateSection()
    {
        StorageManagerFixture fixture;
        // Ages 40 and 41 are both beyond the day sections and share the section for older
        // captures.
        fixture.seed({fixture.oldCapture("Today", 0), fixture.oldCapture("LastMonth", 40),
                      fixture.oldCapture("AlsoLastMonth", 41)});
        ScreenshotListModel model;
        model.setStorageManager(&fixture.start());
        QCOMPARE(model.sectionAt(0), DateSection::today);
        QCOMPARE(model.sectionAt(1), DateSection::older);
        QCOMPARE(model.countInSection(DateSection::older), 2);
        // A section without rows gives a count of 0.
        QCOMPARE(model.countInSection(DateSection::yesterday), 0);
    }

    void aCaptureOfJustBeforeMidnightMovesToYesterday()
    {
        StorageManagerFixture fixture;
        // 23:59 of the day before the real today, in local time. The record stores it in UTC, but
        // the sections go by the local day.
        const QDateTime lateEvening(QDate::currentDate().addDays(-1), QTime(23, 59));
        ScreenshotItem *late = fixture.oldCapture("Late", 0);
        late->setCreationDate(lateEvening.toUTC());
        ScreenshotItem *older = fixture.oldCapture("Older", 30);
        fixture.seed({late, older});
        StorageManager &storage = fixture.start();

        // Declared before the model, because the model's clock below refers to this variable and
        // must not outlive it.
        QDateTime now = lateEvening.addSecs(30);
        ScreenshotListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The clock returns the variable by reference, so a later assignment to `now` moves the
        // model's time. It is set before the storage manager so that the first sections are
        // already worked out with it. At 23:59:30 the capture is still of today.
        model.setClockForTesting([&now] { return now; });
        model.setStorageManager(&storage);
        QCOMPARE(model.sectionAt(0), DateSection::today);
        ModelSignals seen(&model);

        // 90 seconds after 23:59:00 is 00:00:30 of the next day, which makes the capture one of
        // yesterday.
        now = lateEvening.addSecs(90);
        // Assigning the variable tells the model nothing, so the sections have to be worked out
        // again by this call.
        model.refreshDateSections();
        QCOMPARE(model.sectionAt(0), DateSection::yesterday);
        QCOMPARE(model.data(model.index(0), ScreenshotListModel::SectionTitleRole).toString(),
                 QStringLiteral("Yesterday"));
        // The older record keeps its section, so its row must not be reported. The list also shows
        // that row 0 is reported exactly once.
        QCOMPARE(seen.changedRows(), QList<int>{0});
        QVERIFY(seen.changedRoles().contains(ScreenshotListModel::DateSectionRole));
    }
};

// No window or font is involved, so the test runs on a core application.
QTEST_GUILESS_MAIN(tst_ScreenshotListModel)
#include "tst_ScreenshotListModel.moc"
