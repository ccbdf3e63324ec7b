#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

#include "util/Mutex.h"

namespace telk::interprocess {

// A thread that looks at a shared region at a fixed pace, and stops without waiting the period out. Its body is
//
//     while (thread.WaitForNextPass()) { ... }
//
// The owner starts and stops it, from one thread at a time and never from the body.
class CPeriodicThread {
public:
    explicit CPeriodicThread(std::chrono::milliseconds period) : m_period(period) {}
    ~CPeriodicThread() { Stop(); }

    CPeriodicThread(const CPeriodicThread&) = delete;
    CPeriodicThread& operator=(const CPeriodicThread&) = delete;

    // Does nothing while the thread is running.
    void Start(std::function<void()> body);
    // Returns when the body has. The thread can be started again.
    void Stop();
    // True from Start to Stop.
    bool IsRunning() const { return m_thread.joinable(); }

    // For the body: sleeps one period, or returns false as soon as it is to end.
    bool WaitForNextPass();
    bool IsStopRequested() const;

private:
    const std::chrono::milliseconds m_period;
    mutable telk::Mutex m_threadMutex;
    std::condition_variable m_threadCondition;
    bool m_bStopThread GUARDED_BY(m_threadMutex) = false;
    std::thread m_thread;
};

}  // namespace telk::interprocess
