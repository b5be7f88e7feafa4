// The area overlay's own rules: where its badges go, what they say, and what a gesture on
// it reports.
#include "TestSupport.h"

#include "services/AreaSelectionView.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

// Plain sizes for the static placement functions, unrelated to the 800 × 600 view that init()
// shows.
const QSizeF view(1440, 900);
// The expected badges add 10 on the left and right and 5 above and below: 80 + 20 by 16 + 10.
const QSizeF text(80, 16); // badges: 100 × 26 for the size, 100 × 26 for the hint

} // namespace

// The first three tests call static functions with plain numbers. The others send simulated input
// to a shown view and read back what its two callbacks stored in the fixture.
class tst_AreaSelectionView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each test function, and around each row of a data-driven one,
    // so no row sees the view of the row before.
    void init();
    void cleanup();

    // Qt Test pairs a test with its rows by name, so a test and its _data slot have to be renamed
    // together.
    void sizeBadgeTextIsInPixels_data();
    void sizeBadgeTextIsInPixels();
    void sizeBadgePlacement_data();
    void sizeBadgePlacement();
    void hintBadgeFlipsEachAxisOnItsOwn_data();
    void hintBadgeFlipsEachAxisOnItsOwn();

    void gestures_data();
    void gestures();
    void aDragIsClippedToTheView();
    void aStraightDragIsASelectionOfZeroHeight();
    void leavingTheViewClearsTheGuidesUnlessDragging();

private:
    std::unique_ptr<AreaSelectionView> m_view;
    // Empty until the matching callback fires, so a test can also prove that a gesture reported
    // nothing.
    std::optional<QRectF> m_completed;
    std::optional<CaptureError::Code> m_cancelled;
};

