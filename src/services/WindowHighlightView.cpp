/*
 * Draws a highlighted rectangle with an optional text badge at its centre, and turns mouse moves,
 * clicks and Escape into callbacks. The setters store a value and request a repaint, which reaches
 * drawContents() through the base class. There the badge text is shortened first, then measured,
 * then placed, so the box fits the text as shown.
 */
#include "services/WindowHighlightView.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextBoundaryFinder>

#include <algorithm>

WindowHighlightView::WindowHighlightView(const ScreenDescription &screen, bool translucent)
    : SelectionOverlayPanel(screen, translucent)
{
}

void WindowHighlightView::setHighlightedRect(const std::optional<QRectF> &rect)
{
    m_highlightedRect = rect;
    update();
}

void WindowHighlightView::setBadgeText(const std::optional<QString> &text)
{
    m_badgeText = text;
    update();
}

// Up to 64 characters are shown whole; from 65 on, the first 63 and an ellipsis make 64 again.
// Counting stops at the 65th, so the rest of a long text is not scanned.
QString WindowHighlightView::shownBadgeText(const QString &text)
{
    // Counted in characters as the user sees them, so that an accent or an emoji is never
    // cut in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype cutAt = -1;
    while (graphemes.toNextBoundary() >= 0) {
        ++count;
        if (count == 63)
            cutAt = graphemes.position();
        if (count >= 65)
            return text.left(cutAt) + QStringLiteral("…");
    }
    return text;
}

QRectF WindowHighlightView::badgeRect(const QRectF &highlight, const QSizeF &t, const QSizeF &view)
{
    // 12 points of padding on the left and right, 7 above and below; the text in drawContents()
    // starts at the same offsets, so change them together.
    const qreal bw = t.width() + 24;
    const qreal bh = t.height() + 14;
    // Kept 12 points inside the view; measured from the bottom edge, where the second
    // bound wins when the view is too small for both.
    const auto place = [](qreal centred, qreal size, qreal extent) {
        // A badge 124 wide centred at 50 in a view 1000 wide would start at -12 and is moved to
        // 12. In a view 100 wide it starts at -36, which keeps the right margin.
        return std::min(std::max(centred - size / 2, 12.0), extent - size - 12);
    };
    const qreal x = place(highlight.center().x(), bw, view.width());
    const qreal fromBottom = place(view.height() - highlight.center().y(), bh, view.height());
    return QRectF(x, view.height() - fromBottom - bh, bw, bh);
}

void WindowHighlightView::drawContents(QPainter &painter)
{
    // Without a rectangle there is no badge either, as the badge is placed by the rectangle's
    // centre.
    if (!m_highlightedRect)
        return;
    QColor accent = QGuiApplication::palette().color(QPalette::Highlight);
    QPainterPath highlight;
    highlight.addRoundedRect(*m_highlightedRect, 10, 10);
    accent.setAlphaF(0.2f);
    painter.fillPath(highlight, accent);
    accent.setAlphaF(0.95f);
    painter.strokePath(highlight, QPen(accent, 3));

    if (!m_badgeText)
        return;
    const QString text = shownBadgeText(*m_badgeText);
    const QFont font = systemFont(13, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const QSizeF t(metrics.horizontalAdvance(text), metrics.height());
    const QRectF badge = badgeRect(*m_highlightedRect, t, viewSize());
    QPainterPath background;
    background.addRoundedRect(badge, 9, 9);
    painter.fillPath(background, QColor::fromRgbF(0, 0, 0, 0.82f));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(badge.x() + 12, badge.y() + 7, t.width(), t.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void WindowHighlightView::mouseMoveEvent(QMouseEvent *)
{
    if (onMouseMove)
        onMouseMove();
}

void WindowHighlightView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onClick)
        onClick();
    else if (event->button() == Qt::RightButton && onCancel)
        onCancel();
}

void WindowHighlightView::keyPressEvent(QKeyEvent *event)
{
    // While a SelectionOverlays is showing, its application-wide filter takes Escape before it
    // gets here.
    if (event->key() == Qt::Key_Escape && onCancel)
        onCancel();
}
