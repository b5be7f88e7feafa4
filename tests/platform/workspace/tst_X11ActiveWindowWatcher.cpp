// tessarine-test: display
// Which application is in front, as the window manager says through _NET_ACTIVE_WINDOW,
// named by its desktop entry when it has one.
#include "HelperWindows.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include "platform/workspace/LinuxWorkspace.h"
#include "platform/workspace/X11ActiveWindowWatcher.h"
#include "platform/workspace/X11Applications.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// True when xdotool ran and exited with 0; a program that cannot be started or that crashes gives
// a negative code and so false. The window manager may switch windows only after this returns, so
// callers wait for the effect.
bool activate(quint32 window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QString::number(window)}) == 0;
}

} // namespace

// The tests share one helper process with two windows and one window of this process, all opened
// in initTestCase. Switching between them with activate gives both kinds of change: to another
// application, and to another window of the same one. Each test then asks a workspace, a watcher
// or X11Applications what is in front.
class tst_X11ActiveWindowWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void followsTheActiveWindowsApplication();
    void aDesktopEntryNamesTheApplication();
    void ownWindowsAreNamedLikeOurselves();

private:
    std::unique_ptr<HelperWindows> m_helper;
    std::unique_ptr<TestWindow> m_ownWindow;
};

void tst_X11ActiveWindowWatcher::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    // The three windows are placed in a row, at x 100, 500 and 900 and each 300 wide, so none
    // covers another.
    m_helper = std::make_unique<HelperWindows>(QList<HelperWindows::Window>{
        {QStringLiteral("First"), Qt::red, QRect(100, 100, 300, 200)},
        {QStringLiteral("Second"), Qt::green, QRect(500, 100, 300, 200)}});
    QVERIFY(m_helper->start());
    m_ownWindow =
        std::make_unique<TestWindow>(Qt::blue, QRect(900, 100, 300, 200), QStringLiteral("Ours"));
    m_ownWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ownWindow.get()));
}

void tst_X11ActiveWindowWatcher::followsTheActiveWindowsApplication()
{
    LinuxWorkspace workspace;
    // Our own window goes first to give a known start. The spy is created only once the workspace
    // has noticed, so it does not count this switch.
    QVERIFY(activate(quint32(m_ownWindow->winId())));
    QTRY_COMPARE(workspace.frontmostApplication()->processId, QCoreApplication::applicationPid());

    QSignalSpy activated(&workspace, &Workspace::applicationActivated);
    QVERIFY(activate(m_helper->at(0).id));
    QTRY_COMPARE(activated.size(), 1);
    const auto application = activated.first().first().value<ApplicationInfo>();
    // No desktop entry matches the helper here, so its bare name serves as both name and
    // identifier.
    QCOMPARE(application.name, QStringLiteral("capture_helper_windows"));
    QCOMPARE(application.bundleIdentifier,
             std::optional<QString>(QStringLiteral("capture_helper_windows")));
    QCOMPARE(application.processId, m_helper->processId());
    QCOMPARE(workspace.frontmostApplication()->processId, m_helper->processId());

    // Another window of the same application is no change of application.
    QVERIFY(activate(m_helper->at(1).id));
    // Going back to our window gives the test something definite to wait for. Had the step between
    // the helper's two windows sent a signal, that one would be second in the list and the process
    // id below would be the helper's.
    QVERIFY(activate(quint32(m_ownWindow->winId())));
    QTRY_COMPARE(activated.size(), 2);
    QCOMPARE(activated.last().first().value<ApplicationInfo>().processId,
             QCoreApplication::applicationPid());
}

void tst_X11ActiveWindowWatcher::aDesktopEntryNamesTheApplication()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/applications/example");
    QVERIFY(QDir().mkpath(folder));
    QFile entry(folder + QStringLiteral("/Helper.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // StartupWMClass ties the entry to the helper's windows. The action group at the end has a
    // Name too, which must not replace the one in the main group.
    entry.write("[Desktop Entry]\nType=Application\nName=Colour Helper\nExec=true\n"
                "StartupWMClass=capture_helper_windows\n[Desktop Action New]\nName=Other\n");
    // Closing writes the buffered text out before the watcher is created, so it can find the
    // complete entry.
    entry.close();
    X11ActiveWindowWatcher watcher;
    QVERIFY(activate(m_helper->at(0).id));
    // The window from the previous test may still be in front, so the wait is for the helper's
    // process and not just for some application.
    QTRY_VERIFY(watcher.activeApplication() &&
                watcher.activeApplication()->processId == m_helper->processId());
    QCOMPARE(watcher.activeApplication()->name, QStringLiteral("Colour Helper"));
    // The id of an entry in a subfolder joins the folders with dashes.
    QCOMPARE(watcher.activeApplication()->bundleIdentifier,
             std::optional<QString>(QStringLiteral("example-Helper")));
    // Left in place, the entry would go on naming the helper for whatever uses the same data
    // folder.
    QVERIFY(QDir(folder).removeRecursively());
}

void tst_X11ActiveWindowWatcher::ownWindowsAreNamedLikeOurselves()
{
    // This asks about the window directly, so it does not matter which window is active.
    const auto ours = X11Applications::applicationOfWindow(quint32(m_ownWindow->winId()));
    QVERIFY(ours);
    const ApplicationInfo own = X11Applications::ownApplication();
    QCOMPARE(ours->bundleIdentifier, own.bundleIdentifier);
    QCOMPARE(ours->name, own.name);
    QCOMPARE(ours->processId, own.processId);
}

// The test window needs a GUI application, which the guiless main would not create.
QTEST_MAIN(tst_X11ActiveWindowWatcher)
#include "tst_X11ActiveWindowWatcher.moc"
