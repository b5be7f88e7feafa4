#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

// In a namespace of its own, so views name its cases RetentionPeriod.RetentionPeriod.case (see
// CaptureType.h).
namespace RetentionPeriodEnum {
Q_NAMESPACE

// How long unpinned captures stay before the clean-up moves them to the Trash. The raw
// values are day counts; they are what the settings store keeps.
enum class RetentionPeriod { sevenDays = 7, fourteenDays = 14, thirtyDays = 30, ninetyDays = 90 };
Q_ENUM_NS(RetentionPeriod)
} // namespace RetentionPeriodEnum

using RetentionPeriod = RetentionPeriodEnum::RetentionPeriod;

// Every period, in the order the clean-up tab's picker lists them.
inline constexpr RetentionPeriod allRetentionPeriods[] = {
    RetentionPeriod::sevenDays, RetentionPeriod::fourteenDays, RetentionPeriod::thirtyDays,
    RetentionPeriod::ninetyDays};

int toRawValue(RetentionPeriod period);
// 7, 14, 30 and 90 give their period; every other number gives none.
std::optional<RetentionPeriod> retentionPeriodFromRawValue(int rawValue);

// The moment before which an unpinned capture is old enough for the clean-up: the period's
// day count of calendar days before `now`, at the same time of day in `now`'s time zone
// (so a daylight-saving change in between does not shift it). When the calendar can't
// tell, it falls back to `now` minus the day count times 86,400 seconds.
QDateTime cutoffDate(RetentionPeriod period, const QDateTime &now = QDateTime::currentDateTime());
