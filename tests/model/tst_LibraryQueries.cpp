// The library's questions over a list of captures: search with a filter, date sections,
// and the sidebar's counts.
#include "model/LibraryFilter.h"
#include "model/LibraryQueries.h"
#include "model/ScreenshotItem.h"

#include <QTest>

#include <memory>
#include <vector>

// Builds small in-memory libraries and checks what LibraryQueries answers about them: filtering
// with search, grouping by date, and counts. The queries take lists of plain pointers, while
// m_items owns the records behind them, so a list is valid only until cleanup runs. Results are
// mostly compared through app names, which serve as labels for the records. Expected orders matter
// throughout: filtering and grouping keep the input order, and counts are sorted.
class tst_LibraryQueries : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<ScreenshotItem>> m_items;

    // Creates a record, hands ownership to m_items and returns a plain pointer. The pointer stays
    // valid when the vector grows, because only the unique_ptr moves, not the record. The file
    // name is the same for every record, so it cannot tell them apart in a search.
    ScreenshotItem *item(const QString &app, const QStringList &tags = {}, const QString &text = {})
    {
        auto record = std::make_unique<ScreenshotItem>();
        record->setSourceAppName(app);
        record->setTags(tags);
        record->setOcrText(text);
        record->setFileName(u"Tessarine_2025-01-01_10-00-00_capture.png"_qs);
        m_items.push_back(std::move(record));
        return m_items.back().get();
    }

    static QStringList namesOf(const QList<ScreenshotItem *> &items)
    {
        QStringList names;
        for (const ScreenshotItem *record : items)
            names << record->sourceAppName();
        return names;
    }

