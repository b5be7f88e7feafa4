#pragma once

#include "model/DateSection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <utility>

class LibraryFilter;
class ScreenshotItem;

// One line of the sidebar's application or tag list.
struct NameCount
{
    QString name;
    int count = 0;

    friend bool operator==(const NameCount &, const NameCount &) = default;
};

using DateSectionGroup = std::pair<DateSection, QList<ScreenshotItem *>>;

// The read-only questions the views ask of the capture list. Each walks the whole list;
// nothing is cached, so the answers follow every change. Main thread only.
class LibraryQueries final
{
public:
    // At most this many threads test the records of one long list.
    static constexpr qsizetype maxSearchThreads = 4;

    // The captures that pass the filter and match the search text, in list order.
    static QList<ScreenshotItem *> filtered(const QList<ScreenshotItem *> &items,
                                            const LibraryFilter &filter, const QString &query);
    // The captures by date section as seen at `now` in `timeZone`, sections in their order,
    // empty ones left out, list order kept within each.
    static QList<DateSectionGroup> groupedByDateSection(const QList<ScreenshotItem *> &items,
                                                        const QTimeZone &timeZone,
                                                        const QDateTime &now);
    static int pinnedCount(const QList<ScreenshotItem *> &items);
    static qint64 totalFileSize(const QList<ScreenshotItem *> &items);
    // One entry per exact source name (the empty one too), most captures first, then by
    // name in the user's collation ignoring case.
    static QList<NameCount> sourceAppCounts(const QList<ScreenshotItem *> &items);
    // One entry per exact tag text, ordered like sourceAppCounts.
    static QList<NameCount> tagCounts(const QList<ScreenshotItem *> &items);
};
