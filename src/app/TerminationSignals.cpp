/*
 * Carries a Unix signal from its asynchronous handler into the Qt event loop through a
 * non-blocking pipe. The constructor opens the pipe, publishes the write end in a file-level
 * variable and only then installs the handlers. The notifier on the read end turns the bytes into
 * received() emissions. The destructor takes the handlers away before it closes the pipe.
 */
#include "app/TerminationSignals.h"

#include "platform/log/Log.h"

#include <QList>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Written by the handler, which may only use async-signal-safe calls.
volatile sig_atomic_t s_writeEnd = -1;

extern "C" void writeSignalToPipe(int signalNumber)
{
    // write() may change errno while the interrupted code is about to read its own.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a byte that will end the run; this one may be lost.
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &number, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

QList<int> TerminationSignals::handledSignals()
{
    return {SIGTERM, SIGINT, SIGHUP};
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        tessarineLog(QStringLiteral("Cannot watch for the signals that end a run: ") +
                     QString::fromLocal8Bit(std::strerror(errno)));
        // m_readEnd stays -1, which tells the destructor that no handler was installed.
        return;
    }
    m_readEnd = ends[0];
    s_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    for (const int signalNumber : handledSignals())
        setHandler(signalNumber, writeSignalToPipe);
}

TerminationSignals::~TerminationSignals()
{
    if (m_readEnd < 0)
        return;
    // Handlers go first, so that none writes to a closed descriptor.
    for (const int signalNumber : handledSignals())
        setHandler(signalNumber, SIG_DFL);
    m_notifier.reset();
    ::close(s_writeEnd);
    s_writeEnd = -1;
    ::close(m_readEnd);
}

void TerminationSignals::readPipe()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    // Drains the pipe; once it is empty, O_NONBLOCK makes read() return -1 instead of blocking the
    // event loop.
    while ((count = ::read(m_readEnd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}
