#pragma once

#include "model/DateSection.h"
#include "model/LibraryFilter.h"
#include "model/ScreenshotItem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class StorageManager;

// The captures a list shows: those of the library that pass the filter and match the search
// text, newest first, at most `limit` of them (0: all). Every change reaches views as the
// rows and roles it touched: a new or deleted capture as inserted or removed rows, a pin, a
// tag or a recognised text as dataChanged of that row (and as an inserted or removed row
// when it makes the capture enter or leave the list); a changed filter or search text as
// the rows that come and go. Each row also knows its date section, which moves on when the
// day changes. Main thread only.
class ScreenshotListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/StorageManager.h")
    Q_PROPERTY(StorageManager *storageManager READ storageManager WRITE setStorageManager NOTIFY
                   storageManagerChanged FINAL)
    // A LibraryFilter id: "all", "pinned", "app:" + name, "tag:" + tag; any other text
    // reads as "all".
    Q_PROPERTY(QString filterId READ filterId WRITE setFilterId NOTIFY filterChanged FINAL)
    Q_PROPERTY(LibraryFilter filter READ filter NOTIFY filterChanged FINAL)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        ItemRole = Qt::UserRole + 1,
        IdRole,
        FilePathRole,
        FileNameRole,
        CreationDateRole,
        SourceAppNameRole,
        SourceAppBundleIDRole,
        OcrTextRole,
        AiSummaryRole,
        OcrEngineUsedRole,
        TagsRole,
        IsPinnedRole,
        FileSizeRole,
        PixelWidthRole,
        PixelHeightRole,
        CaptureTypeRawRole,
        OcrCompletedRole,
        CaptureTypeRole,
        FormattedFileSizeRole,
        DimensionsTextRole,
        DateSectionRole,
        SectionTitleRole,
    };
    Q_ENUM(Role)

    explicit ScreenshotListModel(QObject *parent = nullptr);
    ~ScreenshotListModel() override;

    StorageManager *storageManager() const;
    void setStorageManager(StorageManager *storage);
    QString filterId() const { return m_filter.id(); }
    void setFilterId(const QString &id);
    LibraryFilter filter() const { return m_filter; }
    void setFilter(const LibraryFilter &filter);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int limit() const { return m_limit; }
    void setLimit(int limit);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ScreenshotItem *> &items() const { return m_rows; }
    Q_INVOKABLE ScreenshotItem *itemAt(int row) const;
    // The row of the capture with that id (its text form), or -1.
    Q_INVOKABLE int rowOfId(const QString &id) const;
    Q_INVOKABLE int countInSection(DateSectionEnum::DateSection section) const;
    // The date section of a row as of the last day change.
    DateSection sectionAt(int row) const { return m_sections.at(row); }

    // The roles whose values follow from a field of the record.
    static QList<int> rolesOf(ScreenshotItem::Field field);

    // Recomputes every row's date section now, as the model does by itself when the day
    // changes, and reports the rows whose section moved.
    void refreshDateSections();
    // Where "now" comes from, for tests of the day change.
    void setClockForTesting(std::function<QDateTime()> now);

signals:
    void storageManagerChanged();
    void filterChanged();
    void queryChanged();
    void limitChanged();
    void countChanged();

private:
    void refresh();
    QList<ScreenshotItem *> wantedRows() const;
    bool accepts(const ScreenshotItem *item) const;
    void applyRows(const QList<ScreenshotItem *> &next);
    void resetRows(const QList<ScreenshotItem *> &next);
    void insertRows(int row, const QList<ScreenshotItem *> &items);
    void removeRowRange(int first, int last);
    void recordChanged(ScreenshotItem *item, ScreenshotItem::Field field);
    void updateMembership(ScreenshotItem *item);
    void rebuildLibraryOrder();
    DateSectionBoundaries sectionBoundaries() const;
    void scheduleDayChange();

    QPointer<StorageManager> m_storage;
    LibraryFilter m_filter;
    QString m_query;
    int m_limit = 0;
    QList<ScreenshotItem *> m_rows;
    QList<DateSection> m_sections;
    // Each record's place in the library's list, to keep rows in the library's order.
    QHash<const ScreenshotItem *, int> m_libraryOrder;
    std::function<QDateTime()> m_now;
    QTimer m_dayChange;
};
