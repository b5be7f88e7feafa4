/*
 * Lists the captures of a StorageManager that pass a filter and a search text, in the store's
 * order, cut to m_limit when that is above 0. The setters and screenshotsChanged go through
 * refresh(), where applyRows() turns the difference into row signals. A change of one record goes
 * through recordChanged() and, if it may come or go, updateMembership(). m_rows and m_sections run
 * in parallel and must change together; m_libraryOrder has to match the store's list before
 * updateMembership() uses it. A timer brings the date sections up to date when the day changes.
 */
#include "views/ScreenshotListModel.h"

#include "model/StorageManager.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>

namespace {

// Beyond this many separate runs of rows coming or going (a search that keeps scattered
// captures of a large library, say), one reset is cheaper for a view than the runs.
constexpr int maxRunsBeforeReset = 64;

using Field = ScreenshotItem::Field;

// The fields whose change makes recordChanged() test a record against the query again. They have
// to cover what ScreenshotItem::matches() looks at, or an edit could leave a row that no longer
// matches.
bool isSearched(Field field)
{
    return field == Field::fileName || field == Field::sourceAppName || field == Field::ocrText ||
           field == Field::aiSummary || field == Field::tags;
}

} // namespace

ScreenshotListModel::ScreenshotListModel(QObject *parent)
    : QAbstractListModel(parent), m_now([] { return QDateTime::currentDateTime(); })
{
    // Each wait is computed afresh once the last one has ended, so the timer doesn't repeat by
    // itself.
    m_dayChange.setSingleShot(true);
    m_dayChange.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_dayChange, &QTimer::timeout, this, [this] {
        refreshDateSections();
        scheduleDayChange();
    });
    scheduleDayChange();
}

ScreenshotListModel::~ScreenshotListModel() = default;

StorageManager *ScreenshotListModel::storageManager() const
{
    return m_storage;
}

void ScreenshotListModel::setStorageManager(StorageManager *storage)
{
    if (m_storage == storage)
        return;
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    if (m_storage) {
        connect(m_storage, &StorageManager::screenshotsChanged, this, [this] {
            // The order is keyed by record pointers, so it is renewed with every new list, and
            // before refresh() lets views react.
            rebuildLibraryOrder();
            refresh();
        });
        connect(m_storage, &StorageManager::screenshotChanged, this,
                &ScreenshotListModel::recordChanged);
    }
    rebuildLibraryOrder();
    refresh();
    emit storageManagerChanged();
}

void ScreenshotListModel::setFilterId(const QString &id)
{
    // An id that can't be read selects all captures instead of leaving the old filter in place.
    setFilter(LibraryFilter::fromId(id).value_or(LibraryFilter::all()));
}

void ScreenshotListModel::setFilter(const LibraryFilter &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    refresh();
    emit filterChanged();
}

void ScreenshotListModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    refresh();
    emit queryChanged();
}

void ScreenshotListModel::setLimit(int limit)
{
    // Negative limits become 0, which means no limit.
    limit = std::max(limit, 0);
    if (m_limit == limit)
        return;
    m_limit = limit;
    refresh();
    emit limitChanged();
}

int ScreenshotListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ScreenshotListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScreenshotItem *item = m_rows.at(index.row());
    switch (Role(role)) {
    case ItemRole:
        return QVariant::fromValue(const_cast<ScreenshotItem *>(item));
    case IdRole:
        return item->idText();
    case FilePathRole:
        return item->filePath();
    case FileNameRole:
        return item->fileName();
    case CreationDateRole:
        return item->creationDate();
    case SourceAppNameRole:
        return item->sourceAppName();
    case SourceAppBundleIDRole:
        // A missing bundle ID becomes an invalid QVariant, which QML sees as undefined.
        return item->sourceAppBundleID() ? QVariant(*item->sourceAppBundleID()) : QVariant();
    case OcrTextRole:
        return item->ocrText();
    case AiSummaryRole:
        return item->aiSummary();
    case OcrEngineUsedRole:
        return item->ocrEngineUsed();
    case TagsRole:
        return item->tags();
    case IsPinnedRole:
        return item->isPinned();
    case FileSizeRole:
        return item->fileSize();
    case PixelWidthRole:
        return item->pixelWidth();
    case PixelHeightRole:
        return item->pixelHeight();
    case CaptureTypeRawRole:
        return item->captureTypeRaw();
    case OcrCompletedRole:
        return item->ocrCompleted();
    case CaptureTypeRole:
        return QVariant::fromValue(item->captureType());
    case FormattedFileSizeRole:
        return item->formattedFileSize();
    case DimensionsTextRole:
        return item->dimensionsText();
    case DateSectionRole:
        // Taken from the stored section, not computed from the date, so the value changes together
        // with a signal and not silently at midnight.
        return QVariant::fromValue(m_sections.at(index.row()));
    case SectionTitleRole:
        return title(m_sections.at(index.row()));
    }
    return {};
}

