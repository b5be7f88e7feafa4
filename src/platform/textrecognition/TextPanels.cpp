#include "platform/textrecognition/TextPanels.h"

#include "platform/textrecognition/PanelSegmentation.h"
#include "platform/textrecognition/TextImagePreparation.h"

#include <algorithm>

namespace {

// Panels larger than this share of the capture are read in bands by several engines.
constexpr int bandedShareOfCapture = 8; // an eighth
constexpr int bandsPerPanel = 4;
// Blank rows added above and below a band: the recogniser reads letters at the very edge of
// its image badly.
constexpr int bandMargin = 8;

QImage withMargins(const QImage &grey, const QRect &band, bool top, bool bottom)
{
    const int above = top ? bandMargin : 0;
    const int below = bottom ? bandMargin : 0;
    // The cut lies on a blank row, so its shade is the ground to extend.
    QImage padded(band.width(), band.height() + above + below, QImage::Format_Grayscale8);
    const uchar *firstRow = grey.constScanLine(band.top()) + band.left();
    const uchar *lastRow = grey.constScanLine(band.bottom()) + band.left();
    for (int y = 0; y < padded.height(); ++y) {
        const int source = y - above;
        const uchar *from = source < 0 ? firstRow
                            : source >= band.height()
                                ? lastRow
                                : grey.constScanLine(band.top() + source) + band.left();
        std::copy_n(from, band.width(), padded.scanLine(y));
    }
    return padded;
}

} // namespace

QList<QImage> textPanelImages(const QImage &capture)
{
    if (capture.isNull())
        return {};
    const QImage grey = greyTextImage(capture);
    const qint64 captureArea = qint64(grey.width()) * grey.height();
    QList<QImage> panels;
    for (const QRect &panel : findPanels(grey)) {
        const bool large =
            qint64(panel.width()) * panel.height() * bandedShareOfCapture >= captureArea &&
            captureArea >= 1280 * 720;
        const QList<QRect> bands =
            large ? readingParts(grey, panel, bandsPerPanel) : QList<QRect>{panel};
        for (qsizetype i = 0; i < bands.size(); ++i) {
            const QRect &band = bands[i];
            // A band that starts or ends inside the panel gets blank rows there.
            const bool cutAbove = band.top() > panel.top();
            const bool cutBelow = band.bottom() < panel.bottom();
            panels.append(cutAbove || cutBelow ? withMargins(grey, band, cutAbove, cutBelow)
                                               : grey.copy(band));
        }
    }
    return panels;
}
