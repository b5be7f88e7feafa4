#pragma once

#include "fakes/FakeFileManager.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <memory>

// Holds each new file's write of a FakeFileManager where it starts, until the test lets it
// go on, so that a test sees what happens while a capture is being written. Once the gate
// is gone, writes pass.
class WriteGate
{
public:
    explicit WriteGate(FakeFileManager &files) : m_state(std::make_shared<State>())
    {
        files.beforeWrite = [state = m_state] {
            if (state->open)
                return;
            state->writer = QThread::currentThread();
            state->held.release();
            state->letThrough.acquire();
        };
    }
    ~WriteGate()
    {
        m_state->open = true;
        m_state->letThrough.release(1000);
    }
    WriteGate(const WriteGate &) = delete;
    WriteGate &operator=(const WriteGate &) = delete;

    // How many writes have reached the gate so far.
    int heldCount() const { return m_state->held.available(); }
    // The thread of the last write that reached it.
    QThread *writer() const { return m_state->writer; }
    // Lets one held write (or the next to come) go on.
    void letOneThrough() { m_state->letThrough.release(); }

private:
    struct State
    {
        QSemaphore held;
        QSemaphore letThrough;
        std::atomic_bool open = false;
        std::atomic<QThread *> writer = nullptr;
    };
    std::shared_ptr<State> m_state;
};