QHash<int, QByteArray> ScreenshotListModel::roleNames() const
{
    return {
        {ItemRole, "item"},
        {IdRole, "id"},
        {FilePathRole, "filePath"},
        {FileNameRole, "fileName"},
        {CreationDateRole, "creationDate"},
        {SourceAppNameRole, "sourceAppName"},
        {SourceAppBundleIDRole, "sourceAppBundleID"},
        {OcrTextRole, "ocrText"},
        {AiSummaryRole, "aiSummary"},
        {OcrEngineUsedRole, "ocrEngineUsed"},
        {TagsRole, "tags"},
        {IsPinnedRole, "isPinned"},
        {FileSizeRole, "fileSize"},
        {PixelWidthRole, "pixelWidth"},
        {PixelHeightRole, "pixelHeight"},
        {CaptureTypeRawRole, "captureTypeRaw"},
        {OcrCompletedRole, "ocrCompleted"},
        {CaptureTypeRole, "captureType"},
        {FormattedFileSizeRole, "formattedFileSize"},
        {DimensionsTextRole, "dimensionsText"},
        {DateSectionRole, "dateSection"},
        {SectionTitleRole, "sectionTitle"},
    };
}

ScreenshotItem *ScreenshotListModel::itemAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int ScreenshotListModel::rowOfId(const QString &id) const
{
    // Text that isn't a UUID gives a null QUuid, so the search finds nothing unless a record has a
    // null id.
    const QUuid uuid(id);
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                    [&](const ScreenshotItem *item) { return item->id() == uuid; });
    return found == m_rows.cend() ? -1 : int(found - m_rows.cbegin());
}

int ScreenshotListModel::countInSection(DateSection section) const
{
    // Counts the rows shown, after filter, query and limit, not the whole library.
    return int(std::count(m_sections.cbegin(), m_sections.cend(), section));
}

// Names the roles derived from a field along with its own: a new file size also changes the
// formatted text, and either pixel size the dimensions text. A role added to data() needs its
// place here, or views keep showing its old value.
QList<int> ScreenshotListModel::rolesOf(ScreenshotItem::Field field)
{
    switch (field) {
    case Field::id:
        return {IdRole};
    case Field::filePath:
        return {FilePathRole};
    case Field::fileName:
        return {FileNameRole};
    case Field::creationDate:
        return {CreationDateRole, DateSectionRole, SectionTitleRole};
    case Field::sourceAppName:
        return {SourceAppNameRole};
    case Field::sourceAppBundleID:
        return {SourceAppBundleIDRole};
    case Field::ocrText:
        return {OcrTextRole};
    case Field::aiSummary:
        return {AiSummaryRole};
    case Field::ocrEngineUsed:
        return {OcrEngineUsedRole};
    case Field::tags:
        return {TagsRole};
    case Field::isPinned:
        return {IsPinnedRole};
    case Field::fileSize:
        return {FileSizeRole, FormattedFileSizeRole};
    case Field::pixelWidth:
        return {PixelWidthRole, DimensionsTextRole};
    case Field::pixelHeight:
        return {PixelHeightRole, DimensionsTextRole};
    case Field::captureTypeRaw:
        return {CaptureTypeRawRole, CaptureTypeRole};
    case Field::ocrCompleted:
        return {OcrCompletedRole};
    }
    return {};
}

bool ScreenshotListModel::accepts(const ScreenshotItem *item) const
{
    return m_filter.accepts(*item) && item->matches(m_query);
}

QList<ScreenshotItem *> ScreenshotListModel::wantedRows() const
{
    QList<ScreenshotItem *> wanted;
    if (!m_storage)
        return wanted;
    // Stops as soon as the limit is reached: with a limit of 3 and matches at positions 0, 4, 5
    // and 9, it returns the first three without looking at 9.
    for (ScreenshotItem *item : m_storage->screenshots()) {
        if (!accepts(item))
            continue;
        wanted.append(item);
        if (m_limit > 0 && wanted.size() == m_limit)
            break;
    }
    return wanted;
}

void ScreenshotListModel::refresh()
{
    applyRows(wantedRows());
}

