#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <thread>

#include "util/Mutex.h"

// Runs an action once, on a thread of its own, when a delay has passed. Its owner calls it from one thread at a time.
class DelayedAction {
public:
    DelayedAction(std::int32_t delayMs, std::function<void()> action);
    // Cancels. An action that has started is left to complete on its own.
    virtual ~DelayedAction();

    DelayedAction(const DelayedAction&) = delete;
    DelayedAction& operator=(const DelayedAction&) = delete;

    // The action does not start after this call. It may be running.
    void CancelAction();
    // Cancels, and returns when the thread has ended. Not for the action itself to call.
    void CancelAndWait();

private:
    void ExecuteThread();
    // True when the action is to run.
    bool WaitForTimeout(telk::UniqueLock& lock) REQUIRES(m_mutex);

    std::function<void()> m_action;  // The thread's own once it runs.
    const std::int32_t m_delayMs;
    telk::Mutex m_mutex;
    std::condition_variable m_condition;
    bool m_cancelled GUARDED_BY(m_mutex) = false;
    bool m_started GUARDED_BY(m_mutex) = false;
    std::thread m_thread;
};
