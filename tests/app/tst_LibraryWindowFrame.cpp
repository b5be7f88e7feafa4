// The library window's frame: restored as saved when it is large enough, grown and centred
// otherwise, and written down as text under its autosave name.
#include "app/LibraryWindowFrame.h"

#include <QTest>

// Two tables drive two separate rules: which frame a saved one turns into, and how a frame is
// written as text and read back. The functions are static and take plain rectangles, so no window
// or screen is involved.
class tst_LibraryWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void restoreRule_data()
    {
        QTest::addColumn<std::optional<QRect>>("saved");
        QTest::addColumn<QRect>("expected");
        // restoreRule() passes the same rectangle again, so the two must be changed together.
        const QRect available(0, 0, 1920, 1040);
        // Uses QRect's integer centre, which rounds down: the centre of 1920 × 1040 is (959, 519),
        // so a 1120 × 700 frame starts at (400, 170).
        const auto centred = [available](int width, int height) {
            QRect frame(0, 0, width, height);
            frame.moveCenter(available.center());
            return frame;
        };
        QTest::addRow("nothing saved") << std::optional<QRect>() << centred(1120, 700);
        // Each side grows on its own: 900 becomes 1120 while the height of 800 stays. The saved
        // position (10, 10) is given up for the centre.
        QTest::addRow("too narrow grows to the default width")
            << std::optional<QRect>(QRect(10, 10, 900, 800)) << centred(1120, 800);
        QTest::addRow("too low grows to the default height")
            << std::optional<QRect>(QRect(10, 10, 1400, 600)) << centred(1400, 700);
        QTest::addRow("large enough is kept exactly")
            << std::optional<QRect>(QRect(37, 45, 1000, 650)) << QRect(37, 45, 1000, 650);
        // Both limits are inclusive and lie below the default of 1120 × 700, so a frame smaller
        // than the default can still be kept.
        QTest::addRow("the smallest kept size")
            << std::optional<QRect>(QRect(5, 6, 960, 620)) << QRect(5, 6, 960, 620);
    }

    void restoreRule()
    {
        QFETCH(std::optional<QRect>, saved);
        QFETCH(QRect, expected);
        QCOMPARE(LibraryWindowFrame::restoredFrame(saved, QRect(0, 0, 1920, 1040)), expected);
    }

    void framesRoundTripAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QRect>>("frame");
        // The order is x, y, width, height, and a negative position is valid.
        QTest::addRow("a frame") << "12 -30 1200 800"
                                 << std::optional<QRect>(QRect(12, -30, 1200, 800));
        QTest::addRow("three numbers") << "1 2 3" << std::optional<QRect>();
        QTest::addRow("not a number") << "1 2 x 4" << std::optional<QRect>();
        QTest::addRow("an empty size") << "1 2 0 4" << std::optional<QRect>();
        QTest::addRow("nothing") << "" << std::optional<QRect>();
    }

    void framesRoundTripAsText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QRect>, frame);
        QCOMPARE(LibraryWindowFrame::fromText(text), frame);
        // Text that gives no frame has nothing to write back.
        if (frame)
            QCOMPARE(LibraryWindowFrame::toText(*frame), text);
    }
};

QTEST_GUILESS_MAIN(tst_LibraryWindowFrame)
#include "tst_LibraryWindowFrame.moc"
