// The sidebar's application and tag lists follow the library: order by count, then name;
// new, deleted and retagged captures reach views as inserted, removed, moved or changed rows.
#include "model/StorageManagerFixture.h"
#include "views/NameCountListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Flattens each entry to text such as "Terminal 2" in model order, so one comparison checks names,
// counts and sorting together.
QStringList rowsOf(const NameCountListModel &model)
{
    QStringList rows;
    for (const NameCount &entry : model.entries())
        rows << QStringLiteral("%1 %2").arg(entry.name).arg(entry.count);
    return rows;
}

} // namespace

class tst_NameCountListModel : public QObject
{
    Q_OBJECT

private slots:
    void sourceAppsFollowNewAndDeletedCaptures()
    {
        StorageManagerFixture fixture;
        // Seeding comes before the start so that these captures are already in the library when
        // the model first reads it.
        fixture.seed({fixture.oldCapture("Terminal", 0.1), fixture.oldCapture("Browser", 0.2),
                      fixture.oldCapture("Terminal", 0.3)});
        StorageManager &storage = fixture.start();
        NameCountListModel model;
        // Attached before the storage manager, the tester also checks the first fill, and it fails
        // the test if the model's signals and its rows disagree.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStorageManager(&storage);
        QCOMPARE(rowsOf(model), (QStringList{"Terminal 2", "Browser 1"}));
        QCOMPARE(model.data(model.index(1), NameCountListModel::FilterIdRole).toString(),
                 QStringLiteral("app:Browser"));

        // The spies start after the first fill, so they count only what later captures cause.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QVERIFY(storage.saveScreenshot(StorageManagerFixture::capture("Browser")));
        QVERIFY(storage.saveScreenshot(StorageManagerFixture::capture("Browser")));
        QCOMPARE(rowsOf(model), (QStringList{"Browser 3", "Terminal 2"}));
        // The first save ties Browser with Terminal at 2, and the name order then puts Browser
        // ahead. The second save raises it to 3 in place, so there is one move in total.
        QCOMPARE(moved.size(), 1);

        for (ScreenshotItem *item : storage.screenshots()) {
            if (item->sourceAppName() == QLatin1String("Terminal"))
                storage.moveToTrash(item);
        }
        // An application whose last capture is gone loses its row instead of staying with a count
        // of 0.
        QCOMPARE(rowsOf(model), QStringList{"Browser 3"});
        // A reset would make attached views drop their selection, so all these changes must arrive
        // as row signals.
        QCOMPARE(reset.size(), 0);
    }

    void tagsFollowEveryTagChange()
    {
        StorageManagerFixture fixture;
        fixture.seed({fixture.oldCapture("A", 0.1), fixture.oldCapture("B", 0.2)});
        StorageManager &storage = fixture.start();
        NameCountListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setKind(NameCountListModel::Kind::tags);
        model.setStorageManager(&storage);
        // The seeded captures carry no tags, so the list starts empty although the library does
        // not.
        QVERIFY(model.entries().isEmpty());

        ScreenshotItem *a = storage.screenshots().at(0);
        ScreenshotItem *b = storage.screenshots().at(1);
        storage.addTag(QStringLiteral("work"), a);
        storage.addTag(QStringLiteral("Work"), b);
        // Tags that differ in case are counted apart, as the sidebar lists them (in no
        // particular order between the two).
        QStringList rows = rowsOf(model);
        // Sorting makes the comparison independent of the order of the two; uppercase sorts first,
        // hence the expected sequence.
        rows.sort();
        QCOMPARE(rows, (QStringList{"Work 1", "work 1"}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        storage.addTag(QStringLiteral("invoice"), a);
        // All three tags now have a count of 1, so the name decides and invoice comes first.
        QCOMPARE(rowsOf(model).first(), QStringLiteral("invoice 1"));
        storage.addTag(QStringLiteral("invoice"), b);
        QCOMPARE(rowsOf(model).first(), QStringLiteral("invoice 2"));
        // Adding the invoice row was an insertion and does not count here. Only the step from 1 to
        // 2, which keeps the row in place, reports changed data.
        QCOMPARE(changed.size(), 1);
        storage.removeTag(QStringLiteral("invoice"), a);
        storage.removeTag(QStringLiteral("invoice"), b);
        // The count falls from 2 to 1 to 0 and the row disappears, leaving the two spellings of
        // work.
        QCOMPARE(rowsOf(model).size(), 2);
        QVERIFY(!rowsOf(model).contains(QStringLiteral("invoice 1")));
    }
};

QTEST_GUILESS_MAIN(tst_NameCountListModel)
#include "tst_NameCountListModel.moc"