void tst_AreaSelectionView::init()
{
    const ScreenDescription screen{QRectF(0, 0, 800, 600), 2.0, 1,
                                   QGuiApplication::primaryScreen()};
    m_view = std::make_unique<AreaSelectionView>(screen, true, 2.0);
    // The same fixture object serves all the tests, so what an earlier gesture reported has to be
    // dropped here.
    m_completed.reset();
    m_cancelled.reset();
    m_view->onComplete = [this](const QRectF &rect) { m_completed = rect; };
    m_view->onCancel = [this](const CaptureError &error) { m_cancelled = error.code(); };
    m_view->show();
    // Input is only simulated once the window is really on screen; a view that is not exposed
    // fails the test here instead of at a later comparison.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_AreaSelectionView::cleanup()
{
    m_view.reset();
}

void tst_AreaSelectionView::sizeBadgeTextIsInPixels_data()
{
    QTest::addColumn<QSizeF>("selection");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("text");
    QTest::addRow("2x screen") << QSizeF(200, 100) << 2.0 << QStringLiteral("400 × 200 px");
    // 10.25 × 2 is exactly 20.5, which must give 21; rounding halves to even would give 20.
    QTest::addRow("halves away from zero")
        << QSizeF(10.25, 5) << 2.0 << QStringLiteral("21 × 10 px");
    QTest::addRow("1x screen") << QSizeF(1280, 720) << 1.0 << QStringLiteral("1280 × 720 px");
}

void tst_AreaSelectionView::sizeBadgeTextIsInPixels()
{
    QFETCH(QSizeF, selection);
    QFETCH(qreal, scale);
    QFETCH(QString, text);
    QCOMPARE(AreaSelectionView::sizeBadgeText(selection, scale), text);
}

void tst_AreaSelectionView::sizeBadgePlacement_data()
{
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<QPointF>("origin");
    // x is the selection's right edge less the badge width, 700 - 100; y is its bottom edge plus a
    // gap of 8, 500 + 8.
    QTest::addRow("below, right edges aligned") << QRectF(300, 200, 400, 300) << QPointF(600, 508);
    // Below would start at 908, outside the 900 high view, so the badge goes above with the same
    // gap: 600 - 8 - 26 = 566.
    QTest::addRow("reaching the bottom: above") << QRectF(300, 600, 400, 300) << QPointF(600, 566);
    // Neither side has room: below starts at 908 and above at -34. The top is then held at 12, and
    // the left edge at 1440 - 12 - 100 = 1328.
    QTest::addRow("the whole screen: 12 from the top")
        << QRectF(0, 0, 1440, 900) << QPointF(1328, 12);
    // Aligning the right edges would put x at 50 - 100 = -50, so it is raised to 12; y is still
    // the ordinary 50 + 8.
    QTest::addRow("at the top-left corner: 12 from the left")
        << QRectF(0, 0, 50, 50) << QPointF(12, 58);
    QTest::addRow("past the right edge: 12 inside")
        << QRectF(1400, 100, 40, 40) << QPointF(1328, 148);
}

void tst_AreaSelectionView::sizeBadgePlacement()
{
    QFETCH(QRectF, selection);
    QFETCH(QPointF, origin);
    QCOMPARE(AreaSelectionView::sizeBadgeRect(selection, text, view),
             QRectF(origin, QSizeF(100, 26)));
}

void tst_AreaSelectionView::hintBadgeFlipsEachAxisOnItsOwn_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPointF>("origin");
    // The badge starts 16 to the right of the pointer and 18 below it.
    QTest::addRow("right and below the pointer") << QPointF(500, 400) << QPointF(516, 418);
    // On the right the badge would end at 1320 + 16 + 100 = 1436, still inside 1440 but too close
    // to the edge. It flips to 1320 - 16 - 100 = 1204.
    QTest::addRow("near the right edge: left of it") << QPointF(1320, 400) << QPointF(1204, 418);
    // Below, it would end at 850 + 18 + 26 = 894, again inside the view yet too close. Above the
    // pointer the gap is 16, not 18: 850 - 16 - 26 = 808.
    QTest::addRow("near the bottom: above it") << QPointF(500, 850) << QPointF(516, 808);
    QTest::addRow("in the corner: both") << QPointF(1400, 880) << QPointF(1284, 838);
    // Unlike the size badge, this one may leave the view on the left: -30 + 16 = -14 is kept.
    QTest::addRow("no clamp at the left") << QPointF(-30, 400) << QPointF(-14, 418);
}

void tst_AreaSelectionView::hintBadgeFlipsEachAxisOnItsOwn()
{
    QFETCH(QPointF, pointer);
    QFETCH(QPointF, origin);
    QCOMPARE(AreaSelectionView::hintBadgeRect(pointer, text, view),
             QRectF(origin, QSizeF(100, 26)));
    QCOMPARE(AreaSelectionView::hintText(),
             QStringLiteral("Drag to capture area  •  Esc to cancel"));
}

void tst_AreaSelectionView::gestures_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<std::optional<QRectF>>("completed");
    QTest::addColumn<std::optional<CaptureError::Code>>("cancelled");
    // Qt Test checks at run time that a streamed value has exactly its column's type, so an empty
    // value must be a typed optional and not std::nullopt.
    const std::optional<CaptureError::Code> none;
    // Dragging leftwards still gives a rectangle with positive sides: x runs from 40 to 100, y
    // from 80 to 300.
    QTest::addRow("a drag") << QPoint(100, 80) << QPoint(40, 300)
                            << std::optional<QRectF>(QRectF(40, 80, 60, 220)) << none;
    // The limit is inclusive: 4 points on both sides is the smallest selection tried here that
    // completes.
    QTest::addRow("4 x 4 completes")
        << QPoint(10, 10) << QPoint(14, 14) << std::optional<QRectF>(QRectF(10, 10, 4, 4)) << none;
    // One short side is enough to refuse the selection, however long the other is.
    QTest::addRow("3 x 100 is too small")
        << QPoint(10, 10) << QPoint(13, 110) << std::optional<QRectF>()
        << std::optional(CaptureError::Code::selectionTooSmall);
    QTest::addRow("a click is too small, not cancelled")
        << QPoint(50, 50) << QPoint(50, 50) << std::optional<QRectF>()
        << std::optional(CaptureError::Code::selectionTooSmall);
}

