/*
 * Carries a process id from one instance to the next on the command line and blocks until that
 * process is gone. The starting instance appends the id as a marker argument; the started one
 * reads it back and passes it to the wait. The wait sleeps on a pidfd where the kernel offers one
 * and otherwise checks the process table at intervals.
 */
#include "services/InstanceHandover.h"

#include <QFile>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace InstanceHandover {

QStringList argumentsForNewInstance(const QStringList &currentArguments, qint64 processId)
{
    QStringList arguments;
    // Index 0 is the program name. Since older markers are dropped, repeated relaunches never pile
    // them up: {app, --wait-for-process=10, -x} with id 20 gives {-x, --wait-for-process=20}.
    for (qsizetype i = 1; i < currentArguments.size(); ++i) {
        if (!currentArguments[i].startsWith(QLatin1String(waitForProcessPrefix)))
            arguments << currentArguments[i];
    }
    arguments << QLatin1String(waitForProcessPrefix) + QString::number(processId);
    return arguments;
}

std::optional<qint64> processToWaitFor(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1String(waitForProcessPrefix)))
            continue;
        bool ok = false;
        // sizeof counts the terminating null, hence the - 1. Text that is not a number, or one too
        // large, clears ok. Zero and negative values are refused because kill() takes them as
        // groups of processes. The search then goes on to the next marker.
        const qint64 processId =
            argument.mid(qsizetype(sizeof waitForProcessPrefix - 1)).toLongLong(&ok);
        if (ok && processId > 0)
            return processId;
    }
    return std::nullopt;
}

namespace {

// A process that has exited but was not reaped yet still answers kill(); its state in
// /proc tells that it is gone.
bool hasEnded(qint64 processId)
{
    // Signal 0 delivers nothing and only tests for existence. Another error, such as EPERM, means
    // that the process is there.
    if (::kill(pid_t(processId), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may contain ")" itself, so only the last one ends
    // it. The state letter follows after a space: in "7 (a) b) Z 1" it is Z.
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.size() > afterName + 2 &&
           (line[afterName + 2] == 'Z' || line[afterName + 2] == 'X');
}

} // namespace

bool waitForProcessToEnd(qint64 processId, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    // Fixed once, so a poll restarted after EINTR gets only the time that remains, not the full
    // timeout again.
    const auto deadline = Clock::now() + timeout;
    const auto timeLeft = [&] {
        return std::max<std::chrono::milliseconds::rep>(
            0,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    };
    // A pidfd becomes readable when the process exits, reaped or not.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
    if (pidfd >= 0) {
        pollfd descriptor{pidfd, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&descriptor, 1, int(timeLeft()));
        } while (ready < 0 && errno == EINTR);
        ::close(pidfd);
        // Zero means the time ran out and a negative value that poll() failed; both count as not
        // ended.
        return ready > 0;
    }
    if (errno == ESRCH)
        return true;
    // Kernels before 5.3 have no pidfd: look every 20 ms.
    while (!hasEnded(processId)) {
        if (timeLeft() == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace InstanceHandover
