// New files never replace anything and never appear half-written; the Trash is the
// freedesktop one in the data folder.
#include "platform/files/LinuxFileManager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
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
        QVERIFY(!m_files.createFile(path, data));
        QCOMPARE(contents(path), data);
        QCOMPARE(m_files.fileSize(path), std::optional<qint64>(300000));
        QCOMPARE(entries(m_folder.path()), QStringList{QStringLiteral("new.png")});
        // Readable by others as any file the user makes, not private like a temporary file.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0666 & ~mask);
    }

    void anExistingFileIsNeverReplaced()
    {
        const QString path = m_folder.filePath(QStringLiteral("taken.png"));
        QVERIFY(!m_files.createFile(path, "first"));
        const auto failure = m_files.createFile(path, "second");
        QVERIFY(failure);
        QCOMPARE(failure->code(), FileError::Code::alreadyExists);
        QCOMPARE(contents(path), QByteArray("first"));
        QVERIFY(!entries(m_folder.path()).join(u' ').contains(u".tessarine"));
    }

    void aFileInAFolderThatIsNotThereFails_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addRow("vanished folder") << QStringLiteral("gone/deeper");
        QTest::addRow("a file where the folder should be") << QStringLiteral("plain-file");
    }

    void aFileInAFolderThatIsNotThereFails()
    {
        QFETCH(QString, folder);
        QFile plainFile(m_folder.filePath(QStringLiteral("plain-file")));
        QVERIFY(plainFile.open(QIODevice::WriteOnly));
        plainFile.close();
        const QString path = m_folder.filePath(folder + QStringLiteral("/capture.png"));
        const auto failure = m_files.createFile(path, "data");
        QVERIFY(failure);
        QCOMPARE(failure->code(), FileError::Code::writeFailed);
        QVERIFY2(failure->description().contains(u"capture.png"),
                 qPrintable(failure->description()));
        QVERIFY(!m_files.exists(path));
        QVERIFY(m_files.createDirectories(m_folder.filePath(QStringLiteral("plain-file/sub"))));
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
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));

        const QString path = m_folder.filePath(QStringLiteral("old capture.png"));
        QVERIFY(!m_files.createFile(path, "pixels"));
        QVERIFY(!m_files.moveToTrash(path));
        QVERIFY(!m_files.exists(path));
        QCOMPARE(contents(dataHome + QStringLiteral("/Trash/files/old capture.png")),
                 QByteArray("pixels"));
        QVERIFY(QFile::exists(dataHome + QStringLiteral("/Trash/info/old capture.png.trashinfo")));
        QVERIFY(!QFile::exists(QDir::currentPath() + QStringLiteral("/files/old capture.png")));
    }

    void aMissingFileCannotBeTrashed()
    {
        const auto failure = m_files.moveToTrash(m_folder.filePath(QStringLiteral("never.png")));
        QVERIFY(failure);
        QCOMPARE(failure->code(), FileError::Code::trashFailed);
        QVERIFY(!m_files.fileSize(m_folder.filePath(QStringLiteral("never.png"))));
    }
};

QTEST_GUILESS_MAIN(tst_LinuxFileManager)
#include "tst_LinuxFileManager.moc"
