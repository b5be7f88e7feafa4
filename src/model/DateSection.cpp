/*
 * Sorts moments into date sections in two ways that must agree: dateSection() compares calendar
 * days for a single moment, while DateSectionBoundaries turns the same rules into epoch
 * milliseconds once and then compares plain numbers. A change to one needs the same change in the
 * other.
 */
#include "model/DateSection.h"

#include "model/CalendarDays.h"
#include "model/RawValue.h"

int toRawValue(DateSection section)
{
    return static_cast<int>(section);
}

std::optional<DateSection> dateSectionFromRawValue(int rawValue)
{
    return caseWithRawValue(allDateSections, rawValue);
}

QString title(DateSection section)
{
    switch (section) {
    case DateSection::today:
        return QStringLiteral("Today");
    case DateSection::yesterday:
        return QStringLiteral("Yesterday");
    case DateSection::thisWeek:
        return QStringLiteral("This Week");
    case DateSection::older:
        return QStringLiteral("Older");
    }
    return {};
}

DateSection dateSection(const QDateTime &date, const QTimeZone &timeZone, const QDateTime &now)
{
    const QDate day = date.toTimeZone(timeZone).date();
    const QDateTime localNow = now.toTimeZone(timeZone);
    const QDate today = localNow.date();
    if (day == today)
        return DateSection::today;
    if (day == today.addDays(-1))
        return DateSection::yesterday;

    // The start of today, then seven calendar days back at the same local time.
    const QDateTime weekStart = addingCalendarDays(today.startOfDay(timeZone), -7, timeZone);
    // Without a valid week start, whatever is neither today nor yesterday counts as older;
    // section() does the same when m_weekStart is empty.
    if (!weekStart.isValid())
        return DateSection::older;
    // Seen on the 15th, the week starts with the 8th: the 8th to the 13th are this week, the 7th
    // is older.
    return date >= weekStart ? DateSection::thisWeek : DateSection::older;
}

DateSection dateSection(const QDateTime &date)
{
    return dateSection(date, QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
}

DateSectionBoundaries::DateSectionBoundaries(const QTimeZone &timeZone, const QDateTime &now)
{
    const QDate today = now.toTimeZone(timeZone).date();
    // Each start is worked out from its date, not by adding 24 hours, because a day with a clock
    // change can last 23 or 25.
    m_tomorrowStart = today.addDays(1).startOfDay(timeZone).toMSecsSinceEpoch();
    m_todayStart = today.startOfDay(timeZone).toMSecsSinceEpoch();
    m_yesterdayStart = today.addDays(-1).startOfDay(timeZone).toMSecsSinceEpoch();
    const QDateTime weekStart = addingCalendarDays(today.startOfDay(timeZone), -7, timeZone);
    if (weekStart.isValid())
        m_weekStart = weekStart.toMSecsSinceEpoch();
}

DateSection DateSectionBoundaries::section(const QDateTime &date) const
{
    const qint64 moment = date.toMSecsSinceEpoch();
    // The upper bound matters: a moment from tomorrow on must fall through to the week test, as it
    // does in dateSection().
    if (moment >= m_todayStart && moment < m_tomorrowStart)
        return DateSection::today;
    if (moment >= m_yesterdayStart && moment < m_todayStart)
        return DateSection::yesterday;
    if (m_weekStart && moment >= *m_weekStart)
        return DateSection::thisWeek;
    return DateSection::older;
}