void ScreenshotListModel::rebuildLibraryOrder()
{
    m_libraryOrder.clear();
    if (!m_storage)
        return;
    const QList<ScreenshotItem *> &all = m_storage->screenshots();
    m_libraryOrder.reserve(all.size());
    // Lets updateMembership() find a record's place without searching the store's list.
    for (int i = 0; i < all.size(); ++i)
        m_libraryOrder.insert(all.at(i), i);
}

DateSectionBoundaries ScreenshotListModel::sectionBoundaries() const
{
    // Made anew for each batch, since the day and the time zone can change while the app runs.
    // Callers use one object for a whole batch, so its rows are judged by the same moment.
    return DateSectionBoundaries(QTimeZone::systemTimeZone(), m_now());
}

void ScreenshotListModel::insertRows(int row, const QList<ScreenshotItem *> &items)
{
    const DateSectionBoundaries boundaries = sectionBoundaries();
    // The last row is inclusive: three items at row 5 take rows 5 to 7. items mustn't be empty, or
    // the last row would come before the first.
    beginInsertRows({}, row, row + int(items.size()) - 1);
    for (int i = 0; i < items.size(); ++i) {
        m_rows.insert(row + i, items.at(i));
        m_sections.insert(row + i, boundaries.section(items.at(i)->creationDate()));
    }
    endInsertRows();
}

void ScreenshotListModel::removeRowRange(int first, int last)
{
    // Both ends are inclusive: 2 and 4 remove three entries from each list. Emitting countChanged
    // is left to the callers, as in insertRows() and resetRows().
    beginRemoveRows({}, first, last);
    m_rows.remove(first, last - first + 1);
    m_sections.remove(first, last - first + 1);
    endRemoveRows();
}

void ScreenshotListModel::resetRows(const QList<ScreenshotItem *> &next)
{
    const DateSectionBoundaries boundaries = sectionBoundaries();
    beginResetModel();
    m_rows = next;
    m_sections.clear();
    m_sections.reserve(next.size());
    for (const ScreenshotItem *item : next)
        m_sections.append(boundaries.section(item->creationDate()));
    endResetModel();
}

void ScreenshotListModel::applyRows(const QList<ScreenshotItem *> &next)
{
    // This compares pointers, so an edit inside a record isn't a difference here; recordChanged()
    // reports those.
    if (next == m_rows)
        return;
    const int countBefore = int(m_rows.size());
    const QSet<ScreenshotItem *> wanted(next.cbegin(), next.cend());

    // Runs of rows that leave, counted before anything changes.
    int runs = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        // A run starts at a leaving row that is the first or follows one that stays: if rows 0, 1
        // and 4 leave, that is two runs.
        if (!wanted.contains(m_rows.at(i)) && (i == 0 || wanted.contains(m_rows.at(i - 1))))
            ++runs;
    }
    if (runs > maxRunsBeforeReset || (countBefore > 0 && next.isEmpty() && runs > 1)) {
        resetRows(next);
        emit countChanged();
        return;
    }

    // Leaving rows go first, back to front, a run at a time.
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (wanted.contains(m_rows.at(i))) {
            --i;
            continue;
        }
        const int last = i;
        while (i >= 0 && !wanted.contains(m_rows.at(i)))
            --i;
        // i now stands just before the run, or at -1 if the run reaches the top.
        removeRowRange(i + 1, last);
    }

    // What stays keeps the library's order, so new rows only fill the gaps between.
    const QSet<ScreenshotItem *> staying(m_rows.cbegin(), m_rows.cend());
    // row walks the shown rows and n the wanted ones. Shown A, C and wanted A, B, C, D: A matches,
    // B is inserted at row 1, C matches at row 2 and D goes in at the end.
    int row = 0;
    int inserts = 0;
    for (int n = 0; n < next.size();) {
        if (row < m_rows.size() && m_rows.at(row) == next.at(n)) {
            ++row;
            ++n;
            continue;
        }
        // A record that is already shown but not at this row means a different order, such as
        // shown A, B and wanted B, A, which inserts alone can't produce. The counter rises only
        // for new records, as the first test ends the condition.
        if (staying.contains(next.at(n)) || ++inserts > maxRunsBeforeReset) {
            // A record moved (its date changed) or too many gaps: start over.
            resetRows(next);
            emit countChanged();
            return;
        }
        const int start = n;
        // Neighbouring new records go in as one insert, so only gaps count towards the limit.
        while (n < next.size() && !staying.contains(next.at(n)))
            ++n;
        insertRows(row, next.mid(start, n - start));
        row += n - start;
    }
    // Rows left over past the end of next, such as a record shown twice but wanted once, are
    // noticed only by this check.
    if (m_rows.size() != next.size())
        resetRows(next);
    if (m_rows.size() != countBefore)
        emit countChanged();
}

