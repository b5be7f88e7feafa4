// How much small interface text is enlarged, judged from its letters, and what the Lanczos
// filter does to flat grounds and sharp edges.
#include "platform/textrecognition/TextImageScaling.h"

#include <QFont>
#include <QPainter>
#include <QTest>

// Checks how a grey image is enlarged: typicalLetterHeight() measures its letters,
// upscaleForLetterHeight() turns that height into a whole factor, and lanczosUpscaled() applies a
// factor. The first two are tested as a chain on drawn text and on marks that are no letters. The
// filter is tested apart, on a plain step between two shades with the factor given, so an error in
// measuring letters cannot show up there.
class tst_TextImageScaling : public QObject
{
    Q_OBJECT

private slots:
    void enlargesSmallTextMost_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("upscale");
        QTest::addRow("11 px captions") << 11 << 3;
        QTest::addRow("14 px body text") << 14 << 2;
        QTest::addRow("18 px headings") << 18 << 2;
        QTest::addRow("40 px titles") << 40 << 1;
    }

    void enlargesSmallTextMost()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, upscale);
        // The canvas and the text position grow with the font, so each size gets the same layout:
        // 11 px gives an image of 440x44 with the baseline at row 22.
        QImage grey(40 * pixelSize, 4 * pixelSize, QImage::Format_Grayscale8);
        grey.fill(255);
        QPainter painter(&grey);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(pixelSize, 2 * pixelSize,
                         QStringLiteral("Shipments delivered on time, compared with November"));
        painter.end();
        QCOMPARE(upscaleForLetterHeight(typicalLetterHeight(grey)), upscale);
    }

    void anImageWithoutLettersIsNotEnlarged()
    {
        QImage grey(300, 200, QImage::Format_Grayscale8);
        grey.fill(255);
        QPainter painter(&grey);
        painter.fillRect(0, 100, 300, 2, Qt::black); // a rule
        painter.fillRect(20, 20, 2, 2, Qt::black);   // a dot
        painter.end();
        // Both marks are dark, yet neither the wide rule nor the tiny dot may count as a letter.
        // Height 0 stands for no letters and has to map to factor 1, not to the large factor that
        // small heights get.
        QCOMPARE(typicalLetterHeight(grey), 0);
        QCOMPARE(upscaleForLetterHeight(0), 1);
    }

    void keepsFlatGroundsFlatAndEdgesSharp_data()
    {
        QTest::addColumn<int>("factor");
        QTest::addRow("twice") << 2;
        QTest::addRow("three times") << 3;
    }

    void keepsFlatGroundsFlatAndEdgesSharp()
    {
        QFETCH(int, factor);
        QImage grey(40, 20, QImage::Format_Grayscale8);
        grey.fill(230);
        for (int y = 0; y < grey.height(); ++y)
            std::fill_n(grey.scanLine(y), 20, uchar(20));
        const QImage large = lanczosUpscaled(grey, factor);
        QCOMPARE(large.size(), grey.size() * factor);
        QCOMPARE(large.format(), QImage::Format_Grayscale8);
        // The first light column after scaling. With factor 3 it is 60, so columns 0 to 50 must be
        // exactly 20 and columns from 69 on exactly 230.
        const int edge = 20 * factor;
        for (int y = 0; y < large.height(); ++y) {
            const uchar *row = large.constScanLine(y);
            // Three source pixels from the edge, the filter sees one shade only.
            for (int x = 0; x < edge - 3 * factor; ++x)
                QCOMPARE(int(row[x]), 20);
            for (int x = edge + 3 * factor; x < large.width(); ++x)
                QCOMPARE(int(row[x]), 230);
            // The step takes about one source pixel, as at the original size.
            QVERIFY(row[edge - factor] <= 40);
            // Together with the check before it, this bounds the step: with factor 3, column 57,
            // the first of the last dark source pixel, is still dark, and column 62, the last of
            // the first light one, is already light.
            QVERIFY(row[edge + factor - 1] >= 210);
        }
    }
};

QTEST_MAIN(tst_TextImageScaling)
#include "tst_TextImageScaling.moc"
