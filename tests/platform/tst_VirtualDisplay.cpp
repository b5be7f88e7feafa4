// tessarine-test: display
// The virtual display of scripts/with-display: an X server with a window manager and a
// system tray, and a test home that is not the user's.
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>

class tst_VirtualDisplay : public QObject
{
    Q_OBJECT

private slots:
    void runsOnItsOwnXServer()
    {
        TESSARINE_REQUIRE_X11();
        QVERIFY(!QGuiApplication::screens().isEmpty());
        // Tests that place windows at fixed coordinates rely on a known screen, so the exact size
        // is checked.
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    }

    void hasAWindowManagerAndATray()
    {
        TESSARINE_REQUIRE_X11();
        QProcess xprop;
        // A window manager that follows the EWMH standard sets this property on the root window.
        // xprop then prints a window id; without the property it prints none.
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        QVERIFY(xprop.waitForFinished());
        QVERIFY(xprop.readAllStandardOutput().contains("window id"));
        // Waited for, since the tray may come up later than the X server.
        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    }

    void homeIsATemporaryFolder()
    {
        const QString home = QDir::homePath();
        QVERIFY(home.startsWith(QDir::tempPath()));
        // The data and config folders can be set apart from the home folder through XDG variables,
        // so a temporary home alone does not prove that they lie in it.
        QVERIFY(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(home));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    .startsWith(home));
        // Shows only that an address is set, not that a bus answers there.
        QVERIFY(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty());
    }
};

QTEST_MAIN(tst_VirtualDisplay)
#include "tst_VirtualDisplay.moc"
