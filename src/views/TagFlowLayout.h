#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Lays its children (the detail pane's tag chips) out in rows from left to right, in their
// order, each at its implicit size, starting a new row when the next one would run past
// the width; `spacing` is both the gap between chips and between rows. Its implicit height
// is what the rows need at its width, its implicit width that of one row. Measuring and
// placing follow the same test, so the rows placed are the rows measured.
class TagFlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)

public:
    explicit TagFlowLayout(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    // The size the rows need for the proposed width; without one, everything is one row
    // and the width is that row's, trailing spacing included.
    static QSizeF sizeThatFits(const QList<QSizeF> &sizes, std::optional<qreal> proposedWidth,
                               qreal spacing);
    // The top-left corner of each child inside bounds.
    static QList<QPointF> placeSubviews(const QList<QSizeF> &sizes, const QRectF &bounds,
                                        qreal spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void componentComplete() override;

private:
    QList<QQuickItem *> laidOutChildren() const;

    qreal m_spacing = 0;
};
