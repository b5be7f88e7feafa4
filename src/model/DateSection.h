#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <optional>

// In a namespace of its own, so views name its cases DateSection.DateSection.case (see
// CaptureType.h).
namespace DateSectionEnum {
Q_NAMESPACE

// The group a capture falls into in the popover and the library, always shown in this
// order; sections compare by their raw values.
enum class DateSection { today = 0, yesterday = 1, thisWeek = 2, older = 3 };
Q_ENUM_NS(DateSection)
} // namespace DateSectionEnum

using DateSection = DateSectionEnum::DateSection;

inline constexpr DateSection allDateSections[] = {DateSection::today, DateSection::yesterday,
                                                  DateSection::thisWeek, DateSection::older};

int toRawValue(DateSection section);
// 0 to 3 give their section; every other number gives none.
std::optional<DateSection> dateSectionFromRawValue(int rawValue);
// The section's heading: "Today", "Yesterday", "This Week", "Older".
QString title(DateSection section);

// The section of a capture made at `date`, seen at `now` on the Gregorian calendar of
// `timeZone`: the same calendar day is today, the day before yesterday, anything from the
// start of the day seven days before today on (later days included) this week, the rest
// older.
DateSection dateSection(const QDateTime &date, const QTimeZone &timeZone, const QDateTime &now);
// The same in the user's own time zone, now.
DateSection dateSection(const QDateTime &date);

// The instants where the sections of dateSection() begin, as seen at `now` in `timeZone`,
// worked out once for many captures: converting each capture's date into the time zone
// costs more than everything else a list does with it.
class DateSectionBoundaries final
{
public:
    DateSectionBoundaries(const QTimeZone &timeZone, const QDateTime &now);
    // The same section as dateSection(date, timeZone, now).
    DateSection section(const QDateTime &date) const;

private:
    qint64 m_tomorrowStart;
    qint64 m_todayStart;
    qint64 m_yesterdayStart;
    std::optional<qint64> m_weekStart;
};
