// The window highlight's badge: its text cut at 64 characters and its place on the screen.
#include "TestSupport.h"

#include "services/WindowHighlightView.h"

#include <QGuiApplication>

// Checks the badge's text and geometry through functions that need no view, from tables of input
// and expected result, and then sends a real view pointer and key events to see which callbacks
// they reach.
class tst_WindowHighlightView : public QObject
{
    Q_OBJECT

private slots:
    void badgeTextIsCutAfter64Characters_data();
    void badgeTextIsCutAfter64Characters();
    void badgePlacement_data();
    void badgePlacement();
    void clicksAndKeys();
};

// The limit counts characters as a reader sees them, not code units. The ellipsis is part of the
// 64, so 65 letters are shown as 63 and an ellipsis.
void tst_WindowHighlightView::badgeTextIsCutAfter64Characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString accented = QStringLiteral("e\u0301"); // one character, two code units
    QTest::addRow("64 characters: whole") << QString(64, u'a') << QString(64, u'a');
    QTest::addRow("65 characters: 63 and an ellipsis")
        << QString(65, u'a') << QString(63, u'a') + QStringLiteral("…");
    // 128 code units but 64 characters, so a limit on QString::size() would wrongly cut this text.
    QTest::addRow("64 accented characters: whole")
        << accented.repeated(64) << accented.repeated(64);
    QTest::addRow("65 accented characters: cut between characters")
        << accented.repeated(65) << accented.repeated(63) + QStringLiteral("…");
    QTest::addRow("empty") << QString() << QString();
}

void tst_WindowHighlightView::badgeTextIsCutAfter64Characters()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(WindowHighlightView::shownBadgeText(text), shown);
}

void tst_WindowHighlightView::badgePlacement_data()
{
    QTest::addColumn<QRectF>("highlight");
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<QPointF>("origin");
    // Text of 176 × 16: a badge of 200 × 30.
    QTest::addRow("centred on the highlight")
        << QRectF(400, 300, 600, 400) << QSizeF(1920, 1080) << QPointF(600, 485);
    // Centred, the badge would start at (-50, -5); both coordinates are raised to the margin of
    // 12.
    QTest::addRow("near the top-left corner: 12 inside")
        << QRectF(0, 0, 100, 20) << QSizeF(1920, 1080) << QPointF(12, 12);
    // Centred, it would start at (1785, 1055). The furthest it may go is 1920 - 12 - 200 = 1708
    // across and 1080 - 12 - 30 = 1038 down.
    QTest::addRow("near the bottom-right corner: 12 inside")
        << QRectF(1850, 1060, 70, 20) << QSizeF(1920, 1080) << QPointF(1708, 1038);
    QTest::addRow("larger than the screen: its visible part, centred")
        << QRectF(0, 0, 1920, 1080) << QSizeF(1920, 1080) << QPointF(860, 525);
    // The bounds contradict each other here, and the axes settle it differently. Across, the
    // right-hand bound wins: 150 - 12 - 200 = -62. Down, the bottom bound would give 40 - 12 - 30
    // = -2, but the top margin of 12 wins.
    QTest::addRow("a view too small for both bounds: 12 from the top")
        << QRectF(0, 0, 100, 40) << QSizeF(150, 40) << QPointF(-62, 12);
}

// The padding is 12 at either side and 7 above and below, which makes 176 × 16 into 200 × 30.
void tst_WindowHighlightView::badgePlacement()
{
    QFETCH(QRectF, highlight);
    QFETCH(QSizeF, view);
    QFETCH(QPointF, origin);
    QCOMPARE(WindowHighlightView::badgeRect(highlight, QSizeF(176, 16), view),
             QRectF(origin, QSizeF(200, 30)));
}

void tst_WindowHighlightView::clicksAndKeys()
{
    const ScreenDescription screen{QRectF(0, 0, 400, 300), 1.0, 1,
                                   QGuiApplication::primaryScreen()};
    WindowHighlightView view(screen, true);
    int clicks = 0, cancels = 0, moves = 0;
    view.onClick = [&] { ++clicks; };
    view.onCancel = [&] { ++cancels; };
    view.onMouseMove = [&] { ++moves; };
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseMove(&view, QPoint(10, 10));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(10, 10));
    // An ordinary key must reach none of the callbacks; the counts below would show it.
    QTest::keyClick(&view, Qt::Key_A);
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(clicks, 1);
    // One from the right button and one from Escape. The right button must not count as a click as
    // well.
    QCOMPARE(cancels, 2);
    // A lower bound, because the number of move events delivered is up to the window system.
    QVERIFY(moves >= 1);
}

QTEST_MAIN(tst_WindowHighlightView)
#include "tst_WindowHighlightView.moc"
