#pragma once

#include <QQuickItem>

#include <functional>

// Looks through the visual tree of root, depth first, for the first item that matches.
inline QQuickItem *findQuickItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &matches)
{
    if (!root)
        return nullptr;
    if (matches(root))
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findQuickItem(child, matches))
            return found;
    return nullptr;
}

inline QQuickItem *findQuickItem(QQuickItem *root, const QString &objectName)
{
    return findQuickItem(root, [&](QQuickItem *item) { return item->objectName() == objectName; });
}

// The centre of item in its window's coordinates.
inline QPoint windowCentre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
