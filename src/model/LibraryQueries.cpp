#include "model/LibraryQueries.h"

#include "model/CalendarDays.h"
#include "model/LibraryFilter.h"
#include "model/ScreenshotItem.h"
#include "model/TextSearch.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace {

QList<NameCount> sortedCounts(const QHash<QString, int> &counts)
{
    QList<NameCount> result;
    result.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result.append({it.key(), it.value()});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(result.begin(), result.end(), [&](const NameCount &a, const NameCount &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return collator.compare(a.name, b.name) < 0;
    });
    return result;
}

} // namespace

QList<ScreenshotItem *> LibraryQueries::filtered(const QList<ScreenshotItem *> &items,
                                                 const LibraryFilter &filter, const QString &query)
{
    // Split and folded once for the whole list.
    const TextSearch::Query search(query);
    QList<ScreenshotItem *> result;
    for (ScreenshotItem *item : items) {
        if (filter.accepts(*item) && item->matches(search))
            result.append(item);
    }
    return result;
}

QList<DateSectionGroup> LibraryQueries::groupedByDateSection(const QList<ScreenshotItem *> &items,
                                                             const QTimeZone &timeZone,
                                                             const QDateTime &now)
{
    const DateSectionBoundaries boundaries(timeZone, now);
    QList<ScreenshotItem *> sections[4];
    for (ScreenshotItem *item : items)
        sections[toRawValue(boundaries.section(item->creationDate()))].append(item);

    QList<DateSectionGroup> groups;
    for (DateSection section : allDateSections) {
        if (!sections[toRawValue(section)].isEmpty())
            groups.append({section, sections[toRawValue(section)]});
    }
    return groups;
}

int LibraryQueries::pinnedCount(const QList<ScreenshotItem *> &items)
{
    return int(std::count_if(items.begin(), items.end(),
                             [](const ScreenshotItem *item) { return item->isPinned(); }));
}

qint64 LibraryQueries::totalFileSize(const QList<ScreenshotItem *> &items)
{
    qint64 total = 0;
    for (const ScreenshotItem *item : items)
        total += item->fileSize();
    return total;
}

QList<NameCount> LibraryQueries::sourceAppCounts(const QList<ScreenshotItem *> &items)
{
    QHash<QString, int> counts;
    for (const ScreenshotItem *item : items)
        ++counts[item->sourceAppName()];
    return sortedCounts(counts);
}

QList<NameCount> LibraryQueries::tagCounts(const QList<ScreenshotItem *> &items)
{
    QHash<QString, int> counts;
    for (const ScreenshotItem *item : items) {
        for (const QString &tag : item->tags())
            ++counts[tag];
    }
    return sortedCounts(counts);
}
