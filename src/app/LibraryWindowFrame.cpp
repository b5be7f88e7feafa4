/*
 * Turns an optional saved frame into the opening one, and converts frames to and from a line of
 * four space-separated integers. Text that doesn't parse gives no frame, which restoredFrame
 * answers with the centred default size.
 */
#include "app/LibraryWindowFrame.h"

#include <QStringList>

#include <algorithm>

namespace LibraryWindowFrame {

namespace {

QRect centred(const QSize &size, const QRect &availableGeometry)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(availableGeometry.center());
    return frame;
}

} // namespace

QRect restoredFrame(const std::optional<QRect> &savedFrame, const QRect &availableGeometry)
{
    if (!savedFrame)
        return centred(defaultSize, availableGeometry);
    if (savedFrame->width() < minimumRestoredSize.width() ||
        savedFrame->height() < minimumRestoredSize.height()) {
        // Each side grows on its own, so a side above the default stays: 900 × 800 is too narrow
        // and becomes 1120 × 800. The saved position is dropped.
        const QSize grown(std::max(defaultSize.width(), savedFrame->width()),
                          std::max(defaultSize.height(), savedFrame->height()));
        return centred(grown, availableGeometry);
    }
    return *savedFrame;
}

QString toText(const QRect &frame)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

std::optional<QRect> fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Zero or negative sizes are refused, but x and y may be negative.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace LibraryWindowFrame
