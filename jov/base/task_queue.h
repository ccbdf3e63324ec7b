#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "jov/base/sync_token.h"

namespace vorn::jov {

// The tasks of one worker: immediate ones in the order of their arrival, then delayed ones by their due time. Any
// thread may add tasks; the thread that shares the queue's token takes and runs them. Tasks are destroyed outside the
// lock, so what they hold may use the queue as it goes.
class TaskQueue {
public:
    using task_t = std::function<void()>;
    using delay_t = std::chrono::milliseconds;
    using repeat_t = std::chrono::milliseconds;

    struct DelayedTask {
        // True when this task is due later, which puts the earliest on top of a heap.
        bool operator<(const DelayedTask& other) const { return due > other.due; }

        task_t task;
        std::chrono::steady_clock::time_point due;
        std::optional<repeat_t> period;  // Set for a recurring task.
        std::shared_ptr<std::atomic<bool>> stopped;
    };

    // Cancels one delayed or recurring task, from any thread. It may outlive the queue.
    class StopToken {
    public:
        StopToken() = default;
        explicit StopToken(std::weak_ptr<std::atomic<bool>> stopped);

        // True when this call cancelled the task. A one-shot task is either handed out or cancelled, never both.
        bool signal_stop();
        bool still_in_queue() const;

    private:
        std::weak_ptr<std::atomic<bool>> stopped_;
    };

    TaskQueue() = default;
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    void add_task(task_t task);
    StopToken add_delayed_task(task_t task, delay_t delay);
    // A recurring task is due again one period after each hand-out; missed periods are not made up.
    StopToken add_recurring_task(task_t task, repeat_t period);
    StopToken add_delayed_recurring_task(task_t task, delay_t delay, repeat_t period);

    // Waits for the next task. Returns an empty function when the time-out has passed, and whenever the token's stop
    // flag is set, even with tasks queued.
    task_t get_next_task(std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Drops every task and clears the stop flag.
    void reset();

    // Removes the delayed tasks that the predicate, which runs under the lock, picks. Says whether there were any.
    bool check_delayed_task_removal(const std::function<bool(const DelayedTask&)>& predicate);

    std::shared_ptr<SyncToken> get_sync_token() const { return token_; }

private:
    using time_point_t = std::chrono::steady_clock::time_point;

    StopToken create_add_notify_task(task_t task, delay_t delay, std::optional<repeat_t> period);

    bool task_is_ready(time_point_t now) const REQUIRES(token_->mutex());
    task_t take_ready_task(SyncToken::lock_t& lock, time_point_t now) REQUIRES(token_->mutex());
    void push_delayed_task(DelayedTask task) REQUIRES(token_->mutex());

    const std::shared_ptr<SyncToken> token_ = std::make_shared<SyncToken>();
    std::deque<task_t> tasks_ GUARDED_BY(token_->mutex());
    std::vector<DelayedTask> delayed_tasks_ GUARDED_BY(token_->mutex());  // A heap.
};

}  // namespace vorn::jov