void tst_AreaSelectionView::gestures()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(std::optional<QRectF>, completed);
    QFETCH(std::optional<CaptureError::Code>, cancelled);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(m_view.get(), to);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to);
    // Both results are compared in each row, so a gesture that fired the wrong callback as well as
    // the right one would fail.
    QCOMPARE(m_completed, completed);
    QCOMPARE(m_cancelled, cancelled);
    QVERIFY(!m_view->dragOrigin());
}

void tst_AreaSelectionView::aDragIsClippedToTheView()
{
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(700, 500));
    QTest::mouseMove(m_view.get(), QPoint(900, 650));
    // The pointer stops counting at the view's edge, 800 × 600, which leaves 100 × 100 from the
    // origin. The button is still down, so this is the live selection.
    QCOMPARE(m_view->currentSelection(), std::optional<QRectF>(QRectF(700, 500, 100, 100)));

    // A right click, a release without a selection and Escape all cancel.
    m_view = std::make_unique<AreaSelectionView>(m_view->screenDescription(), true, 1.0);
    // Callbacks belong to one view object, so the replacement needs its own.
    m_view->onCancel = [this](const CaptureError &error) { m_cancelled = error.code(); };
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The same view takes all three gestures, which shows that it goes on reporting after a first
    // cancel. The reset keeps an earlier report from satisfying a later check.
    for (int gesture = 0; gesture < 3; ++gesture) {
        m_cancelled.reset();
        if (gesture == 0)
            QTest::mouseClick(m_view.get(), Qt::RightButton, {}, QPoint(5, 5));
        else if (gesture == 1)
            QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QCOMPARE(m_cancelled, std::optional(CaptureError::Code::cancelled));
    }
    m_cancelled.reset();
    QTest::keyClick(m_view.get(), Qt::Key_A);
    QCOMPARE(m_cancelled, std::nullopt);
}

void tst_AreaSelectionView::aStraightDragIsASelectionOfZeroHeight()
{
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(m_view.get(), QPoint(300, 200));
    // A drag without height is still a selection and not an empty optional. That is why its
    // release below reports selectionTooSmall, where a release without a selection reports
    // cancelled.
    QCOMPARE(m_view->currentSelection(), std::optional<QRectF>(QRectF(100, 200, 200, 0)));
    QCOMPARE(m_view->cursorLocation(), std::optional<QPointF>(QPointF(300, 200)));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(m_cancelled, std::optional(CaptureError::Code::selectionTooSmall));
    // The selection stays where it was released.
    QCOMPARE(m_view->currentSelection(), std::optional<QRectF>(QRectF(100, 200, 200, 0)));
}

void tst_AreaSelectionView::leavingTheViewClearsTheGuidesUnlessDragging()
{
    QTest::mouseMove(m_view.get(), QPoint(100, 100));
    QCOMPARE(m_view->cursorLocation(), std::optional<QPointF>(QPointF(100, 100)));
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers before it returns, so the result can be checked at once, and it does
    // not take ownership, so the event can live on the stack and be sent again.
    QCoreApplication::sendEvent(m_view.get(), &leave);
    QCOMPARE(m_view->cursorLocation(), std::nullopt);

    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(m_view.get(), QPoint(150, 150));
    // With the button held the same event changes nothing: the guides stay at the last position of
    // the drag.
    QCoreApplication::sendEvent(m_view.get(), &leave);
    QCOMPARE(m_view->cursorLocation(), std::optional<QPointF>(QPointF(150, 150)));
}

// Expands to main(). The moc file is included because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_MAIN(tst_AreaSelectionView)
#include "tst_AreaSelectionView.moc"
