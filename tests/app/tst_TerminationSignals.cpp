// The signals that end a run arrive as a Qt signal on the main thread, and the process
// goes on; once the watcher is gone they end the process again.
#include "app/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <signal.h>

class tst_TerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void eachSignalArrivesOnTheMainThread_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGHUP") << SIGHUP;
    }

    void eachSignalArrivesOnTheMainThread()
    {
        QFETCH(int, signalNumber);
        TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::received);
        QThread *deliveredOn = nullptr;
        connect(&watcher, &TerminationSignals::received, this,
                [&deliveredOn] { deliveredOn = QThread::currentThread(); });
        // raise() returns only after the handler has run. The second one shows that the handler
        // stays in place after the first, and that two signals in a row arrive as two.
        QCOMPARE(::raise(signalNumber), 0);
        QCOMPARE(::raise(signalNumber), 0);
        // The wait runs the event loop, so the Qt signals may arrive after raise() has returned.
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
        QCOMPARE(received.at(1).at(0).toInt(), signalNumber);
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    void theDefaultHandlersComeBackAtTheEnd()
    {
        {
            // The block ends the watcher's life before the loop below looks at the handlers.
            TerminationSignals watcher;
            struct sigaction current
            {
            };
            // With a null new action, sigaction() only reads the current one and changes nothing.
            QCOMPARE(::sigaction(SIGTERM, nullptr, &current), 0);
            // Without this check the loop below would also pass if the watcher had never installed
            // a handler.
            QVERIFY(current.sa_handler != SIG_DFL);
        }
        for (const int signalNumber : TerminationSignals::handledSignals()) {
            struct sigaction current
            {
            };
            QCOMPARE(::sigaction(signalNumber, nullptr, &current), 0);
            QVERIFY(current.sa_handler == SIG_DFL);
        }
    }
};

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_TerminationSignals.moc"
