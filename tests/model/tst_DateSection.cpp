// Date sections around midnight, at the start of the week and across daylight-saving
// changes, always in an explicit time zone, never the machine's.
#include "model/DateSection.h"

#include <QTest>

// Checks the rule that sorts a date into today, yesterday, this week or older, and the raw values
// these sections carry. The table fixes the zone, the current time and the date of each case, so
// results do not depend on when or where the test runs. Each row then goes through both the
// one-off function and the precomputed DateSectionBoundaries, which must agree. Boundaries are
// starts of calendar days in the given zone, not multiples of 24 hours.
class tst_DateSection : public QObject
{
    Q_OBJECT

private slots:
    void rawValuesAndOrder()
    {
        QList<int> raws;
        for (DateSection section : allDateSections) {
            raws << toRawValue(section);
            QCOMPARE(dateSectionFromRawValue(toRawValue(section)), section);
        }
        // The numbers are pinned as well as the round trip: 0 to 3, from newest to oldest.
        // Reordering the sections would change both the raw values and the comparisons below.
        QCOMPARE(raws, (QList<int>{0, 1, 2, 3}));
        QVERIFY(DateSection::today < DateSection::yesterday);
        QVERIFY(DateSection::thisWeek < DateSection::older);
        // Values just outside 0 to 3 on either side give an empty result instead of a nearby
        // section.
        QVERIFY(!dateSectionFromRawValue(4));
        QVERIFY(!dateSectionFromRawValue(-1));
    }

    void sections_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<DateSection>("expected");

        const QTimeZone berlin("Europe/Berlin");
        const QDateTime afternoon(QDate(2026, 6, 10), QTime(15, 0), berlin);
        auto at = [&](int month, int day, int h, int m, int s) {
            return QDateTime(QDate(2026, month, day), QTime(h, m, s), berlin);
        };
        QTest::addRow("a moment after midnight")
            << QByteArray("Europe/Berlin") << afternoon << at(6, 10, 0, 0, 1) << DateSection::today;
        // A day includes its first instant, so exact midnight already belongs to the new day.
        QTest::addRow("midnight exactly")
            << QByteArray("Europe/Berlin") << afternoon << at(6, 10, 0, 0, 0) << DateSection::today;
        QTest::addRow("23:59 the day before") << QByteArray("Europe/Berlin") << afternoon
                                              << at(6, 9, 23, 59, 0) << DateSection::yesterday;
        QTest::addRow("midnight the day before") << QByteArray("Europe/Berlin") << afternoon
                                                 << at(6, 9, 0, 0, 0) << DateSection::yesterday;
        // Yesterday starts at 00:00 on 9 June, so 23:00 on 8 June falls past it into the week,
        // although it is only an hour earlier.
        QTest::addRow("the day before yesterday") << QByteArray("Europe/Berlin") << afternoon
                                                  << at(6, 8, 23, 0, 0) << DateSection::thisWeek;
        // The week begins at the start of the day seven calendar days back: 10 - 7 gives 3 June at
        // 00:00, itself included. The time of day in "now" (15:00) plays no part.
        QTest::addRow("midnight seven days before today")
            << QByteArray("Europe/Berlin") << afternoon << at(6, 3, 0, 0, 0)
            << DateSection::thisWeek;
        QTest::addRow("a second earlier") << QByteArray("Europe/Berlin") << afternoon
                                          << at(6, 2, 23, 59, 59) << DateSection::older;
        // Future dates are not today. They land in this week, and the next row shows that there is
        // no upper limit, even a year ahead.
        QTest::addRow("tomorrow") << QByteArray("Europe/Berlin") << afternoon << at(6, 11, 9, 0, 0)
                                  << DateSection::thisWeek;
        QTest::addRow("next year") << QByteArray("Europe/Berlin") << afternoon
                                   << afternoon.addYears(1) << DateSection::thisWeek;