private slots:
    // Qt Test calls this after each test function, and each table row if there are any, so every
    // test starts with no records.
    void cleanup() { m_items.clear(); }

    void anEmptyLibraryHasEmptyAnswers()
    {
        const QList<ScreenshotItem *> none;
        QVERIFY(LibraryQueries::filtered(none, LibraryFilter::all(), u"x"_qs).isEmpty());
        // An empty library yields no groups at all, not four empty ones.
        QVERIFY(LibraryQueries::groupedByDateSection(none, QTimeZone::utc(),
                                                     QDateTime::currentDateTime())
                    .isEmpty());
        QCOMPARE(LibraryQueries::pinnedCount(none), 0);
        QCOMPARE(LibraryQueries::totalFileSize(none), qint64(0));
        QVERIFY(LibraryQueries::sourceAppCounts(none).isEmpty());
        QVERIFY(LibraryQueries::tagCounts(none).isEmpty());
    }

    void theFilterComesBeforeTheSearchAndTheOrderStays()
    {
        const QList<ScreenshotItem *> items{
            item(u"Editor"_qs, {u"work"_qs}, u"quarterly invoice total"_qs),
            item(u"Browser"_qs, {u"Work"_qs}, u"invoice from the shop"_qs),
            item(u"editor"_qs, {}, u"grocery list"_qs),
            item(u"Editor"_qs, {u"home"_qs}, u"another invoice"_qs),
        };
        // A search of blanks only counts as no search and lets everything through.
        QCOMPARE(namesOf(LibraryQueries::filtered(items, LibraryFilter::all(), u"  "_qs)),
                 namesOf(items));
        // Every word must match, in any letter case, but the words may match different fields:
        // "editor" comes from the app name and "INVOICE" from the recognized text. The third
        // record has the app but not the word, and the second the word but not the app.
        QCOMPARE(
            namesOf(LibraryQueries::filtered(items, LibraryFilter::all(), u"editor INVOICE"_qs)),
            (QStringList{u"Editor"_qs, u"Editor"_qs}));
        QCOMPARE(namesOf(LibraryQueries::filtered(items, LibraryFilter::app(u"EDITOR"_qs), {})),
                 (QStringList{u"Editor"_qs, u"editor"_qs, u"Editor"_qs}));
        QCOMPARE(
            namesOf(LibraryQueries::filtered(items, LibraryFilter::tag(u"work"_qs), u"invoice"_qs)),
            (QStringList{u"Editor"_qs, u"Browser"_qs}));
        items[2]->setIsPinned(true);
        // Compares the pointers themselves, since app names repeat and the result must be the very
        // same record.
        QCOMPARE(LibraryQueries::filtered(items, LibraryFilter::pinned(), {}),
                 QList<ScreenshotItem *>{items[2]});
        QCOMPARE(LibraryQueries::pinnedCount(items), 1);
    }

    void sections()
    {
        const QTimeZone zone("Europe/Berlin");
        const QDateTime now(QDate(2025, 3, 12), QTime(15, 30), zone);
        // Seven calendar days before 12 March, at midnight; the case one second earlier must
        // already be older.
        const QDateTime weekStart(QDate(2025, 3, 5), QTime(0, 0), zone);
        struct Case
        {
            const char *name;
            QDateTime date;
        };
        // Deliberately not in date order, so the test can tell the order of the groups from the
        // order of the captures.
        const Case cases[] = {
            {"tomorrow", now.addDays(1)},
            {"just after midnight", QDateTime(QDate(2025, 3, 12), QTime(0, 0, 1), zone)},
            {"late yesterday", QDateTime(QDate(2025, 3, 11), QTime(23, 59), zone)},
            {"start of the week", weekStart},
            {"a second before", weekStart.addSecs(-1)},
            {"earlier today", now.addSecs(-3600)},
        };
        QList<ScreenshotItem *> items;
        for (const Case &c : cases) {
            ScreenshotItem *record = item(QString::fromLatin1(c.name));
            // Dates are stored in UTC, so grouping has to convert them to the zone. 00:00:01 on 12
            // March in Berlin is 23:00:01 on 11 March in UTC, and would land in yesterday if read
            // as it stands.
            record->setCreationDate(c.date.toTimeZone(QTimeZone::utc()));
            items << record;
        }
        const QList<DateSectionGroup> groups =
            LibraryQueries::groupedByDateSection(items, zone, now);
        // Six captures make four groups in section order, although the first capture belongs to
        // the third group.
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[0].first, DateSection::today);
        QCOMPARE(namesOf(groups[0].second),
                 (QStringList{u"just after midnight"_qs, u"earlier today"_qs}));
        QCOMPARE(groups[1].first, DateSection::yesterday);
        QCOMPARE(namesOf(groups[1].second), QStringList{u"late yesterday"_qs});
        QCOMPARE(groups[2].first, DateSection::thisWeek);
        // Within a group captures keep their input order, so "tomorrow" stays ahead of the start
        // of the week.
        QCOMPARE(namesOf(groups[2].second), (QStringList{u"tomorrow"_qs, u"start of the week"_qs}));
        QCOMPARE(groups[3].first, DateSection::older);
        QCOMPARE(namesOf(groups[3].second), QStringList{u"a second before"_qs});

        // The same answers as the section rule applied to each capture on its own.
        for (const DateSectionGroup &group : groups) {
            for (const ScreenshotItem *record : group.second)
                QCOMPARE(dateSection(record->creationDate(), zone, now), group.first);
        }
    }

    void countsOrderByCountThenName()
    {
        QList<ScreenshotItem *> items;
        for (int i = 0; i < 5; ++i)
            items << item(u"Terminal"_qs, {u"Work"_qs});
        for (int i = 0; i < 3; ++i)
            items << item(u"Browser"_qs, {u"work"_qs});
        for (int i = 0; i < 3; ++i)
            items << item(u"atlas"_qs);
        // A capture without an app name is still counted, under an empty name.
        items << item(QString());
        // Three billion exceeds the signed 32-bit maximum of 2147483647, so the sum has to be kept
        // in 64 bits.
        items.first()->setFileSize(Q_INT64_C(3000000000));
        items.last()->setFileSize(5);

        const QList<NameCount> apps = LibraryQueries::sourceAppCounts(items);
        // Higher counts come first. The tie at 3 is settled by name without regard to case; a
        // plain character comparison would put "Browser" before "atlas", since capitals sort
        // first.
        QCOMPARE(apps,
                 (QList<NameCount>{
                     {u"Terminal"_qs, 5}, {u"atlas"_qs, 3}, {u"Browser"_qs, 3}, {QString(), 1}}));
        const QList<NameCount> tags = LibraryQueries::tagCounts(items);
        // Tags are counted by exact spelling, so "Work" and "work" stay two entries, although a
        // tag filter accepts both.
        QCOMPARE(tags, (QList<NameCount>{{u"Work"_qs, 5}, {u"work"_qs, 3}}));
        QCOMPARE(LibraryQueries::totalFileSize(items), Q_INT64_C(3000000005));
    }
};

QTEST_GUILESS_MAIN(tst_LibraryQueries)
#include "tst_LibraryQueries.moc"
