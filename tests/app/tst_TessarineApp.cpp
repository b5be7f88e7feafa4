// tessarine-test: display
// The program itself on the virtual display: a second start that hands over, windows that come
// and go while it keeps running in the tray, the onboarding without permission, a
// full-screen hotkey that ends as a recognised capture in the library, with the words of an
// interface page shown full screen, the signals that end a run as a normal quit, one
// instance per library, and captures left unrecognised by an earlier run.
#include "SeededLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>

namespace {

const QString program = QStringLiteral(TESSARINE_BINARY_DIR "/tessarine");

QString xdotoolOutput(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished();
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// The id of the visible window with exactly this title, empty when there is none.
QString visibleWindow(const QString &title)
{
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
        .section(QLatin1Char('\n'), 0, 0);
}

void pressOn(const QString &window, const QString &keys)
{
    xdotoolOutput({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                   QStringLiteral("key"), keys});
}

struct Row
{
    bool ocrCompleted = false;
    QString ocrText;
    QString captureTypeRaw;
};

QString storePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tessarine/Tessarine.store"));
}

QString capturesFolder()
{
    return QDir::home().filePath(QStringLiteral("Pictures/Tessarine"));
}

QList<Row> storedRecords()
{
    const QString path = storePath();
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(raw);
        return {};
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
    sqlite3_stmt *statement = nullptr;
    QList<Row> rows;
    if (sqlite3_prepare_v2(database.get(),
                           "SELECT ocrCompleted, ocrText, captureTypeRaw FROM ScreenshotItem", -1,
                           &statement, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows << Row{
            sqlite3_column_int(statement, 0) != 0,
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))),
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)))};
    sqlite3_finalize(statement);
    return rows;
}

class Running
{
public:
    explicit Running(const QStringList &environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // "NAME=value" sets a variable, a bare "NAME" removes it.
        for (const QString &entry : environment) {
            if (entry.contains(QLatin1Char('=')))
                env.insert(entry.section(QLatin1Char('='), 0, 0),
                           entry.section(QLatin1Char('='), 1));
            else
                env.remove(entry);
        }
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
    }
    ~Running()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

// A page's words: runs of letters and digits of at least two characters, lower-cased.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression run(QStringLiteral("[\\p{L}\\p{N}]{2,}"));
    QStringList words;
    for (const QRegularExpressionMatch &match : run.globalMatch(text))
        words.append(match.captured().toLower());
    return words;
}

// The words of truth that text lacks, each counted as often as it occurs.
QStringList missingWords(const QString &truth, const QString &text)
{
    QHash<QString, int> available;
    for (const QString &word : wordsOf(text))
        ++available[word];
    QStringList missing;
    for (const QString &word : wordsOf(truth)) {
        if (available.value(word) > 0)
            --available[word];
        else
            missing.append(word);
    }
    return missing;
}

} // namespace

class tst_TessarineApp : public QObject
{
    Q_OBJECT

private slots:
    void init() { TESSARINE_REQUIRE_X11(); }

    // Each case starts from an empty library.
    void cleanup()
    {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(storePath() + suffix);
        QDir(capturesFolder()).removeRecursively();
    }

    void aSecondStartBringsTheLibraryBackAndEnds()
    {
        Running running;
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 10000);
        const QString library = visibleWindow(QStringLiteral("Tessarine"));
        QVERIFY(visibleWindow(QStringLiteral("Welcome to Tessarine")).isEmpty());
        // As a user sees it: the library comes up with the focus it asks for as it starts.
        QTRY_COMPARE_WITH_TIMEOUT(xdotoolOutput({QStringLiteral("getactivewindow")}), library,
                                  10000);

        // Closing the last window leaves the program in the tray.
        pressOn(library, QStringLiteral("alt+F4"));
        QTRY_VERIFY(visibleWindow(QStringLiteral("Tessarine")).isEmpty());
        QTest::qWait(300);
        QCOMPARE(running.process.state(), QProcess::Running);

        QProcess second;
        second.start(program, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 5000);
        const QString reopened = visibleWindow(QStringLiteral("Tessarine"));
        QTRY_COMPARE(xdotoolOutput({QStringLiteral("getactivewindow")}), reopened);
        QCOMPARE(running.process.state(), QProcess::Running);

