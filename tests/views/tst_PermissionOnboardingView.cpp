// The onboarding view in its window: the two states of the permission, the buttons with
// Escape and Return, a refused request, and the poll that ends the onboarding once the
// permission is granted and stops when the window goes.
#include "views/ViewFixture.h"

#include "services/PermissionManager.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QSize onboardingSize{440, 430};

// The fixture with the onboarding view loaded, built in the permission state that one test asks
// for. `view` is null when the view failed to load or the window did not become active, and
// `dismissed` exists only if the view loaded, so the data-driven tests check `view` before they go
// on.
struct Onboarding
{
    explicit Onboarding(bool granted)
    {
        // The grant is set first and then read by the permission manager, both before the view is
        // loaded, so the view opens in the wanted state instead of changing to it later.
        fixture.captureAccess->setGranted(granted);
        fixture.coordinator->permissionManager()->refreshPermissionState();
        view = fixture.load(QStringLiteral("views/PermissionOnboardingView.qml"), onboardingSize);
        // The signal is named as a string because it is declared in QML: QQuickItem has no member
        // of that name to point to.
        if (view)
            dismissed = std::make_unique<QSignalSpy>(view, SIGNAL(dismissRequested()));
        fixture.window->requestActivate();
        // Escape and Return are the window's shortcuts: they need it active.
        if (!QTest::qWaitForWindowActive(fixture.window.get()))
            view = nullptr;
    }

    // Reads the text through the property system, since the C++ side knows the item just as a
    // QQuickItem. A missing item gives an empty string, so the comparison fails without a crash.
    QString text(const char *name) const
    {
        QQuickItem *item = fixture.item(QLatin1String(name));
        return item ? item->property("text").toString() : QString();
    }
    // isVisible() is also false when a parent is hidden. A missing item counts as not shown, so it
    // makes no difference whether the view hides an item or does not create it.
    bool shown(const char *name) const
    {
        QQuickItem *item = fixture.item(QLatin1String(name));
        return item && item->isVisible();
    }
    void click(const char *name)
    {
        // The click goes to the window at the item's position, not to the item itself, so it
        // reaches the control the way a user's click does.
        QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {},
                          windowCentre(fixture.item(QLatin1String(name))));
    }
    PermissionManager &permission() const { return *fixture.coordinator->permissionManager(); }

    // Members are destroyed from the last to the first, so the spy goes before the fixture that
    // holds the window it listens in.
    ViewFixture fixture;
    QQuickItem *view = nullptr;
    std::unique_ptr<QSignalSpy> dismissed;
};

} // namespace

