// Folder bookmarks: a bookmark leads back to its folder, goes stale when another folder
// takes the place, fails when nothing is there, and access opens only to a folder.
#include "platform/bookmark/InodeBookmarks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Makes bookmarks of real folders in a temporary directory, changes what stands at their paths and
// resolves them again. Three outcomes are told apart: an error when nothing is there, a stale
// result when something else is, and a current one for the same folder. Opening access is a
// separate step that asks for a folder at the path. The directory and the bookmarks object are
// shared by the test functions, which keep apart by using folder names of their own.
class tst_InodeBookmarks : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    InodeBookmarks m_bookmarks;

    QString freshFolder(const QString &name)
    {
        const QString path = m_root.filePath(name);
        // Clears whatever has the name, folder or file; the call that does not fit has no effect.
        QDir(path).removeRecursively();
        QFile::remove(path);
        // QVERIFY returns without a value on failure, which does not compile in a function
        // returning QString, so it gets a lambda of its own. A failure is recorded, but only the
        // lambda is left and the path is still returned.
        [&] { QVERIFY(QDir().mkpath(path)); }();
        return path;
    }

private slots:
    void resolvesToItsFolder()
    {
        const QString folder = freshFolder(QStringLiteral("shots"));
        // The odd spelling must not survive: the resolved path is compared with the plain one
        // below.
        const Expected<QByteArray> data = m_bookmarks.createBookmark(folder + "/./");
        QVERIFY2(data, qPrintable(data.errorDescription()));
        const Expected<Bookmarks::Resolved> resolved = m_bookmarks.resolveBookmark(*data);
        QVERIFY2(resolved, qPrintable(resolved.errorDescription()));
        QCOMPARE(resolved->path, folder);
        QVERIFY(!resolved->isStale);
        QVERIFY(m_bookmarks.startAccessing(resolved->path));
        m_bookmarks.stopAccessing(resolved->path);
    }

    void aFolderThatIsNotThereCannotBeBookmarked()
    {
        const Expected<QByteArray> data =
            m_bookmarks.createBookmark(m_root.filePath(QStringLiteral("missing")));
        QVERIFY(!data);
        QVERIFY(data.errorDescription().contains(QLatin1String("missing")));
    }

    void anotherFolderInItsPlaceMakesItStale()
    {
        const QString folder = freshFolder(QStringLiteral("moved"));
        const QByteArray data = *m_bookmarks.createBookmark(folder);
        // Keep the old folder so the new one can't reuse its inode.
        QVERIFY(QDir().rename(folder, m_root.filePath(QStringLiteral("moved-away"))));
        QVERIFY(QDir().mkpath(folder));
        const Expected<Bookmarks::Resolved> resolved = m_bookmarks.resolveBookmark(data);
        QVERIFY(resolved);
        // A stale result still carries the path, and the caller needs it to make the fresh
        // bookmark below, which then records the new folder.
        QCOMPARE(resolved->path, folder);
        QVERIFY(resolved->isStale);
        const Expected<QByteArray> renewed = m_bookmarks.createBookmark(resolved->path);
        QVERIFY(!m_bookmarks.resolveBookmark(*renewed)->isStale);
    }

    void nothingAtThePathFailsToResolve()
    {
        const QString folder = freshFolder(QStringLiteral("gone"));
        const QByteArray data = *m_bookmarks.createBookmark(folder);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(!m_bookmarks.resolveBookmark(data));
    }

    void dataThatIsNoBookmark_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The rows get further into the data one by one: nothing at all, bytes that do not parse,
        // an object without a path, and a path that is not absolute.
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("not JSON") << QByteArray("\x01\x02garbage");
        QTest::addRow("no path") << QByteArray("{\"device\":\"1\",\"inode\":\"2\"}");
        QTest::addRow("relative path") << QByteArray("{\"path\":\"shots\"}");
    }

    void dataThatIsNoBookmark()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!m_bookmarks.resolveBookmark(data));
    }

    void accessOpensOnlyToAFolder()
    {
        // A file now stands where the folder was: the bookmark resolves, stale, but no
        // access opens to it.
        const QString folder = freshFolder(QStringLiteral("replaced"));
        const QByteArray data = *m_bookmarks.createBookmark(folder);
        // Renaming instead of deleting keeps the old folder's inode in use, so the file created
        // next cannot be given the same one and pass for the folder.
        QVERIFY(QDir().rename(folder, m_root.filePath(QStringLiteral("replaced-away"))));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const Expected<Bookmarks::Resolved> resolved = m_bookmarks.resolveBookmark(data);
        QVERIFY(resolved);
        QVERIFY(resolved->isStale);
        // Resolving and access differ here: the path exists, so the bookmark resolves, but a file
        // stands there. The next check covers a path with nothing at all.
        QVERIFY(!m_bookmarks.startAccessing(resolved->path));
        QVERIFY(!m_bookmarks.startAccessing(m_root.filePath(QStringLiteral("nowhere"))));
    }
};

QTEST_GUILESS_MAIN(tst_InodeBookmarks)
#include "tst_InodeBookmarks.moc"
