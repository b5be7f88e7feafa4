// Panels found in screen layouts: bars as wide as the screen, a sidebar beside a list, and a
// smaller picture shown on a larger black screen; and the bands a long panel is read in.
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

    // A long panel is shared by several engines: cut into its columns, each column into
    // bands, and only between lines.
    void cutsALongPanelIntoColumnsAndBandsBetweenItsLines_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addRow("one column") << 1;
        QTest::addRow("two columns") << 2;
        QTest::addRow("a table of six columns") << 6;
    }

    void cutsALongPanelIntoColumnsAndBandsBetweenItsLines()
    {
        QFETCH(int, columns);
        QImage grey(900, 800, QImage::Format_Grayscale8);
        grey.fill(0);
        QPainter painter(&grey);
        const int columnWidth = grey.width() / columns;
        for (int column = 0; column < columns; ++column)
            for (int y = 10; y + 14 < grey.height(); y += 18) // lines 14 px tall, 4 px apart
                painter.fillRect(10 + column * columnWidth, y, columnWidth - 70, 14, Qt::white);
        painter.end();

        const QList<QRect> found = readingParts(grey, grey.rect(), 4);
        // A table's rows stay whole: neither cut into its columns nor into bands that would
        // cut each row into pieces read apart.
        if (columns == 6) {
            QCOMPARE(found, QList<QRect>{grey.rect()});
            return;
        }
        QCOMPARE(found.size(), columns * 4);
        // Column by column, each from top to bottom; together they cover the panel.
        qint64 area = 0;
        for (qsizetype i = 0; i < found.size(); ++i) {
            const QRect &band = found[i];
            area += qint64(band.width()) * band.height();
            QCOMPARE(band.top() == 0, i % 4 == 0);
            if (i % 4 != 0)
                QCOMPARE(band.top(), found[i - 1].bottom() + 1);
            if (columns == 2)
                QVERIFY(i < 4 ? band.right() < 450 : band.left() > 390);
            const uchar *cut = grey.constScanLine(band.top()) + band.left();
            QVERIFY2(band.top() == 0 ||
                         std::all_of(cut, cut + band.width(), [](uchar v) { return v == 0; }),
                     "a cut through a line");
        }
        QCOMPARE(area, qint64(grey.width()) * grey.height());
    }
};

QTEST_MAIN(tst_PanelSegmentation)
#include "tst_PanelSegmentation.moc"
