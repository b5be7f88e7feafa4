// Panels found in screen layouts: bars as wide as the screen, a sidebar beside a list, and a
// smaller picture shown on a larger black screen.
#include "platform/textrecognition/PanelSegmentation.h"

#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

QImage greyWindow(QSize size, int ground, const QList<QPair<QRect, int>> &fills)
{
    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(ground);
    QPainter painter(&grey);
    for (const auto &[rect, shade] : fills)
        painter.fillRect(rect, QColor(shade, shade, shade));
    // Something to read in every region, so that none is blank.
    painter.setPen(Qt::black);
    for (int y = 10; y < size.height(); y += 40)
        for (int x = 10; x < size.width(); x += 60)
            painter.drawLine(x, y, x + 20, y);
    painter.end();
    return grey;
}

QString described(const QRect &rect)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class tst_PanelSegmentation : public QObject
{
    Q_OBJECT

private slots:
    void findsThePanelsOfALayout_data()
    {
        QTest::addColumn<QImage>("window");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::addRow("a header bar, a list and a footer, all as wide as the window")
            << greyWindow({1000, 600}, 255, {{{0, 0, 1000, 60}, 60}, {{0, 500, 1000, 100}, 230}})
            << QList<QRect>{{0, 0, 1000, 60}, {0, 60, 1000, 440}, {0, 500, 1000, 100}};
        QTest::addRow("a sidebar beside a list")
            << greyWindow({900, 400}, 30, {{{0, 0, 200, 400}, 45}})
            << QList<QRect>{{0, 0, 200, 400}, {200, 0, 700, 400}};
        QTest::addRow("a smaller picture on a black screen")
            << greyWindow({1920, 1080}, 0, {{{277, 156, 1366, 768}, 250}})
            << QList<QRect>{{277, 156, 1366, 768}};
    }

    void findsThePanelsOfALayout()
    {
        QFETCH(QImage, window);
        QFETCH(QList<QRect>, expected);
        const QList<QRect> panels = findPanels(window);
        // Every region is read, and no panel mixes two regions or takes in the blank
        // screen around them.
        for (const QRect &region : expected) {
            QVERIFY2(std::any_of(panels.begin(), panels.end(),
                                 [&](const QRect &panel) { return region.contains(panel); }),
                     qPrintable(QStringLiteral("nothing read in ") + described(region)));
        }
        for (const QRect &panel : panels) {
            QVERIFY2(std::any_of(expected.begin(), expected.end(),
                                 [&](const QRect &region) { return region.contains(panel); }),
                     qPrintable(described(panel) + QStringLiteral(" crosses a border")));
        }
    }
};

QTEST_MAIN(tst_PanelSegmentation)
#include "tst_PanelSegmentation.moc"
