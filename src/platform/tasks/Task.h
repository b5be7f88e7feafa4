#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// A cancellable piece of main-thread work: its steps run on the Qt event loop, one after
// another, each scheduled by sleep(). Cancelling (or destroying) the task drops every step
// that has not run yet. Tasks compare by identity, so an owner that keeps "the running
// task" in an observed field notices when a new one replaces it.
class Task final : public QObject
{
    Q_OBJECT

public:
    enum class Clock {
        // Stops while the computer is suspended, like every Qt timer.
        monotonic,
        // Keeps running while the computer is suspended (CLOCK_BOOTTIME), so a sleep of
        // six hours ends six hours of wall time later even across a suspend.
        boot,
    };

    explicit Task(QObject *parent = nullptr);
    ~Task() override;

    bool isCancelled() const { return m_cancelled; }
    // Drops pending steps and emits cancelled() the first time.
    void cancel();

    // Runs step on this task's thread once delay has passed, unless the task is cancelled
    // or destroyed first. A zero delay still waits for the next turn of the event loop.
    void sleep(std::chrono::milliseconds delay, std::function<void()> step,
               Clock clock = Clock::monotonic);

signals:
    void cancelled();

private:
    void sleepOnBootClock(std::chrono::milliseconds delay, std::function<void()> step);

    bool m_cancelled = false;
};
