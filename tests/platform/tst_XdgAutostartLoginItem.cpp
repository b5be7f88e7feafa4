// The login item as an autostart entry: registering writes an entry that runs this very
// program however odd its path, unregistering removes it, and failures say why.
#include "platform/loginitem/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each test builds a login item on a folder of its own, mostly inside a temporary directory that
// is deleted with the test, and then reads back what the item left on disk. The quoting rows check
// the Exec text alone, through the static execValue. The other tests go through registerItem,
// unregisterItem and status, and hold the written file against text that is spelled out or made
// with execValue. No test needs another to have run first.
class tst_XdgAutostartLoginItem : public QObject
{
    Q_OBJECT

private slots:
    void execQuoting_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("exec");
        QTest::addRow("plain path") << "/usr/bin/tessarine"
                                    << "/usr/bin/tessarine";
        QTest::addRow("space") << "/opt/My Apps/tessarine"
                               << "\"/opt/My Apps/tessarine\"";
        // The quote becomes \" for the quoting and that backslash is doubled for the string, so
        // the file holds two backslashes before the quote.
        QTest::addRow("double quote") << "/opt/a\"b/t"
                                      << "\"/opt/a\\\\\"b/t\"";
        QTest::addRow("dollar and backtick") << "/opt/$x`y`/t"
                                             << "\"/opt/\\\\$x\\\\`y\\\\`/t\"";
        // A literal backslash is escaped twice: once for the quotes, once for the string.
        QTest::addRow("backslash") << "/opt/a\\b/t"
                                   << "\"/opt/a\\\\\\\\b/t\"";
        // A lone % would start a field code in Exec, so it is doubled. It forces no quotes around
        // the argument.
        QTest::addRow("percent") << "/opt/100%/t"
                                 << "/opt/100%%/t";
        // These characters are reserved, so the argument needs quotes, but inside the quotes they
        // take no backslash.
        QTest::addRow("single quote and semicolon") << "/opt/it's;/t"
                                                    << "\"/opt/it's;/t\"";
        QTest::addRow("tilde") << "~/bin/t"
                               << "\"~/bin/t\"";
        // The line break must not reach the file raw, as it would end the Exec line. It becomes a
        // backslash and an n, with a single backslash, because only the string escaping applies to
        // it.
        QTest::addRow("newline") << "/opt/a\nb/t"
                                 << "\"/opt/a\\nb/t\"";
        QTest::addRow("accents need nothing") << "/opt/Éditions/t"
                                              << "/opt/Éditions/t";
    }

    void execQuoting()
    {
        QFETCH(QString, argument);
        QFETCH(QString, exec);
        QCOMPARE(XdgAutostartLoginItem::execValue({argument}), exec);
    }

    void registeringWritesTheEntry()
    {
        QTemporaryDir root;
        // Neither config nor autostart exists yet, so registering has to create both levels.
        const QString folder = root.filePath(QStringLiteral("config/autostart"));
        const QString program = QStringLiteral("/opt/My \"Apps\"/tessarine");
        XdgAutostartLoginItem item(program, folder);
        QCOMPARE(item.entryPath(), folder + QStringLiteral("/tessarine.desktop"));
        QCOMPARE(item.status(), LoginItemService::Status::notRegistered);

        const Expected<void> registered = item.registerItem();
        QVERIFY2(registered, qPrintable(registered.errorDescription()));
        QCOMPARE(item.status(), LoginItemService::Status::enabled);
        QFile file(item.entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting into lines makes the checks below match whole lines, so a longer line that
        // merely contains the text does not pass.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=Tessarine"));
        QVERIFY(lines.contains("Exec=\"/opt/My \\\\\"Apps\\\\\"/tessarine\""));

        // Registering again replaces the entry; unregistering twice is no error.
        QVERIFY(item.registerItem());
        QVERIFY(item.unregisterItem());
        QVERIFY(!QFile::exists(item.entryPath()));
        QCOMPARE(item.status(), LoginItemService::Status::notRegistered);
        QVERIFY(item.unregisterItem());
    }

    // Installed or not, the entry starts the program that wrote it.
    void withoutAPathTheEntryRunsThisProgram()
    {
        // The null path stands for the running program. The expected line is built from
        // applicationFilePath, so the test holds wherever the binary was built.
        QTemporaryDir root;
        XdgAutostartLoginItem item(QString(), root.path());
        QVERIFY(item.registerItem());
        QFile file(item.entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY(lines.contains(
            "Exec=" +
            XdgAutostartLoginItem::execValue({QCoreApplication::applicationFilePath()}).toUtf8()));
        QVERIFY(lines.contains("Icon=tessarine"));
    }

    void theUsersAutostartFolder()
    {
        // The default item points at the real configuration folder, so the test runs only with the
        // variable set, and it asks for the path without registering.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty())
            QSKIP("runs under scripts/with-test-home");
        QCOMPARE(XdgAutostartLoginItem().entryPath(),
                 QDir(config).filePath(QStringLiteral("autostart/tessarine.desktop")));
    }

    void aFolderThatCannotBeMadeFails()
    {
        QTemporaryDir root;
        // A file where the autostart folder should be.
        const QString blocked = root.filePath(QStringLiteral("autostart"));
        // Opening for writing creates the file, and a folder cannot be made where a file already
        // has the name.
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        XdgAutostartLoginItem item(QStringLiteral("/usr/bin/tessarine"), blocked);
        const Expected<void> registered = item.registerItem();
        QVERIFY(!registered);
        QVERIFY(!registered.errorDescription().isEmpty());
        // A failed registration must not be reported as enabled.
        QCOMPARE(item.status(), LoginItemService::Status::notRegistered);
    }
};

// No window is needed, but applicationFilePath needs the QCoreApplication this main creates.
QTEST_GUILESS_MAIN(tst_XdgAutostartLoginItem)
#include "tst_XdgAutostartLoginItem.moc"
