// Text set in a monospace font, its words aligned in columns from line to line (a terminal,
// a log, an editor), read line after line: Tesseract's layout analysis takes aligned words
// for the columns of a page and would read them one column after the other.
#include "platform/textrecognition/TesseractTextRecognizer.h"
#include "platform/textrecognition/TextPanels.h"

#include <QFont>
#include <QPainter>
#include <QTest>

namespace {

// Lines whose words start at the same character positions from line to line.
QStringList alignedLines(int count)
{
    const QStringList actions{QStringLiteral("approved"), QStringLiteral("received"),
                              QStringLiteral("returned"), QStringLiteral("archived")};
    const QStringList places{QStringLiteral("shipment"), QStringLiteral("warehouse"),
                             QStringLiteral("customs"), QStringLiteral("harbour")};
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("Quarterly invoice number %1 %2 for %3")
                     .arg(12 + i)
                     .arg(actions[i % actions.size()])
                     .arg(places[i / 3 % places.size()]);
    }
    return lines;
}

QImage terminal(QSize size, const QStringList &lines, int pixelSize, QColor text, QColor ground)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(text);
    const QFontMetrics metrics(font);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(12, 8 + metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    return image;
}

// The source lines found whole among the recognised ones, in their order; the first missing
// line in missing.
int linesReadInOrder(const QStringList &source, const QStringList &recognised, QString &missing)
{
    int found = 0;
    qsizetype next = 0;
    for (const QString &line : source) {
        const qsizetype at = recognised.indexOf(line, next);
        if (at < 0) {
            if (missing.isEmpty())
                missing = line;
            continue;
        }
        ++found;
        next = at + 1;
    }
    return found;
}

} // namespace

class tst_TesseractTextRecognizer : public QObject
{
    Q_OBJECT

private slots:
    void readsAlignedMonospaceTextLineByLine_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        const QColor dark(0x1e, 0x1e, 0x1e);
        const QColor light(0xe8, 0xe8, 0xea);
        QTest::addRow("an area of a light terminal, 13 px")
            << QSize(640, 420) << 20 << 13 << dark << QColor(Qt::white);
        QTest::addRow("an area of a dark terminal, 15 px")
            << QSize(700, 460) << 20 << 15 << light << dark;
        QTest::addRow("a whole light screen, 14 px")
            << QSize(1920, 1080) << 40 << 14 << dark << QColor(Qt::white);
        QTest::addRow("a whole dark screen, 14 px")
            << QSize(1920, 1080) << 40 << 14 << light << dark;
    }

    // Every panel of the capture read in turn, as the recognition service does.
    void readsAlignedMonospaceTextLineByLine()
    {
        QFETCH(QSize, size);
        QFETCH(int, lineCount);
        QFETCH(int, pixelSize);
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        const QStringList source = alignedLines(lineCount);
        QStringList recognised;
        for (const QImage &panel :
             textPanelImages(terminal(size, source, pixelSize, text, ground))) {
            const Expected<QStringList> result = m_recognizer->recognize(panel);
            if (!result)
                QFAIL(qPrintable(result.error().description()));
            recognised += result.value();
        }
        QString missing;
        const int found = linesReadInOrder(source, recognised, missing);
        // A misread letter may cost a line, never the order.
        QVERIFY2(found * 10 >= lineCount * 9,
                 qPrintable(QStringLiteral("%1 of %2 lines read whole and in order; missing "
                                           "\"%3\"; read:\n%4")
                                .arg(found)
                                .arg(lineCount)
                                .arg(missing, recognised.mid(0, 12).join(QLatin1Char('\n')))));
    }

    void initTestCase() { m_recognizer = std::make_unique<TesseractTextRecognizer>(); }
    void cleanupTestCase() { m_recognizer.reset(); }

private:
    std::unique_ptr<TesseractTextRecognizer> m_recognizer;
};

QTEST_MAIN(tst_TesseractTextRecognizer)
#include "tst_TesseractTextRecognizer.moc"
