#include "model/CalendarDays.h"

QDateTime addingCalendarDays(const QDateTime &moment, int days, const QTimeZone &timeZone)
{
    if (!moment.isValid() || !timeZone.isValid())
        return {};
    const QDateTime local = moment.toTimeZone(timeZone);
    const QDate date = local.date().addDays(days);
    const QDateTime moved(date, local.time(), timeZone);
    if (moved.isValid())
        return moved;
    // In a gap (QDateTime's own addDays() moves such times backwards, even onto the day
    // before): read the wall-clock time with the offset in force before the gap.
    const QDateTime wallClock(date, local.time(), QTimeZone::utc());
    const int offsetBefore = timeZone.offsetFromUtc(wallClock.addSecs(-86400));
    return wallClock.addSecs(-offsetBefore).toTimeZone(timeZone);
}
