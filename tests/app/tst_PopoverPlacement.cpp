// Where the popover opens: beside the tray icon on the side that faces the screen, near the
// pointer without an icon geometry, and never off the screen.
#include "app/PopoverPlacement.h"

#include <QTest>

// Every row is placed on a 1920 × 1080 area with a 372 × 530 popover, both fixed in placement().
// Expected positions therefore follow from the icon or the pointer alone.
class tst_PopoverPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<std::optional<QRect>>("icon");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("expected");
        // With an icon geometry the pointer has no say in the result.
        const QPoint anywhere(900, 500);
        // The icon's middle is 1000 + 12 = 1012, less half the popover's width, 186, gives 826.
        // The top edge meets the icon's lower edge at 24.
        QTest::addRow("tray at the top: below the icon, centred")
            << std::optional<QRect>(QRect(1000, 0, 24, 24)) << anywhere << QRect(826, 24, 372, 530);
        QTest::addRow("tray at the bottom: above the icon")
            << std::optional<QRect>(QRect(1000, 1056, 24, 24)) << anywhere
            << QRect(826, 526, 372, 530);
        // Centring would give x = 1722 and run past the right edge, so x is held at 1920 - 372 =
        // 1548.
        QTest::addRow("icon in the right corner: kept on screen")
            << std::optional<QRect>(QRect(1896, 0, 24, 24)) << anywhere
            << QRect(1548, 24, 372, 530);
        QTest::addRow("icon in the left corner: kept on screen")
            << std::optional<QRect>(QRect(0, 1056, 24, 24)) << anywhere << QRect(0, 526, 372, 530);
        // 300 - 186 = 114, and the popover starts one pixel below the pointer. In the next row it
        // ends at the pointer instead: 1000 - 530 = 470.
        QTest::addRow("no icon geometry: at the pointer, towards the screen")
            << std::optional<QRect>() << QPoint(300, 100) << QRect(114, 101, 372, 530);
        QTest::addRow("no icon geometry, pointer low: above it")
            << std::optional<QRect>() << QPoint(300, 1000) << QRect(114, 470, 372, 530);
    }

    void placement()
    {
        QFETCH(std::optional<QRect>, icon);
        QFETCH(QPoint, pointer);
        QFETCH(QRect, expected);
        QCOMPARE(popoverFrame(icon, pointer, QRect(0, 0, 1920, 1080), QSize(372, 530)), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PopoverPlacement)
#include "tst_PopoverPlacement.moc"
