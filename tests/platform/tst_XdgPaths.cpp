// The standard folders follow HOME and the XDG variables.
#include "platform/paths/XdgPaths.h"

#include <QDir>
#include <QTest>

// One test compares each folder with the environment variable or home path it should come from,
// read at the moment of the test.
class tst_XdgPaths : public QObject
{
    Q_OBJECT

private slots:
    void foldersFollowTheEnvironment()
    {
        // Without the variable there is no expected value to compare with.
        if (qEnvironmentVariable("XDG_DATA_HOME").isEmpty())
            QSKIP("runs under scripts/with-test-home");
        const XdgPaths paths;
        QCOMPARE(paths.homeFolder(), QDir::homePath());
        QCOMPARE(paths.homeFolder(), qEnvironmentVariable("HOME"));
        QCOMPARE(paths.applicationSupportFolder(), qEnvironmentVariable("XDG_DATA_HOME"));
        QCOMPARE(paths.cachesFolder(), qEnvironmentVariable("XDG_CACHE_HOME"));
        // With HOME at /h this expects /h/Pictures.
        QCOMPARE(paths.picturesFolder(), QDir::homePath() + QStringLiteral("/Pictures"));
    }
};

QTEST_GUILESS_MAIN(tst_XdgPaths)
#include "tst_XdgPaths.moc"
