// The grid's rows: a header per date section, then its cards a row of `columns` at a time,
// following the list model below it without resets.
#include "model/StorageManagerFixture.h"
#include "views/ScreenshotGridModel.h"
#include "views/ScreenshotListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Kind = ScreenshotGridModel::RowKind;

namespace {

// "H today 3" for a header, "C today 2" for a row of two cards.
QStringList shapeOf(const QList<ScreenshotGridModel::Row> &rows)
{
    QStringList shape;
    // The number means two things: on a header it is the count of the whole section, on a card row
    // it is the count of cards in that row alone. Comparing these strings checks order, sections
    // and row lengths at once.
    for (const ScreenshotGridModel::Row &row : rows) {
        shape << QStringLiteral("%1 %2 %3")
                     .arg(row.kind == Kind::header ? "H" : "C", title(row.section))
                     .arg(row.kind == Kind::header ? row.sectionCount : int(row.items.size()));
    }
    return shape;
}

} // namespace

class tst_ScreenshotGridModel : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QList<DateSection>>("sections");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("shape");
        const DateSection t = DateSection::today;
        const DateSection o = DateSection::older;
        QTest::addRow("nothing") << QList<DateSection>{} << 3 << QStringList{};
        // Four cards at three columns give rows of 3 and 1, while the header still counts all 4.
        QTest::addRow("one section, a full row and a short one")
            << QList<DateSection>{t, t, t, t} << 3
            << QStringList{"H Today 4", "C Today 3", "C Today 1"};
        // A new section starts a new row even if the last one has room: today's single card leaves
        // its second column empty. Sections without cards get no header.
        QTest::addRow("two sections, empty ones left out")
            << QList<DateSection>{t, o, o} << 2
            << QStringList{"H Today 1", "C Today 1", "H Older 2", "C Older 2"};
        QTest::addRow("one column")
            << QList<DateSection>{o, o} << 1 << QStringList{"H Older 2", "C Older 1", "C Older 1"};
    }

    void layout()
    {
        QFETCH(QList<DateSection>, sections);
        QFETCH(int, columns);
        QFETCH(QStringList, shape);
        // The records own the items, and `items` holds plain pointers to them, so the records must
        // live until layout has returned. Default-made items are enough because layout is given
        // the sections separately, matched by position.
        std::vector<std::unique_ptr<ScreenshotItem>> records;
        QList<ScreenshotItem *> items;
        for (qsizetype i = 0; i < sections.size(); ++i)
            items << records.emplace_back(std::make_unique<ScreenshotItem>()).get();
        QCOMPARE(shapeOf(ScreenshotGridModel::layout(items, sections, columns)), shape);
    }

    void followsTheListWithoutResets()
    {
        StorageManagerFixture fixture;
        // The last argument is the capture's age. A and B are recent enough for today, and 40 puts
        // C in the older section.
        fixture.seed({fixture.oldCapture("A", 0), fixture.oldCapture("B", 0.001),
                      fixture.oldCapture("C", 40)});
        StorageManager &storage = fixture.start();
        ScreenshotListModel list;
        list.setStorageManager(&storage);
        ScreenshotGridModel grid;
        // The tester checks the model's signals and indexes from here on, so it is attached before
        // the grid has any source.
        QAbstractItemModelTester tester(&grid,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setColumns(2);
        grid.setSource(&list);
        QCOMPARE(shapeOf(grid.rows()),
                 (QStringList{"H Today 2", "C Today 2", "H Older 1", "C Older 1"}));

        // Created after the source is set, so it counts resets caused by later changes only.
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        // D is the newest and goes in front. Today then has three cards, which at two columns
        // split into rows of 2 and 1, and the older section moves down by one row.
        QVERIFY(storage.saveScreenshot(StorageManagerFixture::capture("D")));
        QCOMPARE(shapeOf(grid.rows()),
                 (QStringList{"H Today 3", "C Today 2", "C Today 1", "H Older 1", "C Older 1"}));
        // Row 0 is the header, so row 1 is the first row of cards. Its items role must already
        // hold D in first place, although that row existed before.
        QCOMPARE(grid.data(grid.index(1), ScreenshotGridModel::ItemsRole)
                     .value<QList<ScreenshotItem *>>()
                     .first()
                     ->sourceAppName(),
                 QStringLiteral("D"));
        // Four columns take today's three cards in one row, so a card row has to disappear, again
        // without a reset.
        grid.setColumns(4);
        QCOMPARE(shapeOf(grid.rows()),
                 (QStringList{"H Today 3", "C Today 3", "H Older 1", "C Older 1"}));
        QCOMPARE(reset.size(), 0);
    }
};

// The grid model is tested without any view, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_ScreenshotGridModel)
#include "tst_ScreenshotGridModel.moc"
