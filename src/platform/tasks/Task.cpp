#include "platform/tasks/Task.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

Task::Task(QObject *parent) : QObject(parent) {}

Task::~Task() = default;

void Task::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    // The pending timers are children of the task. Their steps check m_cancelled, so they
    // are only released here: a step may be cancelling its own task from inside its timer.
    const auto timers = findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    for (QObject *timer : timers)
        timer->deleteLater();
    emit cancelled();
}

void Task::sleep(std::chrono::milliseconds delay, std::function<void()> step, Clock clock)
{
    if (m_cancelled)
        return;
    if (clock == Clock::boot && delay.count() > 0) {
        sleepOnBootClock(delay, std::move(step));
        return;
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer, step = std::move(step)] {
        timer->deleteLater();
        if (!m_cancelled)
            step();
    });
    timer->start(delay);
}

namespace {

// A one-shot timerfd on CLOCK_BOOTTIME; the descriptor closes with the object.
class BootClockTimer final : public QObject
{
public:
    BootClockTimer(std::chrono::milliseconds delay, std::function<void()> fired, QObject *parent)
        : QObject(parent), m_fired(std::move(fired))
    {
        m_fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_fd < 0) {
            // Without a boot clock fall back to an ordinary timer: late after a suspend,
            // but never lost.
            QTimer::singleShot(delay, this, [this] { fire(); });
            return;
        }
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(delay.count() / 1000);
        spec.it_value.tv_nsec = long((delay.count() % 1000) * 1000000);
        timerfd_settime(m_fd, 0, &spec, nullptr);
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            if (::read(m_fd, &expirations, sizeof expirations) < 0 && errno == EAGAIN)
                return;
            m_notifier->setEnabled(false);
            fire();
        });
    }

    ~BootClockTimer() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    void fire()
    {
        auto fired = std::move(m_fired);
        deleteLater();
        if (fired)
            fired();
    }

    std::function<void()> m_fired;
    QSocketNotifier *m_notifier = nullptr;
    int m_fd = -1;
};

} // namespace

void Task::sleepOnBootClock(std::chrono::milliseconds delay, std::function<void()> step)
{
    new BootClockTimer(
        delay,
        [this, step = std::move(step)] {
            if (!m_cancelled)
                step();
        },
        this);
}