        // Quitting with Ctrl+Q ends the program normally.
        pressOn(reopened, QStringLiteral("ctrl+q"));
        QVERIFY(running.process.waitForFinished(10000));
        QCOMPARE(running.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.process.exitCode(), 0);
    }

    void withoutPermissionTheOnboardingOpensToo()
    {
        Running running({QStringLiteral("TESSARINE_SCREEN_CAPTURE_ACCESS=denied")});
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Welcome to Tessarine")).isEmpty(),
                                 10000);
        QVERIFY(!visibleWindow(QStringLiteral("Tessarine")).isEmpty());
    }

    void aFullScreenHotkeyStoresARecognisedCapture()
    {
        Running running;
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 10000);
        QProcess other;
        other.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/app_text_window"),
                    {QStringLiteral("Shipping manifest approved")});
        QVERIFY(other.waitForReadyRead(10000));
        xdotoolOutput({QStringLiteral("key"), QStringLiteral("shift+super+3")});
        QTRY_VERIFY_WITH_TIMEOUT(
            storedRecords().size() == 1 && storedRecords().first().ocrCompleted, 20000);
        const Row row = storedRecords().first();
        QCOMPARE(row.captureTypeRaw, QStringLiteral("fullScreen"));
        QVERIFY2(row.ocrText.contains(QStringLiteral("Shipping manifest approved")),
                 qPrintable(row.ocrText));
        const QDir captures(capturesFolder());
        QCOMPARE(captures.entryList({QStringLiteral("*.png")}, QDir::Files).size(), 1);
        other.kill();
        other.waitForFinished();
    }

    void aSecondInstanceNeverOpensTheSameLibrary_data()
    {
        QTest::addColumn<bool>("squatted");
        QTest::addRow("a start without the runtime folder") << false;
        QTest::addRow("starts whose temporary folder is another user's") << true;
    }

    void aSecondInstanceNeverOpensTheSameLibrary()
    {
        QFETCH(bool, squatted);
        QTemporaryDir temp;
        const QString ours = temp.filePath(QStringLiteral("tessarine-%1").arg(::getuid()));
        if (squatted) {
            QVERIFY(QDir().mkpath(ours));
            if (::chown(QFile::encodeName(ours).constData(), 65534, 65534) != 0)
                QSKIP("giving a folder to another user needs root");
        }
        // Without a runtime folder both fall back to the temporary folder.
        const QStringList elsewhere{QStringLiteral("XDG_RUNTIME_DIR"),
                                    QStringLiteral("TMPDIR=") + temp.path()};
        Running first(squatted ? elsewhere : QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 10000);

        Running second(elsewhere);
        QVERIFY(second.process.waitForFinished(10000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 1);
        const QString log = QString::fromUtf8(second.process.readAllStandardOutput());
        QVERIFY2(log.contains(QStringLiteral("[Tessarine] Another Tessarine is running but does "
                                             "not answer")),
                 qPrintable(log));
        if (squatted)
            QVERIFY2(log.contains(ours), qPrintable(log));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    void withNoStoreAtAllTheProgramEndsNamingSQLite()
    {
        // Folders where both stores should be; the library's lock beside them still works.
        const QString fallback =
            QFileInfo(storePath()).dir().filePath(QStringLiteral("../Tessarine-default.store"));
        QVERIFY(QDir().mkpath(storePath()));
        QVERIFY(QDir().mkpath(fallback));
        QProcess process;
        // The expected abort leaves no core file behind.
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(program, {});
        const bool ended = process.waitForFinished(20000);
        QDir(storePath()).removeRecursively();
        QDir(fallback).removeRecursively();
        QVERIFY(ended);
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        const QByteArray output = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(output.contains("[Tessarine] Falling back to default ModelContainer: "), output);
        QVERIFY2(errors.contains("Unable to initialize SQLite ModelContainer: "), errors);
    }

    void aSignalToEndTheRunIsANormalQuit_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGHUP") << SIGHUP;
    }

    void aSignalToEndTheRunIsANormalQuit()
    {
        QFETCH(int, signalNumber);
        Running running;
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 10000);
        // The library is open: its write-ahead log exists until the store is closed.
        QVERIFY(QFileInfo::exists(storePath() + QStringLiteral("-wal")));
        QCOMPARE(::kill(pid_t(running.process.processId()), signalNumber), 0);
        QVERIFY(running.process.waitForFinished(10000));
        QCOMPARE(running.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.process.exitCode(), 0);
        QVERIFY(QString::fromUtf8(running.process.readAllStandardOutput())
                    .contains(QStringLiteral("[Tessarine] Quitting on SIG")));
        QVERIFY(!QFileInfo::exists(storePath() + QStringLiteral("-wal")));
    }

    void capturesLeftUnrecognisedAreRecognisedAtLaunch()
    {
        const QList<SeededCapture> library{{QStringLiteral("Harbour invoice 311"), 30},
                                           {QStringLiteral("Granary ledger 528"), 20},
                                           {QStringLiteral("Quarry receipt 902"), 40, true}};
        seedLibrary(storePath(), capturesFolder(), library);
        Running running;
        const auto allRecognised = [] {
            const QList<Row> rows = storedRecords();
            return rows.size() == 3 && std::all_of(rows.cbegin(), rows.cend(),
                                                   [](const Row &row) { return row.ocrCompleted; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(allRecognised(), 20000);
        QStringList texts;
        for (const Row &row : storedRecords())
            texts << row.ocrText;
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("Granary ledger 528"),
                                     QStringLiteral("Harbour invoice 311"),
                                     QStringLiteral("kept: Quarry receipt 902")}));
    }

    // Pages of the recognition corpus, as a user's screen shows them.
    void aFullScreenCaptureOfAPageStoresTheWordsItShows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addRow("a dark chat window") << QStringLiteral("chat_dark");
        QTest::addRow("a dashboard with coloured buttons") << QStringLiteral("dashboard");
    }

    void aFullScreenCaptureOfAPageStoresTheWordsItShows()
    {
        QFETCH(QString, page);
        const QString corpus = QStringLiteral(TESSARINE_SOURCE_DIR "/bench/ocr/corpus/");
        QFile truthFile(corpus + page + QStringLiteral(".txt"));
        QVERIFY(truthFile.open(QIODevice::ReadOnly));
        const QString truth = QString::fromUtf8(truthFile.readAll());

        Running running;
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(QStringLiteral("Tessarine")).isEmpty(), 10000);
        // The library asks for the focus as it starts; once it has it, that request can no
        // longer arrive after the page's window has come up.
        QTRY_COMPARE_WITH_TIMEOUT(xdotoolOutput({QStringLiteral("getactivewindow")}),
                                  visibleWindow(QStringLiteral("Tessarine")), 10000);
        QProcess picture;
        picture.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        picture.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/fullscreen_picture"),
                      {corpus + page + QStringLiteral(".png")});
        QVERIFY(picture.waitForReadyRead(10000));
        const QString pictureWindow = visibleWindow(QStringLiteral("Picture"));
        QVERIFY(!pictureWindow.isEmpty());
        QCOMPARE(xdotoolOutput({QStringLiteral("getactivewindow")}), pictureWindow);
        // Earlier tests of this run have stored captures of their own.
        const qsizetype earlier = storedRecords().size();

        // The keys held down for a moment, as a hand would.
        xdotoolOutput({QStringLiteral("keydown"), QStringLiteral("shift+super+3"),
                       QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("keyup"),
                       QStringLiteral("shift+super+3")});
        QTRY_VERIFY_WITH_TIMEOUT(
            storedRecords().size() == earlier + 1 && storedRecords().last().ocrCompleted, 30000);
        const Row row = storedRecords().last();
        QCOMPARE(row.captureTypeRaw, QStringLiteral("fullScreen"));
        const QStringList missing = missingWords(truth, row.ocrText);
        const qsizetype total = wordsOf(truth).size();
        // The benchmark holds the bar of every corpus page; this holds what a user meets.
        QVERIFY2(missing.size() * 100 <= total * 5,
                 qPrintable(QStringLiteral("%1 of %2 words missing: %3\nread: %4")
                                .arg(missing.size())
                                .arg(total)
                                .arg(missing.join(QLatin1Char(' ')), row.ocrText)));
        // The capture leaves the page's window active.
        QCOMPARE(xdotoolOutput({QStringLiteral("getactivewindow")}), pictureWindow);
        picture.kill();
        picture.waitForFinished();
    }
};

QTEST_MAIN(tst_TessarineApp)
#include "tst_TessarineApp.moc"
