#pragma once

#include <QPainter>
#include <QRasterWindow>

// A window of the test's own process, filled with one colour.
class TestWindow final : public QRasterWindow
{
public:
    TestWindow(const QColor &colour, const QRect &geometry, const QString &title) : m_colour(colour)
    {
        setTitle(title);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), m_colour);
    }

private:
    QColor m_colour;
};
