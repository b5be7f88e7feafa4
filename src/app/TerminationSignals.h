#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, kill, Ctrl+C in a terminal) into a Qt signal
// on the main thread, so that the application can quit the normal way instead of dying
// where it stands. The handler itself only writes the signal's number into a pipe; the rest
// happens when the event loop reads it. One instance at a time; its end restores the
// default handlers.
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The signals handled: SIGTERM, SIGINT, SIGHUP.
    static QList<int> handledSignals();

signals:
    // One of the handled signals arrived; emitted once per arrival, on this object's thread.
    void received(int signalNumber);

private:
    void readPipe();

    int m_readEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
