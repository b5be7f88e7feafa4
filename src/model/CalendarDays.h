#pragma once

#include <QDateTime>
#include <QTimeZone>

// `moment` moved by `days` calendar days in `timeZone`, keeping its local time of day, so a
// daylight-saving change in between moves the instant by an hour instead of the clock
// time. A local time that the move lands in a spring-forward gap is moved forward by the
// gap. Invalid only when `moment` is.
QDateTime addingCalendarDays(const QDateTime &moment, int days, const QTimeZone &timeZone);
