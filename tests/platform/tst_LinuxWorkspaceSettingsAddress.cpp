// Settings addresses open the running desktop's own settings tool at the nearest page; a
// desktop without one opens nothing and says so. The tools are stand-ins on PATH.
#include "platform/workspace/LinuxWorkspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Asks LinuxWorkspace to open settings addresses under different values of XDG_CURRENT_DESKTOP and
// checks which tool was started and with what arguments. initTestCase fills a temporary folder
// with shell scripts named like the tools and puts it first on PATH, so the other tests depend on
// it. A script that runs leaves a .ran file beside itself, which is read back and compared. The
// environment belongs to the whole process, so each test sets the desktop it needs.
const QString screenRecording =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");
const QString keyboardShortcuts =
    QStringLiteral("x-apple.systempreferences:com.apple.Keyboard-Settings.extension?Shortcuts");

} // namespace

class tst_LinuxWorkspaceSettingsAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_tools.isValid());
        // Each stand-in writes its name and arguments to a file named after itself.
        for (const char *tool :
             {"gnome-control-center", "systemsettings", "xfce4-keyboard-settings"}) {
            QFile script(m_tools.filePath(QLatin1String(tool)));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // $0 is the path the script was started by, so the record lands next to it, for
            // example as systemsettings.ran in the same folder.
            script.write(QByteArrayLiteral("#!/bin/sh\necho \"$0 $*\" > \"$0.ran\"\n"));
            script.close();
            // Without the execute permission a search of PATH would pass the script over.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_tools.path().toUtf8() + ":/usr/bin:/bin");
    }

    void opensTheNearestPage_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("ran"); // the tool and its arguments; empty: nothing opens
        // The variable may hold several names separated by colons; GNOME has to be found as one of
        // them.
        QTest::addRow("GNOME, screen recording")
            << "ubuntu:GNOME" << screenRecording << "gnome-control-center privacy";
        QTest::addRow("GNOME, shortcuts")
            << "GNOME" << keyboardShortcuts << "gnome-control-center keyboard";
        QTest::addRow("Plasma, shortcuts")
            << "KDE" << keyboardShortcuts << "systemsettings kcm_keys";
        QTest::addRow("Plasma, screen recording") << "KDE" << screenRecording << "";
        // The space at the end means a tool started without arguments.
        QTest::addRow("Xfce, shortcuts")
            << "XFCE" << keyboardShortcuts << "xfce4-keyboard-settings ";
        QTest::addRow("no known desktop") << "" << keyboardShortcuts << "";
        QTest::addRow("an address we do not know") << "GNOME"
                                                   << "x-apple.systempreferences:com.apple.Displays"
                                                   << "";
    }

    void opensTheNearestPage()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, address);
        QFETCH(QString, ran);
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        // Several rows start the same tool, so a record left by an earlier row could pass for this
        // one's.
        for (const QString &record : QDir(m_tools.path()).entryList({QStringLiteral("*.ran")}))
            QFile::remove(m_tools.filePath(record));

        LinuxWorkspace workspace;
        QCOMPARE(workspace.openSettingsAddress(address), !ran.isEmpty());
        if (ran.isEmpty())
            return;
        const QString tool = ran.section(QLatin1Char(' '), 0, 0);
        QFile record(m_tools.filePath(tool + QStringLiteral(".ran")));
        // The script may still be running when the call returns. The size is checked too, because
        // the shell creates the file before echo writes to it.
        QTRY_VERIFY(record.exists() && record.size() > 0);
        QVERIFY(record.open(QIODevice::ReadOnly));
        // Both sides are trimmed: echo ends its line with a newline, and a tool without arguments
        // leaves a space after its name.
        QCOMPARE(QString::fromUtf8(record.readAll()).trimmed(),
                 (m_tools.filePath(tool) + QLatin1Char(' ') + ran.section(QLatin1Char(' '), 1))
                     .trimmed());
    }

    void aDesktopWithoutItsToolOpensNothing()
    {
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        // The desktop is a known one, so only the missing tool can make the call fail.
        qputenv("PATH", "/nonexistent");
        LinuxWorkspace workspace;
        QVERIFY(!workspace.openSettingsAddress(keyboardShortcuts));
        qputenv("PATH", m_tools.path().toUtf8() + ":/usr/bin:/bin");
    }

private:
    QTemporaryDir m_tools;
};

QTEST_GUILESS_MAIN(tst_LinuxWorkspaceSettingsAddress)
#include "tst_LinuxWorkspaceSettingsAddress.moc"
