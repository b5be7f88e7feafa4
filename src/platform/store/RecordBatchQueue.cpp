/*
 * Passes batches from the reading thread to the taking one through state guarded by one mutex,
 * with a condition variable that wakes the taker for a new batch or for the end.
 */
#include "platform/store/RecordBatchQueue.h"

#include <utility>

void RecordBatchQueue::push(Batch &&batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_batches.push_back(std::move(batch));
    }
    m_changed.notify_one();
}

void RecordBatchQueue::finish(End end, std::optional<PlatformError> error)
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_end = end;
        m_error = std::move(error);
    }
    m_changed.notify_one();
}

std::optional<RecordBatchQueue::Batch> RecordBatchQueue::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished || !m_batches.empty(); });
    // Batches still queued after finish() are handed out first.
    if (m_batches.empty())
        return std::nullopt;
    Batch batch = std::move(m_batches.front());
    m_batches.pop_front();
    return batch;
}
