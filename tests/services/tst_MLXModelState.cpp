// The model states, their equality and their status lines.
#include "services/MLXModelState.h"

#include <QTest>

#include <limits>

// Runs a table of model states through modelStatusText() and pairs of states through == and !=.
// Each row added in statusText_data() becomes one run of statusText(), so a failure is reported
// under the row's name. The states are plain values built on the spot, with nothing shared between
// the tests, so their order does not matter.
class tst_MLXModelState : public QObject
{
    Q_OBJECT

private slots:
    void statusText_data()
    {
        // QFETCH looks the columns up by name and type at run time, so both must match the calls
        // in statusText().
        QTest::addColumn<MLXModelState>("state");
        QTest::addColumn<QString>("text");
        // 0.125 is exact in binary, so 12.5 is a true tie: rounding it up gives 13, while
        // truncating or rounding to even would give 12.
        QTest::addRow("downloading, halves round up")
            << MLXModelState::downloading(0.125) << "Downloading… 13%";
        QTest::addRow("downloading, none yet")
            << MLXModelState::downloading(0) << "Downloading… 0%";
        QTest::addRow("downloading, done") << MLXModelState::downloading(1) << "Downloading… 100%";
        // Converting a NaN to an integer is undefined in C++, so the text for it is pinned down
        // here.
        QTest::addRow("downloading, not a number")
            << MLXModelState::downloading(std::numeric_limits<double>::quiet_NaN())
            << "Downloading… 0%";
        // The model name does not show in the text, yet it counts for equality, as the last test
        // checks.
        QTest::addRow("ready") << MLXModelState::ready("mlx-community/x")
                               << "Loaded & Ready (On-Device GPU)";
        QTest::addRow("unavailable")
            << MLXModelState::unavailable("Apple Silicon (M1+) required for MLX")
            << "Apple Silicon (M1+) required for MLX";
        QTest::addRow("error") << MLXModelState::error("disk full") << "Error: disk full";
        QTest::addRow("not downloaded") << MLXModelState::notDownloaded() << "Not downloaded";
        QTest::addRow("downloaded") << MLXModelState::downloadedOnDisk() << "Downloaded (unloaded)";
        QTest::addRow("loading") << MLXModelState::loading()
                                 << "Loading weights into unified memory…";
    }

    void statusText()
    {
        QFETCH(MLXModelState, state);
        QFETCH(QString, text);
        QCOMPARE(state.modelStatusText(), text);
    }

    void equalMeansSameCaseAndPayload()
    {
        QVERIFY(MLXModelState::downloading(0.5) == MLXModelState::downloading(0.5));
        QVERIFY(MLXModelState::downloading(0.5) != MLXModelState::downloading(0.25));
        QVERIFY(MLXModelState::error("a") == MLXModelState::error("a"));
        // The same text in two different cases must still differ, so comparing payloads alone
        // would not do.
        QVERIFY(MLXModelState::error("a") != MLXModelState::unavailable("a"));
        QVERIFY(MLXModelState::ready("a") != MLXModelState::ready("b"));
        QVERIFY(MLXModelState::loading() == MLXModelState::loading());
    }
};

QTEST_GUILESS_MAIN(tst_MLXModelState)
#include "tst_MLXModelState.moc"
