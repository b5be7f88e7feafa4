#pragma once

#include "model/ScreenshotItem.h"
#include "platform/Expected.h"

#include <QHash>
#include <QList>
#include <QUuid>

class ModelContainer;
class QObject;
struct StoredRecord;

// The records of a store as ScreenshotItem objects. A record read from here keeps only
// what search needs of its recognised text, the numbers of its words in
// SearchVocabulary::shared(), and reads the text itself from here when asked: this must
// outlive the records it reads. Main thread only.
class ScreenshotStore final : public ScreenshotItem::TextSource
{
public:
    explicit ScreenshotStore(ModelContainer &container) : m_container(container) {}

    // Every record, newest creationDate first. Records whose id is in known come back as
    // that object, unread; the others are read into new objects owned by parent. Dates
    // come back in UTC.
    Expected<QList<ScreenshotItem *>> fetchNewestFirst(const QHash<QUuid, ScreenshotItem *> &known,
                                                       QObject *parent);

    // A record that is gone has none.
    QString storedOcrText(const QUuid &id) override;

    // A record's fields as the store writes them.
    static StoredRecord storedRecord(const ScreenshotItem &item);

private:
    Expected<QList<ScreenshotItem *>> fetchAll(QObject *parent);

    ModelContainer &m_container;
};
