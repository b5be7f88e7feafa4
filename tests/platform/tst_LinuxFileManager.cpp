// New files never replace anything and never appear half-written; the Trash is the
// freedesktop one in the data folder.
#include "platform/files/LinuxFileManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Runs LinuxFileManager against real folders and judges it by what then lies on disk, read back
// with plain Qt and system calls. The helpers below read a file whole, list a folder with its
// hidden entries, and set the age of a path. One temporary folder and one manager serve all the
// tests, and files made by one test stay there for the next. The first test expects its file to be
// the sole entry, so it has to run before the others write there. Tests that need an empty folder
// later on make their own.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden is needed because the temporary names start with a dot; without it a leftover would go
// unseen and the listings below would pass.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

// Sets the modification time of path itself (a symbolic link, not what it points at).
bool makeOlder(const QString &path, int seconds)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // moment in the past.
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    // If links were followed, the call would age the target and leave the link new, so a link
    // could escape removal for its age and not for being a link.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

} // namespace

class tst_LinuxFileManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    LinuxFileManager m_files;

private slots:
    void aNewFileGetsItsNameOnlyWhenComplete()
    {
        const QString path = m_folder.filePath(QStringLiteral("new.png"));
        const QByteArray data(300000, 'x');
        QVERIFY(m_files.createFile(path, data));
        QCOMPARE(contents(path), data);
        QCOMPARE(m_files.fileSize(path), std::optional<qint64>(300000));
        // An exact listing also catches a temporary file left beside the finished one.
        QCOMPARE(entries(m_folder.path()), QStringList{QStringLiteral("new.png")});
        // Readable by others as any file the user makes, not private like a temporary file.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        // The mask can only be read by setting another, so it is put back at once. With a mask of
        // 022 the expected mode is 0644, where a private temporary file would have 0600.
        QCOMPARE(status.st_mode & 0777, 0666 & ~mask);
    }

    void theNewNameIsMadeDurableAfterTheRename()
    {
        // What a power cut keeps is the system calls' business: watch them.
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("needs strace");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("capture.png"));
        const QString log = m_folder.filePath(QStringLiteral("calls.log"));
        QProcess process;
        // The helper runs as a process of its own under strace, with the log in the shared folder
        // so that the folder under test holds just the capture. The patterns below rely on each
        // log line starting with the name of the call.
        process.start(strace, {QStringLiteral("-o"), log, QStringLiteral("-e"),
                               QStringLiteral("trace=openat,fdatasync,fsync,renameat2,link,close"),
                               QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/create_file"), path,
                               QStringLiteral("pixels")});
        QVERIFY(process.waitForFinished(30000));
        // strace ends with the exit status of the program it traced, so this is the helper's own
        // result.
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(contents(path), QByteArray("pixels"));
        QFile calls(log);
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(calls.readAll()).split(u'\n');

        // The bytes are synced before the file gets its name, the folder after it.
        const auto lineOf = [&](const QString &pattern, qsizetype from = 0) {
            const QRegularExpression expression(pattern);
            for (qsizetype i = from; i < lines.size(); ++i) {
                if (expression.match(lines[i]).hasMatch())
                    return i;
            }
            // No match gives -1, which is below every line index, so the order checks below fail
            // for a missing call as well as for a misplaced one.
            return qsizetype(-1);
        };
        // strace prints paths in double quotes. The path is escaped because its dots would
        // otherwise match any character.
        const QString quotedPath = QRegularExpression::escape(u'"' + path + u'"');
        const qsizetype dataSync = lineOf(QStringLiteral("^fdatasync\\(\\d+\\) += 0"));
        const qsizetype rename = lineOf(u"^renameat2\\(.*"_qs + quotedPath + u".*\\) += 0"_qs);
        QVERIFY2(dataSync >= 0 && rename > dataSync, qPrintable(lines.join(u'\n')));
        // The captured group is the descriptor that the open returned: a line ending in "= 5"
        // gives "5", and the sync looked for afterwards is then fsync(5).
        const QRegularExpression folderOpen(
            u"^openat\\(AT_FDCWD, "_qs + QRegularExpression::escape(u'"' + folder.path() + u'"') +
            u", [^)]*O_DIRECTORY[^)]*\\) += (\\d+)"_qs);
        qsizetype opened = -1;
        QString fd;
        // The search starts after the rename, since syncing the folder before it would not cover
        // the new name. The first match ends the loop.
        for (qsizetype i = rename + 1; i < lines.size() && opened < 0; ++i) {
            const QRegularExpressionMatch match = folderOpen.match(lines[i]);
            if (match.hasMatch()) {
                opened = i;
                fd = match.captured(1);
            }
        }
        QVERIFY2(opened > rename, qPrintable(lines.join(u'\n')));
        // The line at opened is an openat call and cannot match, so a hit is a later line. Tying
        // it to fd keeps a sync of some other file from counting.
        QVERIFY2(lineOf(u"^fsync\\("_qs + fd + u"\\) += 0"_qs, opened) > opened,
                 qPrintable(lines.join(u'\n')));
    }

    void onlyAbandonedTemporaryFilesAreRemoved_data()
    {
        // The first row is the one case that is removed. Each other row departs from it in a
        // single respect: the age, the name or the kind of entry. A name counts only with the
        // prefix and exactly six letters or digits after it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::addRow("a temporary file of ours, two minutes old") << ".tessarine-a1B2c3"
                                                                   << "file" << 120 << true;
        // With 5 seconds kept and 120 removed, the age limit has to lie between the two; the rows
        // do not pin it down further.
        QTest::addRow("one being written now") << ".tessarine-a1B2c3"
                                               << "file" << 5 << false;
        QTest::addRow("a capture") << "Tessarine_2025-03-03_09-05-07_Editor.png"
                                   << "file" << 120 << false;
        QTest::addRow("a longer name") << ".tessarine-a1B2c3d"
                                       << "file" << 120 << false;
        QTest::addRow("a shorter name") << ".tessarine-a1B2c"
                                        << "file" << 120 << false;
        QTest::addRow("an extension") << ".tessarine-a1B2c3.png"
                                      << "file" << 120 << false;
        QTest::addRow("punctuation where our letters go") << ".tessarine-a1-2c3"
                                                          << "file" << 120 << false;
        QTest::addRow("a folder of that name") << ".tessarine-a1B2c3"
                                               << "folder" << 120 << false;
        QTest::addRow("a symbolic link of that name") << ".tessarine-a1B2c3"
                                                      << "link" << 120 << false;
    }

    void onlyAbandonedTemporaryFilesAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // The target lies outside the scanned folder, so the listing there shows the link alone.
        const QString target = m_folder.filePath(QStringLiteral("elsewhere"));
        if (kind == u"file") {
            QVERIFY(m_files.createFile(path, "half a capture"));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile outside(target);
            QVERIFY(outside.open(QIODevice::WriteOnly));
            outside.close();
            // The target is aged too. Code that followed the link would then see an old regular
            // file and remove the entry, which this row would catch.
            QVERIFY(makeOlder(target, ageSeconds));
            QVERIFY(QFile::link(target, path));
        }
        // Ageing comes last because creating the entry sets its time to now.
        QVERIFY(makeOlder(path, ageSeconds));

        QCOMPARE(m_files.removeAbandonedTemporaryFiles(folder.path()), removed ? 1 : 0);
        QCOMPARE(entries(folder.path()), removed ? QStringList() : QStringList{name});
        if (kind == u"link")
            QVERIFY(QFile::exists(target));
    }

    void anExistingFileIsNeverReplaced()
    {
        const QString path = m_folder.filePath(QStringLiteral("taken.png"));
        QVERIFY(m_files.createFile(path, "first"));
        const auto created = m_files.createFile(path, "second");
        QVERIFY(!created);
        QCOMPARE(created.error().kind(), PlatformError::Kind::alreadyExists);
        QCOMPARE(contents(path), QByteArray("first"));
        // The refused second write must also clear away its own temporary file, whose name
        // entries() would show.
        QVERIFY(!entries(m_folder.path()).join(u' ').contains(u".tessarine"));
    }

    void aFileInAFolderThatIsNotThereFails_data()
    {
        QTest::addColumn<QString>("folder");
        // Nothing creates "gone", so here the parent is missing; in the next row the parent exists
        // but is not a folder. Both must fail in the same way.
        QTest::addRow("vanished folder") << QStringLiteral("gone/deeper");
        QTest::addRow("a file where the folder should be") << QStringLiteral("plain-file");
    }

    void aFileInAFolderThatIsNotThereFails()
    {
        QFETCH(QString, folder);
        // Opening for writing creates the file or empties it, so both rows can run this.
        QFile plainFile(m_folder.filePath(QStringLiteral("plain-file")));
        QVERIFY(plainFile.open(QIODevice::WriteOnly));
        plainFile.close();
        const QString path = m_folder.filePath(folder + QStringLiteral("/capture.png"));
        const auto created = m_files.createFile(path, "data");
        QVERIFY(!created);
        // Not a name taken: the writer would try the next name for ever.
        QCOMPARE(created.error().kind(), PlatformError::Kind::other);
        QVERIFY2(created.errorDescription().contains(u"capture.png"),
                 qPrintable(created.errorDescription()));
        QVERIFY(!m_files.exists(path));
        QVERIFY(!m_files.createDirectories(m_folder.filePath(QStringLiteral("plain-file/sub"))));
    }

    void aTrashedFileGoesToTheHomeTrash_data()
    {
        QTest::addColumn<bool>("dataFolderExists");
        QTest::addRow("data folder present") << true;
        QTest::addRow("data folder not yet created") << false;
    }

    void aTrashedFileGoesToTheHomeTrash()
    {
        QFETCH(bool, dataFolderExists);
        QTemporaryDir home;
        const QString dataHome = home.filePath(QStringLiteral("share"));
        if (dataFolderExists)
            QVERIFY(QDir().mkpath(dataHome));
        // The variable holds for the whole process, so each row points it at a new folder of its
        // own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));

        const QString path = m_folder.filePath(QStringLiteral("old capture.png"));
        // Both rows use the same path. createFile refuses a taken name, so the second row also
        // depends on the first having really moved the file away.
        QVERIFY(m_files.createFile(path, "pixels"));
        QVERIFY(m_files.moveToTrash(path));
        QVERIFY(!m_files.exists(path));
        QCOMPARE(contents(dataHome + QStringLiteral("/Trash/files/old capture.png")),
                 QByteArray("pixels"));
        // The freedesktop layout keeps a second file under info, named after the whole file name
        // with .trashinfo added to it.
        QVERIFY(QFile::exists(dataHome + QStringLiteral("/Trash/info/old capture.png.trashinfo")));
        // Had the Trash folder come out as an empty path, the file would have landed under the
        // working directory.
        QVERIFY(!QFile::exists(QDir::currentPath() + QStringLiteral("/files/old capture.png")));
    }

    void aMissingFileCannotBeTrashed()
    {
        const auto moved = m_files.moveToTrash(m_folder.filePath(QStringLiteral("never.png")));
        QVERIFY(!moved);
        QVERIFY(!moved.errorDescription().isEmpty());
        // A missing file has no size at all, which is different from a size of zero.
        QVERIFY(!m_files.fileSize(m_folder.filePath(QStringLiteral("never.png"))));
    }
};

QTEST_GUILESS_MAIN(tst_LinuxFileManager)
#include "tst_LinuxFileManager.moc"