        // The week's start lies before the spring-forward change: seven calendar days are
        // an hour short of seven times 24 hours.
        const QDateTime afterSpring(QDate(2026, 4, 1), QTime(0, 30), berlin);
        QTest::addRow("week start before spring forward")
            << QByteArray("Europe/Berlin") << afterSpring << at(3, 25, 0, 0, 0)
            << DateSection::thisWeek;
        // From 25 March 00:00 to 1 April 00:00 is only 167 hours. Subtracting 168 hours would
        // reach 23:00 on 24 March and wrongly take this moment into the week.
        QTest::addRow("a second before that week start")
            << QByteArray("Europe/Berlin") << afterSpring << at(3, 24, 23, 59, 59)
            << DateSection::older;
        const QDateTime afterAutumn(QDate(2026, 10, 28), QTime(12, 0), berlin);
        // Here the seven days last 169 hours. Subtracting 168 would give 01:00 on 21 October, and
        // this midnight would wrongly count as older.
        QTest::addRow("week start before fall back")
            << QByteArray("Europe/Berlin") << afterAutumn << at(10, 21, 0, 0, 0)
            << DateSection::thisWeek;
        QTest::addRow("a second before the autumn week start")
            << QByteArray("Europe/Berlin") << afterAutumn << at(10, 20, 23, 59, 59)
            << DateSection::older;

        // Santiago skips midnight on 6 September 2026 (00:00 becomes 01:00): that day starts
        // at 01:00, and so does the week that begins on it.
        const QTimeZone santiago("America/Santiago");
        const QDateTime santiagoNow(QDate(2026, 9, 13), QTime(12, 0), santiago);
        QTest::addRow("week starting on a day without midnight")
            << QByteArray("America/Santiago") << santiagoNow
            << QDateTime(QDate(2026, 9, 6), QTime(1, 0), santiago) << DateSection::thisWeek;
        QTest::addRow("the last moment of the day before it")
            << QByteArray("America/Santiago") << santiagoNow
            << QDateTime(QDate(2026, 9, 5), QTime(23, 59, 59), santiago) << DateSection::older;

        // The calendar's zone decides the day, not the zone the dates are given in.
        const QDateTime aucklandNow(QDate(2026, 6, 10), QTime(8, 0), QTimeZone("Pacific/Auckland"));
        // Auckland is 12 hours ahead of UTC in June, so 13:00 UTC on the 9th is 01:00 on the 10th
        // there. In the next row 11:00 UTC is 23:00 on the 9th, hence yesterday.
        QTest::addRow("today in Auckland, yesterday in UTC")
            << QByteArray("Pacific/Auckland") << aucklandNow
            << QDateTime(QDate(2026, 6, 9), QTime(13, 0), QTimeZone::utc()) << DateSection::today;
        QTest::addRow("yesterday in Auckland")
            << QByteArray("Pacific/Auckland") << aucklandNow
            << QDateTime(QDate(2026, 6, 9), QTime(11, 0), QTimeZone::utc())
            << DateSection::yesterday;
    }

    void sections()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, date);
        QFETCH(DateSection, expected);
        const QTimeZone timeZone(zone);
        // An unknown zone name would make the comparisons below meaningless, so the row stops here
        // if the system does not have the zone.
        QVERIFY(timeZone.isValid());
        QCOMPARE(dateSection(date, timeZone, now), expected);
        // The boundaries the lists work out once give every date the same section.
        QCOMPARE(DateSectionBoundaries(timeZone, now).section(date), expected);
        // The same instant expressed in UTC must get the same section, since only the instant and
        // the calendar's zone count.
        QCOMPARE(DateSectionBoundaries(timeZone, now).section(date.toUTC()), expected);
    }

    void currentDateIsToday()
    {
        // Relies on the default zone and current time, which the table-driven test passes
        // explicitly.
        QCOMPARE(dateSection(QDateTime::currentDateTime()), DateSection::today);
    }
};

QTEST_GUILESS_MAIN(tst_DateSection)
#include "tst_DateSection.moc"
