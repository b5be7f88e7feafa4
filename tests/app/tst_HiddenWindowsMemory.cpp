// What the windows hold for drawing is given back once every one of them has been hidden for
// a moment, and only then.
#include "app/HiddenWindowsMemory.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr auto settleTime = 50ms;

// Long enough for a release that should not come to have come.
void waitLongerThanTheSettleTime()
{
    QTest::qWait(int(settleTime.count()) * 4);
}

} // namespace

class tst_HiddenWindowsMemory : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        int releases = 0;
        HiddenWindowsMemory memory{[this] { ++releases; }};
        QWindow library;
        QWindow settings;

        Fixture()
        {
            memory.setSettleTime(settleTime);
            memory.watch(&library);
            memory.watch(&settings);
            library.show();
            settings.show();
        }
    };

private slots:
    void releasedOnceAllWindowsAreHidden()
    {
        Fixture fixture;
        fixture.library.hide();
        waitLongerThanTheSettleTime();
        QCOMPARE(fixture.releases, 0); // the settings are still on screen

        fixture.settings.hide();
        QTRY_COMPARE(fixture.releases, 1);
        waitLongerThanTheSettleTime();
        QCOMPARE(fixture.releases, 1);
    }

    void aWindowShownAgainAtOnceKeepsWhatItHolds()
    {
        Fixture fixture;
        fixture.settings.hide();
        fixture.library.hide();
        fixture.library.show();
        waitLongerThanTheSettleTime();
        QCOMPARE(fixture.releases, 0);

        fixture.library.hide();
        QTRY_COMPARE(fixture.releases, 1);
    }

    void aDestroyedWindowCountsAsHidden()
    {
        Fixture fixture;
        fixture.settings.hide();
        auto popover = std::make_unique<QWindow>();
        fixture.memory.watch(popover.get());
        popover->show();
        fixture.library.hide();
        waitLongerThanTheSettleTime();
        QCOMPARE(fixture.releases, 0);

        popover.reset();
        QTRY_COMPARE(fixture.releases, 1);
    }
};

QTEST_MAIN(tst_HiddenWindowsMemory)
#include "tst_HiddenWindowsMemory.moc"