class tst_PermissionOnboardingView : public QObject
{
    Q_OBJECT

private slots:
    // The expected strings are the same ones tst_SettingsTexts checks on the texts class; here
    // they are read from the loaded view.
    void theTwoStates_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("defaultButton");
        QTest::addRow("granted") << true << "Screen Recording permission is granted!"
                                 << "Get Started";
        QTest::addRow("not granted") << false << "Waiting for Screen Recording permission…"
                                     << "Request Access";
    }

    void theTwoStates()
    {
        QFETCH(bool, granted);
        QFETCH(QString, status);
        QFETCH(QString, defaultButton);
        Onboarding onboarding(granted);
        QVERIFY(onboarding.view);
        QCOMPARE(onboarding.text("statusText"), status);
        QCOMPARE(onboarding.text("defaultButton"), defaultButton);
        // The settings button and the relaunch link belong to the waiting state alone, while the
        // Later button below is expected in both states.
        QCOMPARE(onboarding.shown("openSystemSettingsButton"), !granted);
        QCOMPARE(onboarding.shown("relaunchLink"), !granted);
        QVERIFY(onboarding.shown("laterButton"));
        // Everything fits the window, with its 24 points of margin below.
        QQuickItem *content = onboarding.fixture.item(QStringLiteral("onboardingContent"));
        // With a height of 430 and a margin of 24, the content may end at 406 at the lowest. The
        // implicit height is used because it is what the content needs, even where a layout would
        // squeeze it. A failure prints that height.
        QVERIFY2(content->y() + content->implicitHeight() + 24 <= onboardingSize.height(),
                 qPrintable(QString::number(content->implicitHeight())));
        // The poll runs whichever state the window opened in.
        QVERIFY(onboarding.permission().pollingTask());
    }

    // The rows "Get Started" and "a granted request" both click the default button; the starting
    // permission decides whether that click just leaves or asks for access first.
    void theWaysOut_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("how");
        QTest::addRow("Later") << false << "later";
        QTest::addRow("Escape") << false << "escape";
        QTest::addRow("Get Started") << true << "default";
        QTest::addRow("Return when granted") << true << "return";
        QTest::addRow("a granted request") << false << "request";
    }

    void theWaysOut()
    {
        QFETCH(bool, granted);
        QFETCH(QString, how);
        Onboarding onboarding(granted);
        QVERIFY(onboarding.view);
        // Makes a request succeed. It matters for the "request" row, which starts without the
        // permission and can be dismissed only after its request is granted.
        onboarding.fixture.captureAccess->setGrantOnRequest(true);
        if (how == QLatin1String("later"))
            onboarding.click("laterButton");
        else if (how == QLatin1String("escape"))
            QTest::keyClick(onboarding.fixture.window.get(), Qt::Key_Escape);
        else if (how == QLatin1String("return"))
            QTest::keyClick(onboarding.fixture.window.get(), Qt::Key_Return);
        else
            onboarding.click("defaultButton");
        // The dismissal may arrive through the event loop, so the count is polled until it is 1.
        QTRY_COMPARE(onboarding.dismissed->size(), 1);
        // None of these ways out may send the user to System Settings; that is kept for the
        // refused request tested below.
        QVERIFY(onboarding.fixture.workspace->openedSettingsAddresses.isEmpty());
    }

    void aRefusedRequestOpensTheSettingsAndStays()
    {
        Onboarding onboarding(false);
        // setGrantOnRequest is not called here, so Return triggers the default button's request
        // and the request is refused.
        QTest::keyClick(onboarding.fixture.window.get(), Qt::Key_Return);
        QTRY_COMPARE(onboarding.fixture.captureAccess->requestCount, 1);
        // Compared without waiting: the settings must already be open by the time the request has
        // been counted.
        QCOMPARE(onboarding.fixture.workspace->openedSettingsAddresses.size(), 1);
        QCOMPARE(onboarding.dismissed->size(), 0);
        QVERIFY(onboarding.fixture.window->isVisible());
        onboarding.click("openSystemSettingsButton");
        // The second address comes from the button's own click, on top of the one the refusal
        // opened, hence 2.
        QTRY_COMPARE(onboarding.fixture.workspace->openedSettingsAddresses.size(), 2);
        QCOMPARE(onboarding.dismissed->size(), 0);
    }

    void aGrantEndsTheOnboardingByItself()
    {
        Onboarding onboarding(false);
        QVERIFY(onboarding.permission().pollingTask());
        // Only the permission itself changes here. Nothing is clicked and refreshPermissionState
        // is not called, so the running poll has to notice the grant.
        onboarding.fixture.captureAccess->setGranted(true);
        QTRY_COMPARE_WITH_TIMEOUT(onboarding.dismissed->size(), 1, 5000);
        QTRY_COMPARE(onboarding.text("statusText"),
                     QStringLiteral("Screen Recording permission is granted!"));
    }

    void closingTheWindowStopsThePoll()
    {
        Onboarding onboarding(false);
        QVERIFY(onboarding.permission().pollingTask());
        onboarding.fixture.window->close();
        // Closing takes effect through the event loop, so the end of the task is waited for. The
        // onboarding must not report a dismissal for it, which the next line checks.
        QTRY_VERIFY(!onboarding.permission().pollingTask());
        QCOMPARE(onboarding.dismissed->size(), 0);
    }
};

// QTEST_MAIN creates the GUI application that windows and key events need. The .moc include that
// follows is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_PermissionOnboardingView)
#include "tst_PermissionOnboardingView.moc"
