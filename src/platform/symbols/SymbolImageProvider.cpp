/*
 * Draws a named symbol into a fresh transparent image for QML. The id splits at its first '?' into
 * the symbol name and the query items; the theme supplies the icon, which is painted and then
 * tinted if the query holds a valid colour. An unknown symbol gives a fully transparent image, not
 * a null one.
 */
#include "platform/symbols/SymbolImageProvider.h"

#include "platform/symbols/SymbolTheme.h"

#include <QColor>
#include <QPainter>
#include <QUrlQuery>

namespace {
constexpr int defaultSymbolSize = 16;
}

SymbolImageProvider::SymbolImageProvider(std::shared_ptr<const SymbolTheme> theme)
    : QQuickImageProvider(QQuickImageProvider::Image), m_theme(std::move(theme))
{
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype queryStart = id.indexOf(QLatin1Char('?'));
    // Without a '?', queryStart is -1 and left(-1) returns the whole id.
    const QString name = id.left(queryStart);
    const QUrlQuery query(queryStart < 0 ? QString() : id.mid(queryStart + 1));
    const QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    const int sizeInQuery = query.queryItemValue(QStringLiteral("size")).toInt();

    // The request outranks the query: width 24, height 0 and size=32 give 24 by 24. A missing or
    // non-numeric size reads as 0.
    const int width = requestedSize.width() > 0 ? requestedSize.width()
                      : sizeInQuery > 0         ? sizeInQuery
                                                : defaultSymbolSize;
    const int height = requestedSize.height() > 0 ? requestedSize.height() : width;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QIcon icon = m_theme->icon(name);
    if (!icon.isNull()) {
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
        if (color.isValid()) {
            // Symbolic icons are one-colour shapes: keep their alpha, replace their colour.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
    }
    if (size)
        *size = image.size();
    return image;
}