void ScreenshotListModel::recordChanged(ScreenshotItem *item, ScreenshotItem::Field field)
{
    // This is -1 for a record that isn't shown. The method still goes on, because the change may
    // be what brings the record in.
    const int row = int(m_rows.indexOf(item));
    if (row >= 0) {
        // Stored before the signal, because views answer it by reading the section through data().
        if (field == Field::creationDate)
            m_sections[row] = sectionBoundaries().section(item->creationDate());
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, rolesOf(field));
    }
    if (field == Field::creationDate) {
        // The order of the library follows the date; the store's next fetch brings it.
        return;
    }
    // Only a field the active filter looks at can decide membership: a new pin matters to the
    // pinned filter, not to a tag filter.
    const bool decidesFilter =
        (m_filter.kind() == LibraryFilter::Kind::pinned && field == Field::isPinned) ||
        (m_filter.kind() == LibraryFilter::Kind::app && field == Field::sourceAppName) ||
        (m_filter.kind() == LibraryFilter::Kind::tag && field == Field::tags);
    // A query of nothing but spaces counts as no search.
    const bool decidesSearch = isSearched(field) && !m_query.trimmed().isEmpty();
    if (decidesFilter || decidesSearch)
        updateMembership(item);
}

void ScreenshotListModel::updateMembership(ScreenshotItem *item)
{
    // A record that wasn't in the store's list at the last rebuild has no position to be inserted
    // at.
    if (!m_libraryOrder.contains(item))
        return;
    if (m_limit > 0) {
        // The first `limit` matches: one capture leaving brings the next one in.
        refresh();
        return;
    }
    const int row = int(m_rows.indexOf(item));
    const bool wanted = accepts(item);
    if (row >= 0 && !wanted) {
        removeRowRange(row, row);
        emit countChanged();
    } else if (row < 0 && wanted) {
        const int order = m_libraryOrder.value(item);
        // The binary search relies on m_rows being in library order. With positions 2, 5 and 9
        // shown and 7 coming in, it stops at 9, so the record goes in at row 2.
        const auto place = std::lower_bound(m_rows.cbegin(), m_rows.cend(), order,
                                            [this](const ScreenshotItem *had, int wantedOrder) {
                                                return m_libraryOrder.value(had, -1) < wantedOrder;
                                            });
        insertRows(int(place - m_rows.cbegin()), {item});
        emit countChanged();
    }
}

void ScreenshotListModel::refreshDateSections()
{
    const DateSectionBoundaries boundaries = sectionBoundaries();
    for (int row = 0; row < m_rows.size();) {
        const DateSection now = boundaries.section(m_rows.at(row)->creationDate());
        if (now == m_sections.at(row)) {
            ++row;
            continue;
        }
        // A run of rows that moved on, reported as one change.
        const int first = row;
        // The run ends at the first row whose stored section is still right. If rows 0 to 3 pass
        // from today to yesterday and row 4 keeps its section, views get one change for 0 to 3.
        while (row < m_rows.size()) {
            const DateSection moved = boundaries.section(m_rows.at(row)->creationDate());
            if (moved == m_sections.at(row))
                break;
            m_sections[row] = moved;
            ++row;
        }
        emit dataChanged(index(first), index(row - 1), {DateSectionRole, SectionTitleRole});
    }
}

void ScreenshotListModel::setClockForTesting(std::function<QDateTime()> now)
{
    // Shown rows keep their sections until these are next computed, for instance by
    // refreshDateSections(). scheduleDayChange() goes on reading the system clock.
    m_now = std::move(now);
}

void ScreenshotListModel::scheduleDayChange()
{
    const QDateTime now = QDateTime::currentDateTime();
    // startOfDay() gives the first moment that exists on that date, which isn't 00:00 where a
    // clock change skips midnight.
    const QDateTime nextDay = now.date().addDays(1).startOfDay();
    // A second past midnight, so the new day has surely begun. The timer's clock stops
    // while the computer sleeps, so it also looks every ten minutes.
    const qint64 wait = std::clamp<qint64>(now.msecsTo(nextDay) + 1000, 1000, 10 * 60 * 1000);
    // At 14:00 the wait is cut to ten minutes; at 23:55:00 it is 301 seconds and ends at 00:00:01.
    // An early wake-up finds no changed sections and just starts the next wait.
    m_dayChange.start(std::chrono::milliseconds(wait));
}
