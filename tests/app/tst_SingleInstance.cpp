// One Tessarine per library: the first start holds the library's lock and answers later
// starts, which hand over to it; a relaunch waits for the instance that is ending; no
// environment lets a second instance open the same library; the socket serves one short
// line from the same user and nothing else.
#include "app/SingleInstance.h"
#include "fakes/StdoutCapture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A library folder and a runtime folder of their own.
struct Folders
{
    // Only the path is built here and no folder is made, so a test that needs the library folder
    // before any instance has claimed it has to create it first.
    QString library() const { return root.filePath(QStringLiteral("library")); }
    QString runtime() const { return root.path(); }
    QTemporaryDir root;
};

// A false result covers two cases, a lock held elsewhere and an attempt that failed; only the
// failure prints a warning.
bool becomesRunningInstance(SingleInstance &instance,
                            std::chrono::milliseconds wait = std::chrono::milliseconds(0))
{
    const Expected<bool> claimed = instance.tryBecomeRunningInstance(wait);
    if (!claimed)
        qWarning("%s", qPrintable(claimed.errorDescription()));
    // The first operand asks whether there is a value at all, so the value is read only when the
    // attempt did not fail.
    return claimed && *claimed;
}

// The later start asks with blocking calls, so it asks beside the event loop here; the
// running instance counts the request in requests.
void handOver(const SingleInstance &later, QSignalSpy &requests)
{
    // Taken before the request is sent, so the spy may already hold earlier requests and the new
    // one cannot be missed.
    const qsizetype before = requests.count();
    // The future of std::async waits for its task when it is destroyed, so the reference to later
    // stays valid even if a check below returns early; the 3 s limit bounds that wait.
    auto answered = std::async(std::launch::async,
                               [&later] { return later.askRunningInstanceToShowLibrary(3s); });
    // Waiting here has to run the event loop, because the running instance lives on this thread
    // and could not serve the request while the thread is blocked.
    QTRY_COMPARE(requests.count(), before + 1);
    // A wait of 0 ms only polls, which leaves the event loop free to finish the exchange until the
    // answer is in.
    QTRY_VERIFY(answered.wait_for(0ms) == std::future_status::ready);
    QVERIFY(answered.get());
}

// Gives path to a user that is not this one, when this process may.
bool giveAway(const QString &path)
{
    // An ordinary user may not give a folder away, so the call fails and the caller can skip its
    // test.
    return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

} // namespace

