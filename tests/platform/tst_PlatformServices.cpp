// tessarine-test: display
// The one place where the backends are chosen: every layer is there, and the environment
// can ask for a capture access that refuses.
#include "TestSupport.h"
#include "platform/PlatformServices.h"
#include "platform/captureaccess/ScreenCaptureAccess.h"

// Builds the default PlatformServices and checks that its members are set, then builds it again
// under different values of TESSARINE_SCREEN_CAPTURE_ACCESS. The variable is set before
// createDefault is called, so the services are made with it in place. Both tests ask for an X11
// display first.
class tst_PlatformServices : public QObject
{
    Q_OBJECT

private slots:
    void everyLayerHasABackend()
    {
        TESSARINE_REQUIRE_X11();
        const PlatformServices services = PlatformServices::createDefault();
        QVERIFY(services.defaults && services.bookmarks && services.paths && services.loginItem);
        QVERIFY(services.files && services.pasteboard && services.screenCapture &&
                services.screens);
        QVERIFY(services.captureAccess && services.workspace && services.hotkeys);
        QVERIFY(services.systemScreenshotKeys && services.mlxRuntime && services.sound &&
                services.symbols);
    }

    void theCaptureAccessCanBeDenied_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("granted");
        QTest::addRow("not set") << QByteArray() << true;
        QTest::addRow("denied") << QByteArray("denied") << false;
        // Only the word "denied" refuses; another value grants access just as an unset variable
        // does.
        QTest::addRow("anything else") << QByteArray("granted") << true;
    }

    void theCaptureAccessCanBeDenied()
    {
        TESSARINE_REQUIRE_X11();
        QFETCH(QByteArray, setting);
        QFETCH(bool, granted);
        // A null array stands for a variable that is not set, which is different from one set to
        // nothing.
        if (setting.isNull())
            qunsetenv("TESSARINE_SCREEN_CAPTURE_ACCESS");
        else
            qputenv("TESSARINE_SCREEN_CAPTURE_ACCESS", setting);
        const PlatformServices services = PlatformServices::createDefault();
        // Both the silent check and the request must give the same answer.
        QCOMPARE(services.captureAccess->preflight(), granted);
        QCOMPARE(services.captureAccess->request(), granted);
        // Removed again so that the setting does not reach whatever runs later in this process.
        qunsetenv("TESSARINE_SCREEN_CAPTURE_ACCESS");
    }
};

QTEST_MAIN(tst_PlatformServices)
#include "tst_PlatformServices.moc"
