#pragma once

#include "platform/Expected.h"
#include "platform/store/StoredRecord.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// Records that one thread reads and another takes, in batches, in the order they were
// read. The reading thread doesn't wait for the taking one: its batches wait here.
class RecordBatchQueue final
{
public:
    struct Row
    {
        StoredRecord record;
        qint64 rowid = 0;
    };
    using Batch = std::vector<Row>;

    // How the read ended: unread when the reading thread could not start it.
    enum class End { read, failed, unread };

    // On the reading thread.
    void push(Batch &&batch);
    // On the reading thread, last. `error` says why a read failed.
    void finish(End end, std::optional<PlatformError> error = std::nullopt);

    // On the taking thread: the next batch, once it is there; none when the read has
    // ended and every batch was taken.
    std::optional<Batch> take();
    // Once take() gave none.
    End end() const { return m_end; }
    const std::optional<PlatformError> &error() const { return m_error; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_finished = false;
    End m_end = End::unread;
    std::optional<PlatformError> m_error;
};
