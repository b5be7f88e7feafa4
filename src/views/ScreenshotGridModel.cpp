/*
 * Turns the flat rows of a ScreenshotListModel into grid rows: a header for each date section that
 * has captures, then rows of up to m_columns cards. The source's signals and both setters lead to
 * rebuild(), which lays everything out anew through layout() and turns the difference from m_rows
 * into row signals. Rows are compared by position, so a capture added near the top appears as
 * changed content below it and perhaps a new row at the end.
 */
#include "views/ScreenshotGridModel.h"

#include "model/ScreenshotItem.h"
#include "views/ScreenshotListModel.h"

#include <algorithm>

ScreenshotGridModel::ScreenshotGridModel(QObject *parent) : QAbstractListModel(parent) {}

void ScreenshotGridModel::setSource(ScreenshotListModel *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &ScreenshotGridModel::rebuild);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &ScreenshotGridModel::rebuild);
        connect(m_source, &QAbstractItemModel::modelReset, this, &ScreenshotGridModel::rebuild);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &ScreenshotGridModel::rebuild);
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // Only the section of a capture affects the layout. An empty role list doesn't
                    // pass this test, so the source has to name the roles it changed.
                    if (roles.contains(ScreenshotListModel::DateSectionRole))
                        rebuild();
                });
    }
    rebuild();
    emit sourceChanged();
}

void ScreenshotGridModel::setColumns(int columns)
{
    // layout() steps through a section by this number and would never finish with 0.
    columns = std::max(columns, 1);
    if (m_columns == columns)
        return;
    m_columns = columns;
    rebuild();
    emit columnsChanged();
}

int ScreenshotGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ScreenshotGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (Role(role)) {
    case KindRole:
        return QVariant::fromValue(row.kind);
    case SectionRole:
        return QVariant::fromValue(row.section);
    case SectionTitleRole:
        return title(row.section);
    case SectionCountRole:
        return row.sectionCount;
    case ItemsRole:
        return QVariant::fromValue(row.items);
    }
    return {};
}

QHash<int, QByteArray> ScreenshotGridModel::roleNames() const
{
    return {{KindRole, "kind"},
            {SectionRole, "section"},
            {SectionTitleRole, "sectionTitle"},
            {SectionCountRole, "sectionCount"},
            {ItemsRole, "items"}};
}

QList<ScreenshotGridModel::Row> ScreenshotGridModel::layout(const QList<ScreenshotItem *> &items,
                                                            const QList<DateSection> &sections,
                                                            int columns)
{
    QList<Row> rows;
    // Sections come out in the order of allDateSections, whatever the order of the items; within a
    // section the items keep theirs.
    for (DateSection section : allDateSections) {
        QList<ScreenshotItem *> inSection;
        for (int i = 0; i < items.size(); ++i) {
            // The two lists run in parallel: sections needs an entry for every item.
            if (sections.at(i) == section)
                inSection.append(items.at(i));
        }
        if (inSection.isEmpty())
            continue;
        rows.append({RowKind::header, section, int(inSection.size()), {}});
        // Seven captures in three columns give a header with the count 7 and rows of 3, 3 and 1
        // cards; mid() cuts the last row short.
        for (qsizetype first = 0; first < inSection.size(); first += columns)
            rows.append(
                {RowKind::cards, section, int(inSection.size()), inSection.mid(first, columns)});
    }
    return rows;
}

void ScreenshotGridModel::rebuild()
{
    QList<DateSection> sections;
    QList<ScreenshotItem *> items;
    if (m_source) {
        items = m_source->items();
        sections.reserve(items.size());
        for (int i = 0; i < items.size(); ++i)
            sections.append(m_source->sectionAt(i));
    }
    const QList<Row> next = layout(items, sections, m_columns);
    if (next == m_rows)
        return;
    const int countBefore = int(m_rows.size());
    // The rows both layouts have. Going from 5 rows to 3 removes rows 3 and 4; going from 3 to 5
    // inserts them. The rows before are only compared.
    const int common = int(std::min(m_rows.size(), next.size()));
    if (next.size() < m_rows.size()) {
        beginRemoveRows({}, common, int(m_rows.size()) - 1);
        m_rows.resize(common);
        endRemoveRows();
    }
    // Rows whose content moved, in runs.
    for (int row = 0; row < common;) {
        if (m_rows.at(row) == next.at(row)) {
            ++row;
            continue;
        }
        // Neighbouring rows that differ share one signal: if rows 1, 2 and 4 differ, views hear of
        // 1 to 2 and then of 4.
        const int first = row;
        while (row < common && !(m_rows.at(row) == next.at(row))) {
            m_rows[row] = next.at(row);
            ++row;
        }
        emit dataChanged(index(first), index(row - 1));
    }
    if (next.size() > common) {
        beginInsertRows({}, common, int(next.size()) - 1);
        m_rows.append(next.mid(common));
        endInsertRows();
    }
    if (m_rows.size() != countBefore)
        emit countChanged();
}
