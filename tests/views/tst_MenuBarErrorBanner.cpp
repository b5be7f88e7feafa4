// tessarine-test: display
// A capture that fails shows in the panel: the window tile on a screen with no window to
// pick closes the popover, the capture is refused, and the next opening shows why.
#include "views/ViewFixture.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

class tst_MenuBarErrorBanner : public QObject
{
    Q_OBJECT

private slots:
    void aRefusedCaptureShowsInTheNextOpeningUntilDismissed()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Needs an X server: run inside scripts/with-display");
        ViewFixture fixture;
        QVERIFY(fixture.load(QStringLiteral("views/MenuBarView.qml"), QSize(372, 530)));
        // As the tray's popover does: the coordinator closes it before every capture.
        QObject::connect(fixture.coordinator.get(), &AppCoordinator::popoverCloseRequested,
                         fixture.window.get(), &QWindow::hide);
        QQuickItem *banner = fixture.item(QStringLiteral("errorBanner"));
        QVERIFY(!banner->isVisible());

        QSignalSpy failed(fixture.coordinator.get(), &AppCoordinator::lastErrorMessageChanged);
        QQuickItem *tile = fixture.item(QStringLiteral("quickCaptureWindowButton"));
        QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {}, windowCentre(tile));
        QTRY_VERIFY(!fixture.window->isVisible());
        QTRY_COMPARE(failed.count(), 1);
        const QString message = QStringLiteral("No capturable windows were found on screen.");
        QCOMPARE(fixture.coordinator->lastErrorMessage(), message);

        fixture.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(findQuickItem(banner, QStringLiteral("bannerText"))->property("text").toString(),
                 message);

        QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {},
                          windowCentre(fixture.item(QStringLiteral("dismissErrorButton"))));
        QTRY_VERIFY(!banner->isVisible());
        QCOMPARE(fixture.coordinator->lastErrorMessage(), std::nullopt);
    }
};

QTEST_MAIN(tst_MenuBarErrorBanner)
#include "tst_MenuBarErrorBanner.moc"
