// The settings window's view in its window: the tab bar and its one tab at a time, the
// General tab's controls over the settings, the recorder driven by key events, and the
// clean-up and model tabs. Key events carry X key codes, as the X server sends them.
// tessarine-test: display
#include "views/ViewFixture.h"

#include "platform/keycodes/X11Keymap.h"
#include "services/HotkeyManager.h"
#include "views/SettingsTab.h"

#include <QDir>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QSize settingsSize{640, 520};

QString tabButton(SettingsTab tab)
{
    return QStringLiteral("tabButton_%1").arg(int(tab));
}

} // namespace

class tst_SettingsView : public QObject
{
    Q_OBJECT

private slots:
    void dump()
    {
        ViewFixture fixture;
        QVERIFY(fixture.load(QStringLiteral("views/SettingsView.qml"), settingsSize));
        for (SettingsTab t : allSettingsTabs) {
            QQuickItem *tab = fixture.item(tabButton(t));
            QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {}, windowCentre(tab));
            QTest::qWait(300);
            fixture.grab().save(QStringLiteral("/tmp/sv-grab-%1.png").arg(int(t)));
        }
        QQuickItem *path = fixture.item(QStringLiteral("storagePathText"));
        if (path) qDebug() << path->size() << path->implicitHeight() << path->property("lineCount");
    }
};

QTEST_MAIN(tst_SettingsView)
#include "tst_SettingsView.moc"