// Each slot with the suffix _data fills a table for the slot of the same name, which then runs
// once per row and reads its columns with QFETCH.
class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void aLaterStartHandsOverToTheRunningInstance()
    {
        Folders folders;
        SingleInstance running(folders.library(), folders.runtime());
        QVERIFY(becomesRunningInstance(running));
        QVERIFY(running.listen());
        QSignalSpy requests(&running, &SingleInstance::showLibraryRequested);

        SingleInstance later(folders.library(), folders.runtime());
        // Both objects live in one process, so the lock has to keep two instances apart there too,
        // not just two processes.
        QVERIFY(!becomesRunningInstance(later));
        handOver(later, requests);
    }

    void withoutARunningInstanceNobodyAnswers()
    {
        Folders folders;
        SingleInstance later(folders.library(), folders.runtime());
        QVERIFY(!later.askRunningInstanceToShowLibrary(200ms));
    }

    void theLockIsFreeAgainWhenTheRunningInstanceEnds()
    {
        Folders folders;
        {
            // The inner block destroys first before second is made; nothing but its destructor
            // gives the lock back.
            SingleInstance first(folders.library(), folders.runtime());
            QVERIFY(becomesRunningInstance(first));
            QVERIFY(first.listen());
        }
        SingleInstance second(folders.library(), folders.runtime());
        QVERIFY(becomesRunningInstance(second));
        // Listening at the same socket path has to work again, so nothing the first instance
        // leaves there may stand in the way.
        QVERIFY(second.listen());
    }

    void aRelaunchWaitsForTheEndingInstance()
    {
        Folders folders;
        std::promise<bool> locked;
        // The thread reports through the promise once its claim is decided, then keeps the
        // instance alive for 300 ms; the lock goes when old is destroyed as the lambda returns.
        std::thread ending([&] {
            SingleInstance old(folders.library(), folders.runtime());
            locked.set_value(becomesRunningInstance(old));
            std::this_thread::sleep_for(300ms);
        });
        QVERIFY(locked.get_future().get());
        SingleInstance relaunched(folders.library(), folders.runtime());
        // Without a wait the claim has to fail while old still sleeps; the next call may wait up
        // to 5 s and succeeds once the 300 ms are over.
        QVERIFY(!becomesRunningInstance(relaunched));
        QVERIFY(becomesRunningInstance(relaunched, 5s));
        ending.join();
    }

    void oneLibraryHasOneInstanceWhateverTheRuntimeFolder_data()
    {
        QTest::addColumn<bool>("sameRuntimeFolder");
        QTest::addColumn<bool>("safeRuntimeFolder");
        QTest::addRow("another runtime folder") << false << true;
        QTest::addRow("no safe runtime folder") << true << false;
    }

    void oneLibraryHasOneInstanceWhateverTheRuntimeFolder()
    {
        QFETCH(bool, sameRuntimeFolder);
        QFETCH(bool, safeRuntimeFolder);
        Folders folders;
        QTemporaryDir otherRuntime;
        const QString firstRuntime = safeRuntimeFolder ? folders.runtime() : QString();
        // The first row gives folders.runtime() to one instance and otherRuntime.path() to the
        // other. In the second row both get QString(), and sameRuntimeFolder has no effect.
        const QString secondRuntime = !safeRuntimeFolder  ? QString()
                                      : sameRuntimeFolder ? folders.runtime()
                                                          : otherRuntime.path();
        SingleInstance first(folders.library(), firstRuntime);
        QVERIFY(becomesRunningInstance(first));
        SingleInstance second(folders.library(), secondRuntime);
        QVERIFY(!becomesRunningInstance(second));
        QVERIFY(QFileInfo(first.lockPath()).isFile());
        // The lock lies in the library folder itself, so starts with different runtime folders
        // still meet at the same file.
        QCOMPARE(QFileInfo(first.lockPath()).path(), folders.library());
    }

    void twoLibrariesRunSideBySide()
    {
        Folders folders;
        QTemporaryDir otherLibrary;
        SingleInstance first(folders.library(), folders.runtime());
        SingleInstance second(otherLibrary.path(), folders.runtime());
        QVERIFY(becomesRunningInstance(first));
        QVERIFY(becomesRunningInstance(second));
        // The runtime folder is shared, so the socket path has to differ by library; otherwise a
        // later start could reach the wrong instance.
        QVERIFY(first.socketPath() != second.socketPath());
        QVERIFY(first.listen());
        QVERIFY(second.listen());
        QSignalSpy firstRequests(&first, &SingleInstance::showLibraryRequested);
        QSignalSpy secondRequests(&second, &SingleInstance::showLibraryRequested);

        SingleInstance later(otherLibrary.path(), folders.runtime());
        handOver(later, secondRequests);
        QCOMPARE(firstRequests.count(), 0);
    }

    void theLockEndsWithAKilledInstance()
    {
        Folders folders;
        SingleInstance probe(folders.library(), folders.runtime());
        // The child's open() can create the lock file but not the folder that holds it.
        QVERIFY(QDir().mkpath(folders.library()));
        // Encoded before the fork, since the conversion allocates memory and the child may not do
        // that.
        const QByteArray lockPath = QFile::encodeName(probe.lockPath());

        // The child writes one byte here after trying the lock, so the parent does not test the
        // lock too early.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // Only async-signal-safe calls after a fork: hold the lock until killed.
            const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
            // '1' is sent only if both the open and the lock succeeded, so a child that holds
            // nothing is noticed.
            const char locked = lock >= 0 && ::flock(lock, LOCK_EX) == 0 ? '1' : '0';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &locked, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char locked = 0;
        // The parent has closed its own write end, so a child that dies before writing yields 0
        // bytes here instead of an endless wait.
        QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(locked, '1');
        QVERIFY(!becomesRunningInstance(probe));
        // SIGKILL cannot be caught, so the child cleans up nothing; the kernel drops the lock as
        // it closes the child's descriptor.
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        // Once the child is reaped its descriptors are closed, so the claim that follows needs no
        // wait.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(becomesRunningInstance(probe));
    }

    void theFolderIsPrivateToTheUser()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString folder = SingleInstance::folderFor(runtime.path());
        QCOMPARE(folder, QDir(runtime.path()).filePath(QStringLiteral("tessarine")));
        // The keyword struct is needed because stat is also the name of a function; the empty
        // braces set all fields to zero.
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // st_mode also holds the file type, so the mask keeps just the permission bits.
        QCOMPARE(int(info.st_mode & 0777), 0700);

        // A runtime folder that others can enter is not trusted: a private one of our own
        // in the temporary folder serves instead.
        QTemporaryDir open;
        // This makes mode 0705: the owner keeps full access, and others may list and enter the
        // folder.
        QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
        const QString fallback = SingleInstance::folderFor(open.path());
        QVERIFY(!fallback.startsWith(open.path()));
        QVERIFY(QFileInfo(fallback).isDir());
        // No runtime folder and an unsuitable one lead to the same place, and a fallback folder
        // that already exists is accepted again.
        QCOMPARE(SingleInstance::folderFor(QString()), fallback);
    }

    void aFolderOfAnotherUserIsNeverUsed_data()
    {
        // whose is a path below root. Only a foreign runtime folder leads to the fallback; when
        // our own folder in either place is foreign, the result is empty.
        QTest::addColumn<QString>("whose");
        QTest::addColumn<bool>("runtimeFolderSet");
        QTest::addColumn<bool>("fallsBack");
        QTest::addRow("the runtime folder") << "runtime" << true << true;
        QTest::addRow("our folder in the runtime folder") << "runtime/tessarine" << true << false;
        QTest::addRow("our folder in the temporary folder")
            << "temp/tessarine-%1" << false << false;
    }

    void aFolderOfAnotherUserIsNeverUsed()
    {
        QFETCH(QString, whose);
        QFETCH(bool, runtimeFolderSet);
        QFETCH(bool, fallsBack);
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("runtime"));
        QDir(root.path()).mkpath(QStringLiteral("temp"));
        const QString runtime = root.filePath(QStringLiteral("runtime"));
        const QString temp = root.filePath(QStringLiteral("temp"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Only a path with a place marker goes through arg(), which warns when there is none. For
        // user id 1000, "temp/tessarine-%1" becomes "temp/tessarine-1000".
        const QString squatted =
            root.filePath(whose.contains(QLatin1Char('%')) ? whose.arg(::getuid()) : whose);
        QDir().mkpath(squatted);
        ::chmod(QFile::encodeName(squatted).constData(), 0700);
        // The folder already has mode 0700, so its owner is the only thing left to object to.
        if (!giveAway(squatted))
            QSKIP("giving a folder to another user needs root");

        const QByteArray savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp));
        StdoutCapture log;
        const QString folder = SingleInstance::folderFor(runtimeFolderSet ? runtime : QString());
        // Put back before the first check, because a failing check leaves the function at once and
        // later tests would keep the changed folder.
        qputenv("TMPDIR", savedTemp);

        // An empty result passes this check as well; the next one decides whether empty is right
        // for the row.
        QVERIFY2(!folder.startsWith(squatted), qPrintable(folder));
        QCOMPARE(!folder.isEmpty(), fallsBack);
        if (fallsBack)
            QCOMPARE(folder, QDir(temp).filePath(QStringLiteral("tessarine-%1").arg(::getuid())));
        const QStringList lines = log.lines();
        // Exactly one line may be logged, and it has to name the refused folder so that a user can
        // find it.
        QVERIFY2(lines.size() == 1 && lines.first().startsWith(QStringLiteral("[Tessarine] ")) &&
                     lines.first().contains(squatted),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    void aConnectionThatIsNoRequestIsClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addRow("nothing") << QByteArray();
        QTest::addRow("half a request, then nothing") << QByteArray("show-lib");
        QTest::addRow("a line without end")
            << QByteArray(4 * SingleInstance::maxRequestLength, 'x');
        // The line break comes after maxRequestLength characters, so the whole line is one byte
        // over that length.
        QTest::addRow("a line that is too long")
            << QByteArray(SingleInstance::maxRequestLength, 'x') + "\n";
    }

    void aConnectionThatIsNoRequestIsClosed()
    {
        QFETCH(QByteArray, sent);
        Folders folders;
        SingleInstance running(folders.library(), folders.runtime());
        QVERIFY(becomesRunningInstance(running));
        // Set before listening, so it holds from the first connection; 300 ms is well within the
        // 3000 ms the client waits for the close.
        running.setRequestTimeout(300ms);
        QVERIFY(running.listen());
        QSignalSpy requests(&running, &SingleInstance::showLibraryRequested);

        QLocalSocket client;
        client.connectToServer(running.socketPath());
        QVERIFY(client.waitForConnected(2000));
        // With nothing to send, the client just stays connected, and the timeout has to end the
        // connection.
        if (!sent.isEmpty()) {
            client.write(sent);
            client.flush();
        }
        // Client and instance share this thread, so the wait has to run the event loop for both
        // ends.
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 3000);
        QCOMPARE(requests.count(), 0);

        // The instance still answers a later start.
        SingleInstance later(folders.library(), folders.runtime());
        handOver(later, requests);
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
