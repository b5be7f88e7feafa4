// One Tessarine per user session: the first start holds the lock and answers later starts,
// which hand over to it; a relaunch waits for the instance that is ending.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <future>
#include <thread>

using namespace std::chrono_literals;

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void aLaterStartHandsOverToTheRunningInstance()
    {
        QTemporaryDir folder;
        SingleInstance running(folder.path());
        QVERIFY(running.tryBecomeRunningInstance());
        QVERIFY(running.listen());
        QSignalSpy requests(&running, &SingleInstance::showLibraryRequested);

        SingleInstance later(folder.path());
        QVERIFY(!later.tryBecomeRunningInstance());
        // The later start asks with blocking calls, so it runs beside the event loop here.
        auto answered = std::async(std::launch::async,
                                   [&later] { return later.askRunningInstanceToShowLibrary(3s); });
        QTRY_COMPARE(requests.count(), 1);
        QTRY_VERIFY(answered.wait_for(0ms) == std::future_status::ready);
        QVERIFY(answered.get());
    }

    void withoutARunningInstanceNobodyAnswers()
    {
        QTemporaryDir folder;
        SingleInstance later(folder.path());
        QVERIFY(!later.askRunningInstanceToShowLibrary(200ms));
    }

    void theLockIsFreeAgainWhenTheRunningInstanceEnds()
    {
        QTemporaryDir folder;
        {
            SingleInstance first(folder.path());
            QVERIFY(first.tryBecomeRunningInstance());
            QVERIFY(first.listen());
        }
        SingleInstance second(folder.path());
        QVERIFY(second.tryBecomeRunningInstance());
        QVERIFY(second.listen());
    }

    void aRelaunchWaitsForTheEndingInstance()
    {
        QTemporaryDir folder;
        std::promise<bool> locked;
        std::thread ending([&] {
            SingleInstance old(folder.path());
            locked.set_value(old.tryBecomeRunningInstance());
            std::this_thread::sleep_for(300ms);
        });
        QVERIFY(locked.get_future().get());
        SingleInstance relaunched(folder.path());
        QVERIFY(!relaunched.tryBecomeRunningInstance());
        QVERIFY(relaunched.tryBecomeRunningInstance(5s));
        ending.join();
    }

    void theFolderIsPrivateToTheUser()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString folder = SingleInstance::folderFor(runtime.path());
        QCOMPARE(folder, QDir(runtime.path()).filePath(QStringLiteral("tessarine")));
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);

        // A runtime folder that others can enter is not trusted: a private one of our own
        // in the temporary folder serves instead.
        QTemporaryDir open;
        QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
        const QString fallback = SingleInstance::folderFor(open.path());
        QVERIFY(!fallback.startsWith(open.path()));
        QVERIFY(QFileInfo(fallback).isDir());
        QCOMPARE(SingleInstance::folderFor(QString()), fallback);
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
