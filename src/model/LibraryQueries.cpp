/*
 * Answers the views' questions by walking the list passed in, and returns pointers to the same
 * records, not copies. Filtering runs on the calling thread unless a text search meets a long
 * list; then the records are prepared, tested in runs by several threads, and collected in list
 * order. Application and tag counts are tallied in a hash, which has no useful order, and share
 * one sort.
 */
#include "model/LibraryQueries.h"

#include "model/CalendarDays.h"
#include "model/LibraryFilter.h"
#include "model/ScreenshotItem.h"
#include "model/TextSearch.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

QList<NameCount> sortedCounts(const QHash<QString, int> &counts)
{
    QList<NameCount> result;
    result.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result.append({it.key(), it.value()});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Counts of 3 for "mail", 5 for "Notes" and 3 for "Alpha" come out as Notes, Alpha, mail.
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
    const auto accepts = [&](const ScreenshotItem *item) {
        // The filter goes first, so records outside the sidebar entry skip the text match.
        return filter.accepts(*item) && item->matches(search);
    };
    QList<ScreenshotItem *> result;
    // A long list is split over a few threads, each record tested by one of them while
    // this thread waits, so nothing else touches the records meanwhile. Their tests must
    // only read: what folding is still to do (a record changed since the last search, or
    // the locale's rule) is done here first, as are the query's word hits.
    constexpr qsizetype itemsPerThread = 16384;
    // Without search words one thread is enough. Otherwise lists below 32768 records stay on one
    // thread, 40000 records get two, and 65536 or more get the maximum of four.
    const qsizetype threadCount =
        search.foldedWords().empty()
            ? 1
            : std::clamp<qsizetype>(items.size() / itemsPerThread, 1, maxSearchThreads);
    if (threadCount > 1) {
        for (const ScreenshotItem *item : items)
            item->foldForSearch(search.turkic());
        search.prepareWordHits();
    }
    if (threadCount == 1) {
        for (ScreenshotItem *item : items) {
            if (accepts(item))
                result.append(item);
        }
        return result;
    }
    // One char per record, not vector<bool>, whose packed bits would make threads writing
    // neighbouring results race.
    std::vector<char> accepted(size_t(items.size()), 0);
    // Rounded up so that the runs cover the whole list: 50000 records on three threads make runs
    // of 16667, 16667 and 16666, the last cut off by the end test.
    const qsizetype runLength = (items.size() + threadCount - 1) / threadCount;
    auto testRun = [&](qsizetype run) {
        const qsizetype end = std::min(items.size(), (run + 1) * runLength);
        for (qsizetype i = run * runLength; i < end; ++i)
            accepted[size_t(i)] = accepts(items.at(i)) ? 1 : 0;
    };
    std::vector<std::thread> threads;
    for (qsizetype run = 1; run < threadCount; ++run)
        threads.emplace_back(testRun, run);
    // The calling thread takes the first run itself, so one thread fewer is started.
    testRun(0);
    // All threads must end before the results are read, and before the local variables they refer
    // to go away.
    for (std::thread &thread : threads)
        thread.join();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (accepted[size_t(i)])
            result.append(items.at(i));
    }
    return result;
}

QList<DateSectionGroup> LibraryQueries::groupedByDateSection(const QList<ScreenshotItem *> &items,
                                                             const QTimeZone &timeZone,
                                                             const QDateTime &now)
{
    const DateSectionBoundaries boundaries(timeZone, now);
    // Indexed by raw value, so the size must grow with any section added to DateSection.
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
    // A name seen for the first time starts at zero. Keys are exact, so spellings that differ in
    // case are counted apart.
    for (const ScreenshotItem *item : items)
        ++counts[item->sourceAppName()];
    return sortedCounts(counts);
}

QList<NameCount> LibraryQueries::tagCounts(const QList<ScreenshotItem *> &items)
{
    QHash<QString, int> counts;
    for (const ScreenshotItem *item : items) {
        // A capture counts once under each of its different tags, so the counts can add up to more
        // than the number of captures.
        for (const QString &tag : item->tags())
            ++counts[tag];
    }
    return sortedCounts(counts);
}
