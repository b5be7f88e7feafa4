// Symbols for the views: each named symbol has a picture from the icon theme (Adwaita as
// the fallback), served at the requested size and, when asked, in one colour.
#include "platform/symbols/FreedesktopSymbolTheme.h"
#include "platform/symbols/SymbolImageProvider.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Counts the pixels that are more than half opaque. Each comparison adds 0 or 1, so faint
// antialiased edges with an alpha of 128 or less do not count.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

} // namespace

class tst_SymbolImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void everySymbolOfTheViewsHasAPicture_data()
    {
        QTest::addColumn<QString>("symbol");
        // These are the names the views ask for, one row each. A symbol newly used by a view needs
        // its name here to be covered.
        for (const char *name :
             {"macwindow.on.rectangle", "crop", "macwindow", "rectangle.dashed.and.paperclip",
              "xmark.circle.fill", "doc.on.doc", "checkmark", "pin", "pin.fill", "tag", "trash",
              "gearshape", "magnifyingglass", "folder", "exclamationmark.triangle.fill",
              "keyboard.badge.ellipsis", "sparkles", "photo.on.rectangle.angled"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void everySymbolOfTheViewsHasAPicture()
    {
        QFETCH(QString, symbol);
        SymbolImageProvider provider(std::make_shared<FreedesktopSymbolTheme>());
        QSize size;
        const QImage image = provider.requestImage(symbol, &size, QSize(24, 24));
        QCOMPARE(size, QSize(24, 24));
        // A blank picture gives 0. The bound of 10 out of 24 x 24 = 576 pixels is low enough for
        // thin outlines. On failure the message names the theme icon that the symbol maps to.
        QVERIFY2(opaquePixels(image) > 10, qPrintable(FreedesktopSymbolTheme::iconName(symbol)));
    }

    void theSymbolsHaveTheShapesTheirNamesSay()
    {
        SymbolImageProvider provider(std::make_shared<FreedesktopSymbolTheme>());
        QSize size;
        // A disc with the cross cut out of it: solid between the cross's arms all round,
        // clear where the arms cross.
        const QImage circle =
            provider.requestImage(QStringLiteral("xmark.circle.fill"), &size, QSize(32, 32));
        // The points lie near the top, left, right and bottom of the disc. The arms of the cross
        // run along the diagonals, so these places stay solid.
        for (const QPoint point : {QPoint(16, 3), QPoint(3, 16), QPoint(28, 16), QPoint(16, 28)})
            QVERIFY2(qAlpha(circle.pixel(point)) > 200,
                     qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        QVERIFY(qAlpha(circle.pixel(16, 16)) < 50);

        // The pin is an outline, the filled pin solid: they differ inside the pin's body,
        // and only there.
        const QImage pin = provider.requestImage(QStringLiteral("pin"), &size, QSize(32, 32));
        const QImage filled =
            provider.requestImage(QStringLiteral("pin.fill"), &size, QSize(32, 32));
        // Three points inside the body rather than one: each has to be clear in the outline and
        // solid in the filled pin.
        for (const QPoint inside : {QPoint(16, 14), QPoint(16, 17), QPoint(14, 12)}) {
            QVERIFY(qAlpha(pin.pixel(inside)) < 50);
            QVERIFY(qAlpha(filled.pixel(inside)) > 200);
        }
        // Goes one way only: where the outline is clearly drawn, the filled pin must be drawn too.
        // The bound for the filled pin is lower, 100 against 200, so edges may be smoothed
        // differently.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(pin.pixel(x, y)) > 200)
                    QVERIFY(qAlpha(filled.pixel(x, y)) > 100);
    }

    void aColourPaintsTheWholeShapeInIt()
    {
        SymbolImageProvider provider(std::make_shared<FreedesktopSymbolTheme>());
        QSize size;
        // %23 is the percent-encoded #, so the query carries the colour #ff0000. A bare # would
        // begin the fragment of a URL.
        const QImage image =
            provider.requestImage(QStringLiteral("trash?color=%23ff0000"), &size, QSize(32, 32));
        QVERIFY(opaquePixels(image) > 10);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only fully opaque pixels are compared, as the colour of a partly transparent one
                // can be off by rounding. QColor made from a QRgb ignores the alpha.
                if (qAlpha(pixel) == 255)
                    QCOMPARE(QColor(pixel), QColor(Qt::red));
            }
    }

    void theSizeInTheQueryServesImagesWithoutARequestedSize()
    {
        SymbolImageProvider provider(std::make_shared<FreedesktopSymbolTheme>());
        QSize size;
        // An empty QSize is invalid and stands for no requested size, so the 28 from the query is
        // used. In the next call a size is requested and wins over the query: 12, not 28.
        QCOMPARE(provider.requestImage(QStringLiteral("pin?size=28"), &size, {}).size(),
                 QSize(28, 28));
        QCOMPARE(provider.requestImage(QStringLiteral("pin?size=28"), &size, QSize(12, 12)).size(),
                 QSize(12, 12));
    }

    void anUnknownSymbolIsATransparentImage()
    {
        SymbolImageProvider provider(std::make_shared<FreedesktopSymbolTheme>());
        QSize size;
        const QImage image = provider.requestImage(QStringLiteral("no.such.symbol"), &size, {});
        // With neither a requested size nor one in the query the image is 16 x 16, and that size
        // is also reported through the pointer.
        QCOMPARE(size, QSize(16, 16));
        QCOMPARE(opaquePixels(image), 0);
    }
};

QTEST_MAIN(tst_SymbolImageProvider)
#include "tst_SymbolImageProvider.moc"
