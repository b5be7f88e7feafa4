/*
 * Keeps a list of names and counts in step with a StorageManager and reports the differences as
 * row changes. The store's signals and both setters lead to refresh(), which fetches the counts
 * for the current kind and passes them to applyEntries(). That method edits m_entries in place
 * until it equals the fetched list, so views aren't reset. data() reads m_entries and doesn't ask
 * the store.
 */
#include "views/NameCountListModel.h"

#include "model/LibraryFilter.h"
#include "model/StorageManager.h"

NameCountListModel::NameCountListModel(QObject *parent) : QAbstractListModel(parent) {}

StorageManager *NameCountListModel::storageManager() const
{
    return m_storage;
}

void NameCountListModel::setStorageManager(StorageManager *storage)
{
    if (m_storage == storage)
        return;
    // Drops every connection from the old store to this object, the lambda's included; otherwise
    // the old store would go on triggering refreshes.
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    if (m_storage) {
        connect(m_storage, &StorageManager::screenshotsChanged, this, &NameCountListModel::refresh);
        connect(m_storage, &StorageManager::screenshotChanged, this,
                [this](ScreenshotItem *, ScreenshotItem::Field field) {
                    // Other fields can't alter the counts, so their changes cost no fetch. m_kind
                    // is read when the signal arrives, so setKind() needn't connect again.
                    const ScreenshotItem::Field counted =
                        m_kind == Kind::tags ? ScreenshotItem::Field::tags
                                             : ScreenshotItem::Field::sourceAppName;
                    if (field == counted)
                        refresh();
                });
    }
    refresh();
    emit storageManagerChanged();
}

void NameCountListModel::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    refresh();
    emit kindChanged();
}

int NameCountListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant NameCountListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NameCount &entry = m_entries.at(index.row());
    switch (Role(role)) {
    case NameRole:
        return entry.name;
    case CountRole:
        return entry.count;
    case FilterIdRole:
        return (m_kind == Kind::tags ? LibraryFilter::tag(entry.name)
                                     : LibraryFilter::app(entry.name))
            .id();
    }
    return {};
}

QHash<int, QByteArray> NameCountListModel::roleNames() const
{
    return {{NameRole, "name"}, {CountRole, "count"}, {FilterIdRole, "filterId"}};
}

void NameCountListModel::refresh()
{
    if (!m_storage) {
        applyEntries({});
        return;
    }
    applyEntries(m_kind == Kind::tags ? m_storage->tagCounts() : m_storage->sourceAppCounts());
}

void NameCountListModel::applyEntries(const QList<NameCount> &next)
{
    if (next == m_entries)
        return;
    const int countBefore = int(m_entries.size());
    const auto indexOfName = [this](const QString &name, int from) {
        for (int i = from; i < m_entries.size(); ++i) {
            if (m_entries.at(i).name == name)
                return i;
        }
        return -1;
    };
    // Names that are gone leave first.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
        const QString &name = m_entries.at(i).name;
        const bool kept = std::any_of(next.cbegin(), next.cend(),
                                      [&](const NameCount &entry) { return entry.name == name; });
        if (!kept) {
            // Walking from the last row up keeps the indexes still to be visited valid after a
            // removal.
            beginRemoveRows({}, i, i);
            m_entries.removeAt(i);
            endRemoveRows();
        }
    }
    // Then each place is filled in the new order: by moving a name that is further down,
    // or by inserting a new one; a count that changed is a change of that row.
    for (int row = 0; row < next.size(); ++row) {
        // Shown A 3, B 2 and wanted B 4, A 3, C 1: row 0 finds B at 1, moves it up and sets its
        // count; row 1 finds A in place; row 2 inserts C.
        const NameCount &wanted = next.at(row);
        const int found = indexOfName(wanted.name, row);
        if (found < 0) {
            beginInsertRows({}, row, row);
            m_entries.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (found != row) {
            // found is greater than row here, so the move goes up and the destination is the
            // target row itself. For a move down Qt would expect the row after it.
            beginMoveRows({}, found, found, {}, row);
            m_entries.move(found, row);
            endMoveRows();
        }
        if (m_entries.at(row).count != wanted.count) {
            m_entries[row].count = wanted.count;
            emit dataChanged(index(row), index(row), {CountRole});
        }
    }
    if (m_entries.size() != countBefore)
        emit countChanged();
}
