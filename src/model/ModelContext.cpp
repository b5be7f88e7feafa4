/*
 * Keeps the loaded records in an identity map and their unsaved work in three collections:
 * inserted, changed and deleted. adopt() and forget() are the two ends of a record's stay: between
 * them the context is its QObject parent, finds it by its id and hears of its changes. A saved
 * record marked for deletion stays in the map until save() has committed, so fetches leave it out
 * by checking m_deleted.
 */
#include "model/ModelContext.h"

#include "model/ScreenshotItem.h"
#include "platform/store/ModelContainer.h"

#include <algorithm>
#include <utility>
#include <vector>

ModelContext::ModelContext(ModelContainer *container, QObject *parent)
    : QObject(parent), m_container(container), m_store(*container)
{
}

ModelContext::~ModelContext()
{
    // The QObject base would delete its children only after the members, m_store among them, are
    // destroyed.
    qDeleteAll(findChildren<ScreenshotItem *>(Qt::FindDirectChildrenOnly));
}

void ModelContext::adopt(ScreenshotItem *item)
{
    item->setParent(this);
    m_identityMap.insert(item->id(), item);
    item->setOwner(this);
}

void ModelContext::ownedRecordChanged(ScreenshotItem *item, ScreenshotItem::Field field)
{
    // An inserted record is written whole at save() and a deleted one is removed, so neither needs
    // an update as well.
    if (!m_inserted.contains(item) && !m_deleted.contains(item))
        m_changed.insert(item);
    emit recordChanged(item, field);
}

void ModelContext::forget(ScreenshotItem *item)
{
    m_identityMap.remove(item->id());
    item->setOwner(nullptr);
    // Deletion waits for the event loop, so callers further up the stack don't lose the object
    // under their hands.
    item->deleteLater();
}

Expected<QList<ScreenshotItem *>> ModelContext::fetchNewestFirst()
{
    auto fetched = m_store.fetchNewestFirst(m_identityMap, this);
    if (!fetched)
        return fetched.error();

    QList<ScreenshotItem *> items;
    items.reserve(fetched->size() + m_inserted.size());
    for (ScreenshotItem *item : std::as_const(*fetched)) {
        // An id already in the map belongs to an object handed out before; only new ones are
        // adopted.
        if (!m_identityMap.contains(item->id()))
            adopt(item);
        if (!m_deleted.contains(item))
            items.append(item);
    }
    // An edited creationDate can move a saved record too, so pending changes need the sort as much
    // as inserts do.
    if (m_inserted.isEmpty() && m_changed.isEmpty())
        return items;

    // Unsaved records are not in the database's order yet; a stable sort keeps the
    // database's order among equal dates.
    items.append(m_inserted);
    std::vector<std::pair<qint64, ScreenshotItem *>> keyed;
    keyed.reserve(size_t(items.size()));
    // Each date is converted once here instead of in every comparison of the sort.
    for (ScreenshotItem *item : std::as_const(items))
        keyed.emplace_back(item->creationDate().toMSecsSinceEpoch(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[size_t(i)].second;
    return items;
}

void ModelContext::insert(ScreenshotItem *item)
{
    if (!item || m_inserted.contains(item) || m_identityMap.value(item->id()) == item)
        return;
    adopt(item);
    m_inserted.append(item);
}

void ModelContext::remove(ScreenshotItem *item)
{
    if (!contains(item))
        return;
    // The deletion replaces a pending update, so save() doesn't write the record just to remove
    // it.
    m_changed.remove(item);
    if (m_inserted.removeOne(item)) {
        // Never written, so there is nothing to delete from the database.
        forget(item);
        return;
    }
    m_deleted.insert(item);
}

bool ModelContext::hasChanges() const
{
    return !m_inserted.isEmpty() || !m_changed.isEmpty() || !m_deleted.isEmpty();
}

bool ModelContext::contains(const ScreenshotItem *item) const
{
    return item && m_identityMap.value(item->id()) == item &&
           !m_deleted.contains(const_cast<ScreenshotItem *>(item));
}

Expected<void> ModelContext::save()
{
    if (!hasChanges())
        return {};
    if (auto result = m_container->beginTransaction(); !result)
        return result;

    auto write = [this]() -> Expected<void> {
        for (ScreenshotItem *item : std::as_const(m_inserted)) {
            if (auto result = m_container->insert(ScreenshotStore::storedRecord(*item)); !result)
                return result;
        }
        for (ScreenshotItem *item : std::as_const(m_changed)) {
            if (auto result = m_container->update(ScreenshotStore::storedRecord(*item)); !result)
                return result;
        }
        for (ScreenshotItem *item : std::as_const(m_deleted)) {
            // A view may still show the record for a moment, its text included.
            item->holdOcrText();
            if (auto result = m_container->remove(item->id()); !result)
                return result;
        }
        return m_container->commitTransaction();
    };
    // The three collections are still full at this point, so a later save() tries the same work
    // again.
    if (auto result = write(); !result) {
        m_container->rollbackTransaction();
        return result;
    }

    m_inserted.clear();
    m_changed.clear();
    // m_deleted is emptied before the records are let go, so it keeps no pointer to them.
    for (ScreenshotItem *item : std::exchange(m_deleted, {}))
        forget(item);
    return {};
}
