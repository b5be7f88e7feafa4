#pragma once

#include "model/LibraryQueries.h"
#include "model/ScreenshotItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class StorageManager;

// A sidebar list of the library: its source applications or its tags, each with the number
// of captures, most captures first, then by name (LibraryQueries). It follows new and
// deleted captures and every change of a capture's application or tags, as inserted,
// removed, moved and changed rows. Main thread only.
class NameCountListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/StorageManager.h")
    Q_PROPERTY(StorageManager *storageManager READ storageManager WRITE setStorageManager NOTIFY
                   storageManagerChanged FINAL)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum class Kind { sourceApps, tags };
    Q_ENUM(Kind)

    enum Role { NameRole = Qt::UserRole + 1, CountRole, FilterIdRole };
    Q_ENUM(Role)

    explicit NameCountListModel(QObject *parent = nullptr);

    StorageManager *storageManager() const;
    void setStorageManager(StorageManager *storage);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<NameCount> &entries() const { return m_entries; }

signals:
    void storageManagerChanged();
    void kindChanged();
    void countChanged();

private:
    void refresh();
    void applyEntries(const QList<NameCount> &next);

    QPointer<StorageManager> m_storage;
    Kind m_kind = Kind::sourceApps;
    QList<NameCount> m_entries;
};
