#pragma once

#include "model/ScreenshotItem.h"
#include "model/ScreenshotStore.h"
#include "platform/Expected.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

class ModelContainer;

// The one working copy of the capture library. It owns every record object it hands out
// and keeps exactly one object per id, so a view that holds a record keeps seeing the
// same object across fetches. Inserts, changes (each record tells its owner, this) and
// deletions wait in the context until save(), which writes them in one transaction: a
// failed save leaves the database as it was and keeps the changes here. A deleted record
// object is destroyed (deleteLater) once its deletion has been saved; hold it in a
// QPointer beyond that. Main thread only.
class ModelContext final : public QObject, private ScreenshotItem::Owner
{
    Q_OBJECT

public:
    explicit ModelContext(ModelContainer *container, QObject *parent = nullptr);
    ~ModelContext() override;

    // Every record, newest creationDate first, as this context sees it: unsaved inserts
    // included, unsaved deletions left out. Fails with the database's error.
    Expected<QList<ScreenshotItem *>> fetchNewestFirst();

    // Takes ownership of a new record; it is written at the next save().
    void insert(ScreenshotItem *item);
    // Marks a record of this context for deletion at the next save().
    void remove(ScreenshotItem *item);
    // Writes every pending change in one transaction. Nothing to write is a success.
    Expected<void> save();

    bool hasChanges() const;
    // True for a record of this context that is not deleted (saved or not).
    bool contains(const ScreenshotItem *item) const;

signals:
    // A field of one of this context's records changed.
    void recordChanged(ScreenshotItem *item, ScreenshotItem::Field field);

private:
    void ownedRecordChanged(ScreenshotItem *item, ScreenshotItem::Field field) override;
    void adopt(ScreenshotItem *item);
    void forget(ScreenshotItem *item);

    ModelContainer *m_container;
    // Where this context's records read their stored texts: the destructor deletes them
    // before it goes.
    ScreenshotStore m_store;
    QHash<QUuid, ScreenshotItem *> m_identityMap;
    QList<ScreenshotItem *> m_inserted;
    QSet<ScreenshotItem *> m_changed;
    QSet<ScreenshotItem *> m_deleted;
};
