// tessarine-test: display
// The floating preview on a real X display: its place, its timers, its actions and the one
// panel that two captures in a row leave.
#include "QuickItems.h"
#include "TestSupport.h"
#include "app/CapturePreviewOverlayController.h"
#include "app/CapturePreviewOverlayViewState.h"
#include "app/FloatingOverlayPanel.h"
#include "app/QmlShell.h"
#include "model/ScreenshotItem.h"
#include "platform/screens/X11Screens.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"
#include "platform/tasks/Task.h"
#include "platform/windowing/X11Windowing.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// QCOMPARE needs a function that returns void, and on failure it leaves only this helper: the
// failure is recorded, but the calling test runs on to its next check. The call blocks until the
// tool has exited, without running this program's event loop, so the X events it causes are
// handled only at the caller's next wait.
void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

// The point is in screen coordinates, so positions inside a panel go through mapToGlobal() or the
// panel's geometry() first. This process learns of the move only once it handles events, which is
// why callers follow it with QTRY_VERIFY or a wait.
void movePointer(const QPoint &point)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

// The size agrees with the 800 by 450 pixels that init() writes into the item.
QImage sampleCapture()
{
    QImage image(800, 450, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 160));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Quarterly report"));
    return image;
}

// A capture of one colour, whose thumbnail shows that colour at its centre.
QImage plainCapture(const QColor &colour)
{
    // The size agrees with the 1024 by 768 pixels of the second item in the test that shows a
    // panel again.
    QImage image(1024, 768, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The preview panels on screen.
QList<FloatingOverlayPanel *> shownPanels()
{
    // topLevelWindows() also lists hidden windows and the plain QWindow some tests open, hence
    // both conditions. A panel that is still fading out counts as shown, so callers that expect an
    // empty list have to poll for it.
    QList<FloatingOverlayPanel *> shown;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *panel = qobject_cast<FloatingOverlayPanel *>(window); panel && panel->isVisible())
            shown << panel;
    return shown;
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white; alpha is ignored. The ground of sampleCapture(), (40, 90, 160), lies 160 + 50 + 120 = 330
// from the red (200, 40, 40) used below, far outside the tolerance of 24 there.
int colourDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Reads the state object out of the QML root's property. The result is nullptr if the property is
// missing or holds another type; the panel must already have its root object.
CapturePreviewOverlayViewState *previewOf(FloatingOverlayPanel *panel)
{
    return panel->rootObject()->property("preview").value<CapturePreviewOverlayViewState *>();
}

// What the callbacks of recordingActions() were called with, in call order. Tags have a list of
// their own because they carry the user's text, while the other actions are known by a fixed word.
struct Recorded
{
    QStringList actions;
    QStringList tags;
};

// The callbacks hold a reference, so the record must outlive whatever keeps them. The initialisers
// are matched by position: copy, pin, add tag, delete, open.
CapturePreviewOverlayController::Actions recordingActions(Recorded &recorded)
{
    return {
        [&recorded] { recorded.actions << QStringLiteral("copy"); },
        [&recorded] { recorded.actions << QStringLiteral("pin"); },
        [&recorded](const QString &tag) { recorded.tags << tag; },
        [&recorded] { recorded.actions << QStringLiteral("delete"); },
        [&recorded] { recorded.actions << QStringLiteral("open"); },
    };
}

} // namespace

// Each test, and each data row, gets a new shell, controller and item from init(). Pointer moves
// and typing go through the X server by xdotool, so hover and keyboard focus are those of the real
// display; the tests therefore depend on nobody else moving the pointer or taking the focus
// meanwhile.
class tst_CapturePreviewOverlayController : public QObject
{
    Q_OBJECT

private slots:
    // The graphics API has to be chosen before the first Quick window exists, so it is set once,
    // ahead of every init(). The software renderer draws without a GPU.
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void init()
    {
        TESSARINE_REQUIRE_X11();
        m_shell = std::make_unique<QmlShell>(std::make_shared<FreedesktopSymbolTheme>());
        m_controller = std::make_unique<CapturePreviewOverlayController>(*m_shell->engine(),
                                                                         m_screens, m_windowing);
        // Short delays, so the tests can wait them out. The first is the automatic dismissal: the
        // waits of 900 ms below are meant to outlast its 600 ms, and the wait of 300 ms to end
        // before it. Changing a value here means checking those waits too.
        m_controller->setTimings({600ms, 800ms, 300ms, 50ms, 50ms});
        m_item = std::make_unique<ScreenshotItem>();
        m_item->setId(QUuid::createUuid());
        m_item->setSourceAppName(QStringLiteral("Text Editor"));
        m_item->setPixelWidth(800);
        m_item->setPixelHeight(450);
        m_item->setCaptureTypeRaw(QStringLiteral("window"));
        // Assigned, not replaced, so the object that the callbacks refer to stays the same one.
        m_recorded = {};
        // Top left of the panel's corner, so no test starts with the pointer already holding the
        // preview open.
        movePointer(QPoint(300, 300));
    }

    void cleanup()
    {
        // The controller was built on the shell's engine, so it goes first. The item is left alone
        // until the next init(), which means it outlives the controller that showed it.
        m_controller.reset();
        m_shell.reset();
    }

    // At the delays the program runs with: the panel goes four seconds after it appeared,
    // a second and a half after a copy, two and a half after the pointer left it.
    void atTheRealDelaysThePanelStaysAsLongAsItShould_data()
    {
        // The first column selects the branch in the test; the empty string takes neither, so only
        // the automatic delay runs.
        QTest::addColumn<QString>("whatHappens");
        QTest::addColumn<int>("delayMs");
        QTest::addRow("nothing") << "" << 4000;
        QTest::addRow("a copy") << "copy" << 1500;
        QTest::addRow("the pointer came and left") << "hover" << 2500;
    }

    void atTheRealDelaysThePanelStaysAsLongAsItShould()
    {
        QFETCH(QString, whatHappens);
        QFETCH(int, delayMs);
        // Default-constructed timings replace the short ones from init().
        m_controller->setTimings(CapturePreviewOverlayController::Timings());
        // Started before what starts the delay, so the panel never goes sooner than this says.
        QElapsedTimer sinceLastEvent;
        sinceLastEvent.start();
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QTRY_VERIFY(panel->isExposed());
        if (whatHappens == QLatin1String("copy")) {
            auto *state =
                panel->rootObject()->property("preview").value<CapturePreviewOverlayViewState *>();
            QVERIFY(state);
            sinceLastEvent.restart();
            state->copy();
        } else if (whatHappens == QLatin1String("hover")) {
            movePointer(panel->geometry().center());
            // The pointer must be seen over the panel before it is moved away; otherwise both
            // moves could be handled as one and no leaving would start the delay.
            QTRY_VERIFY(m_controller->isInteractionPaused());
            sinceLastEvent.restart();
            movePointer(QPoint(300, 300));
        }
        // The limit is wider than the 1500 ms of lateness allowed below. A copy's panel that goes
        // after 3200 ms is still inside 1500 + 3000, so the later check fails with the measured
        // time instead of this one with a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!m_controller->panel(), delayMs + 3000);
        // Its fade-out (160 ms) comes after the delay, and a loaded machine adds some more.
        QVERIFY2(sinceLastEvent.elapsed() >= delayMs,
                 qPrintable(QStringLiteral("gone after %1 ms").arg(sinceLastEvent.elapsed())));
        // Together with the check above this gives a window for each row: 4000 to 5500 ms with
        // nothing done, 1500 to 3000 after a copy, 2500 to 4000 after the pointer left.
        QVERIFY2(sinceLastEvent.elapsed() < delayMs + 1500,
                 qPrintable(QStringLiteral("gone after %1 ms").arg(sinceLastEvent.elapsed())));
    }

    void appearsInTheCornerWithoutTakingTheFocus()
    {
        // Stands in for the program the user is working in. It must be active before the preview
        // appears, or the later check that it still is would prove nothing.
        QWindow userWindow;
        userWindow.setGeometry(100, 100, 400, 300);
        userWindow.show();
        userWindow.requestActivate();
        QTRY_VERIFY(userWindow.isActive());

        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isExposed());
        const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. On a free area of 1920 by 1080 from
        // the origin the panel starts at 1919 + 1 - 330 = 1590 and 1079 + 1 - 264 = 816; with its
        // 310 by 244 pixels that leaves 20 free at the right and at the bottom.
        QCOMPARE(panel->geometry(),
                 QRect(visible.right() + 1 - 330, visible.bottom() + 1 - 264, 310, 244));
        QVERIFY(panel->flags() & Qt::WindowStaysOnTopHint);
        // A change of focus would arrive as an event, so it is given time to show up before the
        // check.
        QTest::qWait(100);
        QVERIFY(userWindow.isActive());
        QVERIFY(m_controller->dismissTask());
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(panel->winId()),
                     QStringLiteral("_NET_WM_DESKTOP")});
        QVERIFY(xprop.waitForFinished());
        // 4294967295 is 0xFFFFFFFF, the value by which _NET_WM_DESKTOP says that a window is on
        // all desktops.
        QVERIFY2(xprop.readAllStandardOutput().contains("4294967295"), "not on every desktop");

        // Saves a picture of the whole screen for looking at by eye; with the variable unset or
        // empty nothing is written.
        if (const QString path = qEnvironmentVariable("TESSARINE_PREVIEW_SCREENSHOT");
            !path.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    }

    void dismissesItselfAfterTheDelay()
    {
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        // Half of the 600 ms delay: the panel must still be there, and be the only one.
        QTest::qWait(300);
        QVERIFY(m_controller->panel());
        QCOMPARE(shownPanels(), QList<FloatingOverlayPanel *>{panel});
        // Two waits, because the controller lets go of the panel first and the window may stay
        // visible a little longer while it fades.
        QTRY_VERIFY(!m_controller->panel());
        QTRY_VERIFY(shownPanels().isEmpty());
    }

    void staysWhileThePointerIsOverItAndClosesAfterItLeaves()
    {
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QTRY_VERIFY(panel->isExposed());
        movePointer(panel->geometry().center());
        QTRY_VERIFY(m_controller->isInteractionPaused());
        // A pause leaves no dismissal pending at all, and a new one is made when the pointer
        // leaves.
        QVERIFY(!m_controller->dismissTask());
        QTest::qWait(900); // longer than the automatic dismissal
        QCOMPARE(m_controller->panel(), panel);

        movePointer(QPoint(300, 300));
        QTRY_VERIFY(!m_controller->isInteractionPaused());
        QVERIFY(m_controller->dismissTask());
        // Shorter than any delay set in init(), so the panel must still be up: leaving starts a
        // delay and does not close it at once.
        QTest::qWait(200);
        QCOMPARE(m_controller->panel(), panel);
        QTRY_VERIFY(!m_controller->panel());
    }

    void actionsThatCloseThePanelAtOnce_data()
    {
        // An empty action stands for a button that closes the panel without calling any callback.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::addRow("Delete") << "deleteButton"
                                << "delete";
        QTest::addRow("the thumbnail") << "thumbnailButton"
                                       << "open";
        QTest::addRow("the close button") << "dismissButton"
                                          << "";
    }

    void actionsThatCloseThePanelAtOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, action);
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QTRY_VERIFY(panel->isExposed());
        QQuickItem *item = findQuickItem(panel->contentItem(), button);
        QVERIFY(item);
        // The click is sent to the window directly and the X pointer stays where it is. The checks
        // after it do not wait, so the callback, the closing and the end of the dismissal task
        // must all happen within the click.
        QTest::mouseClick(panel, Qt::LeftButton, {}, windowCentre(item));
        QCOMPARE(m_recorded.actions, action.isEmpty() ? QStringList() : QStringList{action});
        QVERIFY(!m_controller->panel());
        QVERIFY(!m_controller->dismissTask());
    }

    void copyClosesThePanelSoonAfter()
    {
        // The automatic dismissal is put at 5000 ms, well past the 1000 ms waited at the end, so
        // only the copy can have closed the panel in time.
        m_controller->setTimings({5000ms, 400ms, 300ms, 50ms, 50ms});
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QTRY_VERIFY(panel->isExposed());
        // A click would bring the pointer over the panel, which pauses the dismissal; the
        // view's copy action on its own shows the copy delay.
        auto *state =
            panel->rootObject()->property("preview").value<CapturePreviewOverlayViewState *>();
        QVERIFY(state);
        state->copy();
        QCOMPARE(m_recorded.actions, QStringList{QStringLiteral("copy")});
        QVERIFY(m_controller->dismissTask());
        QTRY_VERIFY_WITH_TIMEOUT(!m_controller->panel(), 1000);
    }

    void theTagFieldTakesTheKeyboardAndAddsTheTag()
    {
        // The helper returns nullptr if the panel or the field did not get ready, so its result is
        // checked before use.
        FloatingOverlayPanel *panel = showWithTheTagEditor();
        QVERIFY(panel);
        // The panel normally refuses the keyboard; the flag has to be off while the editor is
        // open, or the typed keys would go to another window.
        QVERIFY(!(panel->flags() & Qt::WindowDoesNotAcceptFocus));
        // The open editor keeps the preview while the pointer goes elsewhere.
        movePointer(QPoint(300, 300));
        QTest::qWait(900);
        QCOMPARE(m_controller->panel(), panel);
        QVERIFY(m_controller->isInteractionPaused());

        // The blanks around the word are deliberate: the tag must arrive trimmed.
        xdotool({QStringLiteral("type"), QStringLiteral(" invoices ")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE(m_recorded.tags, QStringList{QStringLiteral("invoices")});
        // Once the tag has been added, the panel refuses the keyboard again and the pause ends, so
        // the preview then closes by its delay.
        QVERIFY(panel->flags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(!m_controller->isInteractionPaused());
        QTRY_VERIFY(!m_controller->panel());
    }

    void theTagEditorsAddIsTheProminentButton()
    {
        FloatingOverlayPanel *panel = showWithTheTagEditor();
        QVERIFY(panel);
        xdotool({QStringLiteral("type"), QStringLiteral("work")});
        QQuickItem *add = findQuickItem(panel->contentItem(), QStringLiteral("addTagButton"));
        // The colours are compared exactly below, so the button and its parent must have reached
        // full opacity; a half-faded button would blend with what lies behind it.
        QTRY_VERIFY(add->isEnabled() && add->opacity() == 1.0 &&
                    add->parentItem()->opacity() == 1.0);
        // Filled with the accent colour, its title in the colour that goes on the accent.
        const QRect button =
            add->mapRectToScene(QRectF(0, 0, add->width(), add->height())).toAlignedRect();
        const QPalette palette = QGuiApplication::palette();
        QImage shown;
        // The comma operator takes a new picture at each poll and then tests it. The probe is 4
        // pixels in from the left edge at mid-height, where the fill shows beside the title.
        QTRY_VERIFY((shown = panel->grabWindow(),
                     shown.pixelColor(button.left() + 4, button.center().y()) ==
                         palette.color(QPalette::Highlight)));
        // The title's strokes: pixels far nearer the title colour than the ground (glyph
        // edges blend, and a thin font may have no pixel of the exact colour).
        const auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        const QColor ground = palette.color(QPalette::Highlight);
        const QColor ink = palette.color(QPalette::HighlightedText);
        bool title = false;
        // Stops at the first pixel whose distance to the title colour is under a third of that
        // between title and ground. For white on (48, 140, 198) that is 207 + 115 + 57 = 379, so a
        // pixel up to 126 away counts. If the palette had the same colour for both, no pixel could
        // pass.
        for (int y = button.top(); y <= button.bottom() && !title; ++y)
            for (int x = button.left(); x <= button.right() && !title; ++x)
                title = distance(shown.pixelColor(x, y), ink) * 3 < distance(ground, ink);
        QVERIFY(title);
        m_controller->dismiss();
    }

    void withoutACompositorThePanelIsOpaqueWithRoundedCorners()
    {
        // The test holds only on a display without a compositor, so one left running by another
        // test would make it fail here.
        QVERIFY(!m_screens.hasCompositor());
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QVERIFY(!panel->isTranslucent());
        QCOMPARE(panel->opacity(), 1.0);
        QTRY_VERIFY(panel->isExposed());
        // In the panel's own coordinates: for 310 by 244 pixels (309, 243) is the last one and
        // (155, 122) the middle. The rounding must cut off both corner pixels and keep the middle.
        const QRegion mask = panel->mask();
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(mask.contains(QPoint(155, 122)));
        QVERIFY(!mask.contains(QPoint(309, 243)));
        // A spy counts only from its creation, so it has to exist before dismiss(), which here
        // emits the signal before it returns.
        QSignalSpy closed(m_controller.get(), &CapturePreviewOverlayController::panelClosed);
        m_controller->dismiss();
        QCOMPARE(closed.count(), 1); // no fade to wait for
    }

    void withACompositorThePanelFadesInAndOut()
    {
        // A local process: should a check below fail and leave the test early, its destructor
        // kills the compositor, and the following tests do not run under it.
        QProcess compositor;
        compositor.start(QStringLiteral("xcompmgr"), {});
        QVERIFY(compositor.waitForStarted());
        QTRY_VERIFY(m_screens.hasCompositor());
        // Fades of 200 ms, long enough to catch the panel in the middle of one.
        m_controller->setTimings({5000ms, 800ms, 300ms, 200ms, 200ms});
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        // A guarded pointer, because the window may be gone by the last check, which accepts that
        // as well as a hidden one.
        QPointer<FloatingOverlayPanel> panel = m_controller->panel();
        QVERIFY(panel->isTranslucent());
        // Read straight after show(), before the fade has had time to get far.
        QVERIFY(panel->opacity() < 0.5);
        QTRY_COMPARE(panel->opacity(), 1.0);

        QSignalSpy closed(m_controller.get(), &CapturePreviewOverlayController::panelClosed);
        m_controller->dismiss();
        // The controller gives up the panel as soon as the dismissal starts, while panelClosed
        // comes only when the fade is over. A null panel() therefore does not mean that the screen
        // is empty.
        QVERIFY(!m_controller->panel());
        QVERIFY(panel->isVisible()); // still fading out
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!panel || !panel->isVisible());
        // Ended and waited for here, so that the next test starts without a compositor.
        compositor.terminate();
        compositor.waitForFinished();
    }

    void twoCapturesInARowLeaveOnePanel()
    {
        m_controller->setTimings({5000ms, 400ms, 300ms, 150ms, 150ms});
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        QPointer<FloatingOverlayPanel> first = m_controller->panel();
        // The replaced task may be deleted or merely cancelled; the guarded pointer lets the check
        // below accept either.
        QPointer<Task> firstTask = m_controller->dismissTask();
        QSignalSpy closed(m_controller.get(), &CapturePreviewOverlayController::panelClosed);
        // The third argument says that the capture has already been copied, which the second
        // preview then shows; the first was shown with false, so the flag tells the two apart.
        m_controller->show(m_item.get(), sampleCapture(), true, recordingActions(m_recorded));
        FloatingOverlayPanel *second = m_controller->panel();
        QVERIFY(second);
        QVERIFY(!firstTask || firstTask->isCancelled());
        QVERIFY(m_controller->dismissTask());
        QTRY_COMPARE(closed.count(), 1);
        // The one on screen is the second capture's: its copy shows as done.
        QTRY_COMPARE(shownPanels(), QList<FloatingOverlayPanel *>{second});
        QVERIFY(previewOf(second)->copiedFeedback());
        // A second state object under the panel would mean that an earlier preview's state had
        // been left behind.
        QCOMPARE(second->findChildren<CapturePreviewOverlayViewState *>().size(), 1);
        QCOMPARE(second->geometry().size(), QSize(310, 244));
    }

    // The panel of the last preview is shown again for the next one; it shows the new
    // capture as a new panel would, whatever the last preview was left with.
    void aPanelShownAgainShowsTheNewCaptureAsANewOneWould_data()
    {
        // Each row leaves something different behind: nothing special, text in the tag field, a
        // hover pause, or the copied and pinned marks.
        QTest::addColumn<QString>("howTheLastEnded");
        QTest::addRow("its delay ran out") << "delay";
        QTest::addRow("closed with a tag half typed") << "tag";
        QTest::addRow("deleted under the pointer") << "delete";
        QTest::addRow("copied and pinned") << "copy and pin";
    }

    void aPanelShownAgainShowsTheNewCaptureAsANewOneWould()
    {
        QFETCH(QString, howTheLastEnded);
        FloatingOverlayPanel *first = nullptr;
        if (howTheLastEnded == QLatin1String("tag")) {
            first = showWithTheTagEditor();
            QVERIFY(first);
            xdotool({QStringLiteral("type"), QStringLiteral("draft")});
            // The keys arrive as events, so the text has to be in the field before the dismissal,
            // or the row would not leave a half-typed tag.
            QTRY_COMPARE(previewOf(first)->newTagText(), QStringLiteral("draft"));
            m_controller->dismiss();
        } else {
            m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
            first = m_controller->panel();
            QTRY_VERIFY(first->isExposed());
        }
        if (howTheLastEnded == QLatin1String("delay")) {
            QTRY_VERIFY(!m_controller->panel());
        } else if (howTheLastEnded == QLatin1String("delete")) {
            QQuickItem *remove =
                findQuickItem(first->contentItem(), QStringLiteral("deleteButton"));
            // The real pointer is used, unlike the synthetic click in the other test of this
            // button, so that the panel closes while it is paused by hovering.
            movePointer(first->mapToGlobal(windowCentre(remove)));
            QTRY_VERIFY(m_controller->isInteractionPaused());
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            QTRY_COMPARE(m_recorded.actions, QStringList{QStringLiteral("delete")});
        } else if (howTheLastEnded == QLatin1String("copy and pin")) {
            previewOf(first)->copy();
            previewOf(first)->togglePin();
            m_controller->dismiss();
        }
        // The old window must be off the screen first, fade included, so that what follows is a
        // hidden panel shown again and not one preview replacing another.
        QTRY_VERIFY(shownPanels().isEmpty());
        // Away from where the panel comes up: under the pointer it would stay.
        movePointer(QPoint(300, 300));

        QWindow userWindow;
        userWindow.setGeometry(100, 100, 400, 300);
        userWindow.show();
        userWindow.requestActivate();
        QTRY_VERIFY(userWindow.isActive());

        ScreenshotItem next;
        next.setId(QUuid::createUuid());
        next.setSourceAppName(QStringLiteral("Web Browser"));
        next.setPixelWidth(1024);
        next.setPixelHeight(768);
        next.setCaptureTypeRaw(QStringLiteral("fullScreen"));
        const QColor red(200, 40, 40);
        m_controller->show(&next, plainCapture(red), true, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        QCOMPARE(panel, first); // the same window, shown again
        // The tag editor closed from the first frame, as in a new panel: no fade.
        QQuickItem *editor = findQuickItem(panel->contentItem(), QStringLiteral("tagEditor"));
        // Read with no wait after show(), so an editor left open by the last preview and only now
        // fading out would be caught.
        QCOMPARE(editor->opacity(), 0.0);
        QVERIFY(!editor->isVisible());
        QTRY_VERIFY(panel->isExposed());
        QCOMPARE(shownPanels(), QList<FloatingOverlayPanel *>{panel});
        const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(panel->geometry(),
                 QRect(visible.right() + 1 - 330, visible.bottom() + 1 - 264, 310, 244));
        QVERIFY(panel->flags() & Qt::WindowDoesNotAcceptFocus);
        QTest::qWait(100);
        QVERIFY(userWindow.isActive());

        // The new capture's texts and state.
        const CapturePreviewOverlayViewState *state = previewOf(panel);
        QCOMPARE(state->sourceAppName(), QStringLiteral("Web Browser"));
        QCOMPARE(state->sizeText(), QStringLiteral("1024 × 768 px"));
        QCOMPARE(state->typeSymbol(), QStringLiteral("rectangle.dashed.and.paperclip"));
        QVERIFY(state->copiedFeedback());
        QVERIFY(!state->isPinnedLocal());
        QVERIFY(!state->isAddingTag());
        // Empty even after the row that left "draft" in the field.
        QCOMPARE(findQuickItem(panel->contentItem(), QStringLiteral("tagField"))
                     ->property("text")
                     .toString(),
                 QString());
        // Looks inside each button for an item with the expected title. "Copied" follows from the
        // true given to show(); "Pin" must be back even after the row that pinned the last
        // capture. Items without a text property yield an empty string and never match.
        for (const auto &[button, title] :
             {std::pair{"copyButton", "Copied"}, {"pinButton", "Pin"}})
            QVERIFY2(findQuickItem(findQuickItem(panel->contentItem(), QLatin1String(button)),
                                   [title](QQuickItem *item) {
                                       return item->property("text").toString() ==
                                              QLatin1String(title);
                                   }),
                     button);
        // Nothing of the last capture's picture: the new one's colour fills the thumbnail.
        QQuickItem *thumbnail =
            findQuickItem(panel->contentItem(), QStringLiteral("thumbnailButton"));
        const QPoint centre = windowCentre(thumbnail);
        // Polled, since the picture may take a few frames to appear. The tolerance of 24 allows
        // for small differences from scaling and drawing, while the last capture's blue ground
        // would be 330 away.
        QTRY_VERIFY(colourDistance(panel->grabWindow().pixelColor(centre), red) < 24);

        // Its timers start anew, and the pointer keeps it again.
        QVERIFY(m_controller->dismissTask());
        QVERIFY(!m_controller->isInteractionPaused());
        movePointer(panel->geometry().center());
        QTRY_VERIFY(m_controller->isInteractionPaused());
        QTest::qWait(900); // longer than the automatic dismissal
        QCOMPARE(m_controller->panel(), panel);
        movePointer(QPoint(300, 300));
        QTRY_VERIFY(!m_controller->isInteractionPaused());
        QTRY_VERIFY(!m_controller->panel());
        QTRY_VERIFY(shownPanels().isEmpty());
        // The user's window has kept the focus through the whole second preview, the hovering
        // included.
        QVERIFY(userWindow.isActive());
    }

private:
    // Shows the preview and opens its tag editor with a click on Tag; the panel, once its
    // tag field has the keyboard, or nullptr.
    FloatingOverlayPanel *showWithTheTagEditor()
    {
        // Nothing here reports a failure by itself, since QVERIFY cannot be used in a function
        // that returns a value; the callers check for nullptr.
        m_controller->show(m_item.get(), sampleCapture(), false, recordingActions(m_recorded));
        FloatingOverlayPanel *panel = m_controller->panel();
        if (!panel || !QTest::qWaitFor([panel] { return panel->isExposed(); }))
            return nullptr;
        QQuickItem *tagButton = findQuickItem(panel->contentItem(), QStringLiteral("tagButton"));
        movePointer(panel->mapToGlobal(windowCentre(tagButton)));
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QQuickItem *field = findQuickItem(panel->contentItem(), QStringLiteral("tagField"));
        // Both conditions matter: xdotool types into whichever window has the X focus, and within
        // the panel the keys go to the item with the active focus. The default limit of qWaitFor()
        // is five seconds.
        return QTest::qWaitFor([&] { return panel->isActive() && field->hasActiveFocus(); })
                   ? panel
                   : nullptr;
    }

    // Members are destroyed in reverse order, so the screens and windowing objects, which the
    // controller was built with, outlive it and the shell.
    X11Screens m_screens;
    X11Windowing m_windowing;
    std::unique_ptr<QmlShell> m_shell;
    std::unique_ptr<CapturePreviewOverlayController> m_controller;
    std::unique_ptr<ScreenshotItem> m_item;
    Recorded m_recorded;
};

// Creates the application object and runs the private slots as tests. The class is defined in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(tst_CapturePreviewOverlayController)
#include "tst_CapturePreviewOverlayController.moc"
