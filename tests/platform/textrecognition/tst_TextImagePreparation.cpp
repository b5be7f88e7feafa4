// Panels of screenshots turned into dark text on white: dark panels, light text on coloured
// widgets, light captions, and text that is already dark on light.
#include "platform/textrecognition/TextImagePreparation.h"

#include <QFont>
#include <QPainter>
#include <QTest>

namespace {

// Paints small scenes with QPainter, hands each to prepareTextImage() and judges the grey result
// by two numbers per rectangle: its darkest pixel and its share of near-white pixels. The widget
// test measures the widget's area and then a strip across its top edge and one across its bottom
// edge; the blank test measures the whole image. Rectangles are laid out in the coordinates of the
// painted image and multiplied by the scale the preparation reports before pixels are read.
struct Extremes
{
    // Starts at the brightest value, so the first pixel can only lower it; an empty area reports
    // 255.
    int darkest = 255;
    int lightShare = 0; // percent of pixels at 230 or above
};

// The image must hold one byte per pixel and the area must lie inside it, since rows and columns
// are read without a bounds check. QRect's bottom() and right() are the last row and column
// inside, hence <= in both loops.
Extremes extremesIn(const QImage &grey, const QRect &area)
{
    Extremes found;
    int light = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x, ++count) {
            found.darkest = std::min(found.darkest, int(row[x]));
            light += row[x] >= 230;
        }
    }
    // The division rounds down, so 100 means that every pixel is at 230 or above: 19999 of 20000
    // gives 99. An empty area gives 0 instead of dividing by zero.
    found.lightShare = count ? light * 100 / count : 0;
    return found;
}

// Multiplies origin and size, not the corners: 120x30 at (40, 30) becomes 240x60 at (80, 60) for
// scale 2 and ends at column 319. Doubling right(), which is 159, would give 318 and lose a
// column.
QRect scaled(const QRect &rect, int scale)
{
    return {rect.topLeft() * scale, rect.size() * scale};
}

} // namespace

class tst_TextImagePreparation : public QObject
{
    Q_OBJECT

private slots:
    // A widget of one ground with a word on it, on a page of another: afterwards the widget
    // reads as dark text on white, with no dark frame left at its edges.
    void turnsEveryWidgetIntoDarkTextOnWhite_data()
    {
        QTest::addColumn<QColor>("page");
        QTest::addColumn<QColor>("widget");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QSize>("widgetSize");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("word");
        // Light grey text is only darkened, to a mid grey the recogniser still reads.
        QTest::addColumn<int>("darkestAtMost");
        const QColor white(0xff, 0xff, 0xff);
        QTest::addRow("white on a blue button")
            << white << QColor(0x31, 0x82, 0xce) << white << QSize(120, 30) << 13
            << QStringLiteral("Run now") << 80;
        QTest::addRow("white on a red badge") << white << QColor(0xd7, 0x3a, 0x4a) << white
                                              << QSize(44, 18) << 11 << QStringLiteral("bug") << 80;
        QTest::addRow("white on a green event in a calendar")
            << white << QColor(0x0b, 0x80, 0x43) << white << QSize(260, 60) << 14
            << QStringLiteral("Lunch with auditors") << 80;
        QTest::addRow("light on a dark panel")
            << QColor(0x1e, 0x1f, 0x22) << QColor(0x2b, 0x2d, 0x31) << QColor(0xdb, 0xde, 0xe1)
            << QSize(300, 80) << 14 << QStringLiteral("Jonas Weber") << 80;
        QTest::addRow("dark on a light grey card")
            << QColor(0xed, 0xf2, 0xf7) << white << QColor(0x1a, 0x20, 0x2c) << QSize(300, 80) << 14
            << QStringLiteral("Fuel cost") << 80;
        QTest::addRow("light grey caption on white")
            << white << white << QColor(0xa0, 0xae, 0xc0) << QSize(300, 40) << 11
            << QStringLiteral("compared with November") << 130;
    }

    void turnsEveryWidgetIntoDarkTextOnWhite()
    {
        QFETCH(QColor, page);
        QFETCH(QColor, widget);
        QFETCH(QColor, text);
        QFETCH(QSize, widgetSize);
        QFETCH(int, pixelSize);
        QFETCH(QString, word);
        QFETCH(int, darkestAtMost);
        // Leaves 40 pixels of page left and right of the widget and 30 above and below, so the
        // edge strips, which reach 6 pixels outwards, stay inside the image.
        QImage image(widgetSize.width() + 80, widgetSize.height() + 60, QImage::Format_RGB32);
        image.fill(page);
        const QRect widgetRect(QPoint(40, 30), widgetSize);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(widget);
        painter.drawRoundedRect(widgetRect, 4, 4);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(widgetRect, Qt::AlignCenter, word);
        painter.end();

        const PreparedTextImage prepared = prepareTextImage(image);
        // Format and size come first because the measurements rest on them: extremesIn() reads one
        // byte per pixel, and the scaled rectangles fall inside the image only if it grew by
        // exactly the reported scale.
        QCOMPARE(prepared.image.format(), QImage::Format_Grayscale8);
        QCOMPARE(prepared.image.size(), image.size() * prepared.scale);
        const int s = prepared.scale;
        const Extremes inside = extremesIn(prepared.image, scaled(widgetRect, s));
        QVERIFY2(inside.darkest <= darkestAtMost, qPrintable(QString::number(inside.darkest)));
        // Needed beside the check for dark text: a dark panel left as it was has dark pixels
        // enough, but fails here because its ground is not white.
        QVERIFY2(inside.lightShare >= 70, qPrintable(QString::number(inside.lightShare)));
        // The widget's edges and the page around them: no frame the recogniser could take
        // for letters.
        const QRect above = scaled(
            QRect(widgetRect.left() + 6, widgetRect.top() - 6, widgetRect.width() - 12, 8), s);
        // Like the strip above, two rows of widget and six of page: a widget 30 high has its
        // bottom at 59, so this covers rows 58 to 65. The 6 pixels left off at each side keep the
        // rounded corners, of radius 4, out of it.
        const QRect below = scaled(
            QRect(widgetRect.left() + 6, widgetRect.bottom() - 1, widgetRect.width() - 12, 8), s);
        for (const QRect &edge : {above, below}) {
            const Extremes rim = extremesIn(prepared.image, edge);
            QVERIFY2(rim.darkest >= 150, qPrintable(QString::number(rim.darkest)));
        }
    }

    void aBlankPanelStaysBlankAndUnscaled_data()
    {
        QTest::addColumn<QColor>("ground");
        QTest::addRow("white") << QColor(Qt::white);
        QTest::addRow("black") << QColor(Qt::black);
        QTest::addRow("blue") << QColor(0x31, 0x82, 0xce);
    }

    void aBlankPanelStaysBlankAndUnscaled()
    {
        QFETCH(QColor, ground);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(ground);
        // Black and blue grounds must come out white as well, so the result cannot depend on the
        // shade a panel without text happens to have.
        const PreparedTextImage prepared = prepareTextImage(image);
        QCOMPARE(prepared.scale, 1);
        QCOMPARE(extremesIn(prepared.image, prepared.image.rect()).lightShare, 100);
    }
};

QTEST_MAIN(tst_TextImagePreparation)
#include "tst_TextImagePreparation.moc"
