// Retention periods: raw values and the clean-up's cut-off, which keeps the time of day
// across daylight-saving changes in the time zone of the moment it starts from.
#include "model/RetentionPeriod.h"

#include <QTest>
#include <QTimeZone>

// Checks the cut-off from two sides: as a time of day in the zone, and as elapsed seconds, which
// differ by an hour when a clock change lies between.
class tst_RetentionPeriod : public QObject
{
    Q_OBJECT

private slots:
    void rawValues()
    {
        QList<int> raws;
        for (RetentionPeriod period : allRetentionPeriods) {
            raws << toRawValue(period);
            QCOMPARE(retentionPeriodFromRawValue(toRawValue(period)), period);
        }
        QCOMPARE(raws, (QList<int>{7, 14, 30, 90}));
        // Numbers between, below or just beside the real periods give no period; they are not
        // rounded to the nearest one.
        for (int raw : {5, 0, -7, 31, 45})
            QVERIFY2(!retentionPeriodFromRawValue(raw), qPrintable(QString::number(raw)));
    }

    void cutoffKeepsTheTimeOfDay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<qint64>("seconds");
        const QTimeZone berlin("Europe/Berlin");
        const QTimeZone newYork("America/New_York");
        QTest::addRow("no change in between")
            << "Europe/Berlin" << QDateTime(QDate(2026, 6, 20), QTime(10, 0), berlin) << 7
            << QDateTime(QDate(2026, 6, 13), QTime(10, 0), berlin) << qint64(7 * 86400);
        // Clocks skip an hour on 29 March, so seven calendar days last 604800 - 3600 = 601200
        // seconds. Subtracting plain seconds would land on 09:00.
        QTest::addRow("across spring forward")
            << "Europe/Berlin" << QDateTime(QDate(2026, 4, 2), QTime(10, 0), berlin) << 7
            << QDateTime(QDate(2026, 3, 26), QTime(10, 0), berlin) << qint64(7 * 86400 - 3600);
        // The hour repeated on 25 October makes the same seven days 608400 seconds long.
        QTest::addRow("across fall back")
            << "Europe/Berlin" << QDateTime(QDate(2026, 10, 28), QTime(10, 0), berlin) << 7
            << QDateTime(QDate(2026, 10, 21), QTime(10, 0), berlin) << qint64(7 * 86400 + 3600);
        // New York sets its clocks back on 1 November, within these ninety days, so the span is
        // 7776000 + 3600 = 7779600 seconds.
        QTest::addRow("ninety days across two changes")
            << "America/New_York" << QDateTime(QDate(2026, 12, 1), QTime(10, 0), newYork) << 90
            << QDateTime(QDate(2026, 9, 2), QTime(10, 0), newYork) << qint64(90 * 86400 + 3600);
        // 02:30 does not exist on 29 March in Berlin: the cut-off moves forward by the gap.
        QTest::addRow("landing in the gap")
            << "Europe/Berlin" << QDateTime(QDate(2026, 4, 5), QTime(2, 30), berlin) << 7
            << QDateTime(QDate(2026, 3, 29), QTime(3, 30), berlin) << qint64(7 * 86400 - 3600);
    }

    void cutoffKeepsTheTimeOfDay()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, now);
        QFETCH(int, period);
        QFETCH(QDateTime, expected);
        QFETCH(qint64, seconds);
        // The dereference relies on the rows using real periods, here 7 and 90.
        const QDateTime cutoff = cutoffDate(*retentionPeriodFromRawValue(period), now);
        QVERIFY(cutoff.isValid());
        QCOMPARE(cutoff, expected);
        // Comparing two QDateTime values compares moments, so the time of day is checked
        // separately in the row's zone.
        QCOMPARE(cutoff.toTimeZone(QTimeZone(zone.toUtf8())).time(), expected.time());
        QCOMPARE(cutoff.secsTo(now), seconds);
    }

    void cutoffFallsBackToSecondsWithoutACalendar()
    {
        // A moment in UTC has no daylight saving: the cut-off is plain seconds.
        const QDateTime now(QDate(2026, 4, 2), QTime(10, 0), QTimeZone::utc());
        // Fourteen days give 1209600 seconds, although 29 March, when Berlin loses an hour, lies
        // in between.
        QCOMPARE(cutoffDate(RetentionPeriod::fourteenDays, now).secsTo(now), qint64(14 * 86400));
    }
};

QTEST_GUILESS_MAIN(tst_RetentionPeriod)
#include "tst_RetentionPeriod.moc"
