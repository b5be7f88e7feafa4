#pragma once

#include "model/DateSection.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ScreenshotItem;
class ScreenshotListModel;

// The captures of a list model laid out for a grid in date sections, one row of the grid
// per model row: a section's header, then its cards `columns` at a time. A ListView over it
// builds only the rows in sight, which a GridView (it has no sections) or a grid per
// section can't. A card binds to its record's own properties; a change of the layout
// reaches views as rows inserted or removed at the end and the rows whose content moved.
// Main thread only.
class ScreenshotGridModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("views/ScreenshotListModel.h")
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_PROPERTY(ScreenshotListModel *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum class RowKind { header, cards };
    Q_ENUM(RowKind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionRole,
        SectionTitleRole,
        SectionCountRole,
        ItemsRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        RowKind kind = RowKind::header;
        DateSection section = DateSection::today;
        int sectionCount = 0;
        QList<ScreenshotItem *> items;

        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit ScreenshotGridModel(QObject *parent = nullptr);

    ScreenshotListModel *source() const { return m_source; }
    void setSource(ScreenshotListModel *source);
    int columns() const { return m_columns; }
    void setColumns(int columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }

    // The rows for captures in these sections, in order, `columns` cards a row.
    static QList<Row> layout(const QList<ScreenshotItem *> &items,
                             const QList<DateSection> &sections, int columns);

signals:
    void sourceChanged();
    void columnsChanged();
    void countChanged();

private:
    void rebuild();

    QPointer<ScreenshotListModel> m_source;
    int m_columns = 1;
    QList<Row> m_rows;
};
