/*
 * Uses each period's raw value as its day count, both for storing it and for counting back from
 * now in cutoffDate().
 */
#include "model/RetentionPeriod.h"

#include "model/CalendarDays.h"
#include "model/RawValue.h"

int toRawValue(RetentionPeriod period)
{
    return static_cast<int>(period);
}

std::optional<RetentionPeriod> retentionPeriodFromRawValue(int rawValue)
{
    return caseWithRawValue(allRetentionPeriods, rawValue);
}

QDateTime cutoffDate(RetentionPeriod period, const QDateTime &now)
{
    const int days = toRawValue(period);
    const QDateTime cutoff = addingCalendarDays(now, -days, now.timeZone());
    if (cutoff.isValid())
        return cutoff;
    // For sevenDays this goes back 604,800 seconds.
    return now.addSecs(-qint64(days) * 86400);
}
