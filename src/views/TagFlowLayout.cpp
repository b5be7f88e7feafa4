/*
 * Flows child items into rows and sizes the item to fit them. Changes to the spacing, the
 * children, their implicit sizes or the item's width do no layout themselves; they call polish(),
 * so several in one frame end in a single updatePolish(). That pass measures with sizeThatFits(),
 * publishes the implicit size, then gives the same sizes to placeSubviews() to position the
 * children. The two static functions repeat one wrapping rule and have to change together.
 */
#include "views/TagFlowLayout.h"

#include <algorithm>
#include <limits>

TagFlowLayout::TagFlowLayout(QQuickItem *parent) : QQuickItem(parent) {}

void TagFlowLayout::setSpacing(qreal spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

QSizeF TagFlowLayout::sizeThatFits(const QList<QSizeF> &sizes, std::optional<qreal> proposedWidth,
                                   qreal spacing)
{
    const qreal maxWidth = proposedWidth.value_or(std::numeric_limits<qreal>::infinity());
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    for (const QSizeF &size : sizes) {
        // A row's first child is never wrapped, so one wider than maxWidth doesn't leave an empty
        // row above it. With maxWidth 100, spacing 8 and three children 40 wide, x runs 0, 48, 96;
        // 96 + 40 passes 100, so the third starts the second row.
        if (x + size.width() > maxWidth && x > 0) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return {proposedWidth ? maxWidth : x, y + rowHeight};
}

QList<QPointF> TagFlowLayout::placeSubviews(const QList<QSizeF> &sizes, const QRectF &bounds,
                                            qreal spacing)
{
    QList<QPointF> origins;
    origins.reserve(sizes.size());
    qreal x = bounds.left();
    qreal y = bounds.top();
    qreal rowHeight = 0;
    for (const QSizeF &size : sizes) {
        if (x + size.width() > bounds.right() && x > bounds.left()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        origins << QPointF(x, y);
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return origins;
}

void TagFlowLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        QQuickItem *child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops both implicit-size connections, so a child moved to another parent no longer
        // triggers layout here.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void TagFlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is ignored because updatePolish() itself changes the implicit height; reacting to
    // that would schedule another pass for nothing.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void TagFlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

QList<QQuickItem *> TagFlowLayout::laidOutChildren() const
{
    // A Repeater that makes the chips sits among them with no size of its own; it is not a
    // chip, and counting it would add a spacing.
    QList<QQuickItem *> children = childItems();
    children.removeIf([](QQuickItem *child) {
        return child->implicitWidth() <= 0 && child->implicitHeight() <= 0;
    });
    return children;
}

void TagFlowLayout::updatePolish()
{
    const QList<QQuickItem *> children = laidOutChildren();
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem *child : children)
        sizes << QSizeF(child->implicitWidth(), child->implicitHeight());

    // An item without a width yet is measured and placed as one endless row, not wrapped after
    // every child.
    const std::optional<qreal> proposed =
        width() > 0 ? std::optional<qreal>(width()) : std::nullopt;
    setImplicitWidth(sizeThatFits(sizes, std::nullopt, m_spacing).width());
    setImplicitHeight(sizeThatFits(sizes, proposed, m_spacing).height());

    const QRectF bounds(0, 0, proposed.value_or(std::numeric_limits<qreal>::infinity()),
                        implicitHeight());
    const QList<QPointF> origins = placeSubviews(sizes, bounds, m_spacing);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setPosition(origins[i]);
        children[i]->setSize(sizes[i]);
    }
}
