// Sidebar filters: their ids, their equality, and which captures they let through.
#include "model/LibraryFilter.h"
#include "model/ScreenshotItem.h"

#include <QSet>
#include <QTest>

// Checks filters from two sides: as values with an id, equality and a hash, and as a test applied
// to one capture. The two sides treat letter case differently: filters that differ only in case
// are different values, yet app and tag filters accept names in either case. The table sets app
// name, tags and pin state on a fresh ScreenshotItem for each row, so no state passes between
// rows.
class tst_LibraryFilter : public QObject
{
    Q_OBJECT

private slots:
    void idsAndEquality()
    {
        QCOMPARE(LibraryFilter::all().id(), u"all"_qs);
        QCOMPARE(LibraryFilter::pinned().id(), u"pinned"_qs);
        QCOMPARE(LibraryFilter::app(u"Sample"_qs).id(), u"app:Sample"_qs);
        QCOMPARE(LibraryFilter::tag(u"work"_qs).id(), u"tag:work"_qs);
        QVERIFY(LibraryFilter::app(u"sample"_qs) != LibraryFilter::app(u"Sample"_qs));
        // The kind is part of the identity, so an app and a tag of the same name stay distinct.
        QVERIFY(LibraryFilter::app(u"x"_qs) != LibraryFilter::tag(u"x"_qs));
        const QSet<LibraryFilter> entries{
            LibraryFilter::all(), LibraryFilter::all(), LibraryFilter::app(u"sample"_qs),
            LibraryFilter::app(u"Sample"_qs), LibraryFilter::tag(u"Sample"_qs)};
        // Of the five entries only the repeated "all" is a duplicate. "sample" and "Sample" count
        // separately, as does the tag, which leaves 4.
        QCOMPARE(entries.size(), 4);
    }

    void accepts_data()
    {
        QTest::addColumn<LibraryFilter>("filter");
        QTest::addColumn<QString>("sourceAppName");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("accepted");
        const QStringList none;
        QTest::addRow("all") << LibraryFilter::all() << "" << none << false << true;
        QTest::addRow("pinned, not pinned")
            << LibraryFilter::pinned() << "" << none << false << false;
        QTest::addRow("pinned, pinned") << LibraryFilter::pinned() << "" << none << true << true;
        QTest::addRow("app in other letter case")
            << LibraryFilter::app(u"sample"_qs) << "Sample" << none << false << true;
        // The trailing space in the capture's app name counts, so the names differ.
        QTest::addRow("app is not trimmed")
            << LibraryFilter::app(u"Sample"_qs) << "Sample " << none << false << false;
        // Only letter case is folded; accents still tell names apart.
        QTest::addRow("app with an accent is another app")
            << LibraryFilter::app(u"Cafe"_qs) << "Café" << none << false << false;
        QTest::addRow("tag in other letter case")
            << LibraryFilter::tag(u"WORK"_qs) << "" << QStringList{"home", "Work"} << false << true;
        // The app is called "work", but a tag filter looks at the tags alone.
        QTest::addRow("tag missing")
            << LibraryFilter::tag(u"work"_qs) << "work" << QStringList{"home"} << false << false;
        // Even an empty tag name needs a matching entry in the list, so an untagged capture is
        // refused.
        QTest::addRow("no tags never pass")
            << LibraryFilter::tag(u""_qs) << "" << none << false << false;
    }

    void accepts()
    {
        QFETCH(LibraryFilter, filter);
        QFETCH(QString, sourceAppName);
        QFETCH(QStringList, tags);
        QFETCH(bool, pinned);
        QFETCH(bool, accepted);
        ScreenshotItem item;
        item.setSourceAppName(sourceAppName);
        item.setTags(tags);
        item.setIsPinned(pinned);
        QCOMPARE(filter.accepts(item), accepted);
    }
};

QTEST_GUILESS_MAIN(tst_LibraryFilter)
#include "tst_LibraryFilter.moc"
