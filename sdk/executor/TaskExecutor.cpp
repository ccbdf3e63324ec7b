#include "sdk/executor/TaskExecutor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <system_error>
#include <utility>

#include "sdk/executor/TaskLock.h"

namespace telk::callcontrol::sdk {
namespace {

constexpr auto kIdleWait = std::chrono::milliseconds(200);

// The queue whose thread the calling thread is, if any.
thread_local const void* t_workerOf = nullptr;

}  // namespace

// A running task may destroy the executor, so whoever runs tasks holds a reference of its own to the queue.
class CTaskExecutor::CQueue {
public:
    // With `runHere`, the caller runs the whole queue on the spot, this task included.
    void Add(Task task, bool runHere) {
        if (!task) {
            return;
        }
        {
            const telk::MutexLock lock(m_queueLock);
            m_taskQueue.push_back(std::move(task));
        }
        if (runHere) {
            RunAll();
        } else {
            m_queueCondition.notify_one();
        }
    }

    bool IsWorker() const { return t_workerOf == this; }

    bool RunOldest() {
        // Taken before the task leaves the queue: a holder that runs the queue inline cannot overtake it.
        const CTaskLock taskLock;
        Task task;
        {
            const telk::MutexLock lock(m_queueLock);
            if (m_taskQueue.empty()) {
                return false;
            }
            task = std::move(m_taskQueue.front());
            m_taskQueue.pop_front();
        }
        task();
        return true;
    }

    void RunAll() {
        while (RunOldest()) {
        }
    }

    // The thread's body.
    void Execute() {
        t_workerOf = this;
        while (WaitForTask()) {
            RunOldest();
        }
    }

    void RequestStop() {
        {
            const telk::MutexLock lock(m_queueLock);
            m_bStop = true;
        }
        m_queueCondition.notify_all();
    }

private:
    // False once a stop is requested and the queue has run empty.
    bool WaitForTask() {
        telk::UniqueLock lock(m_queueLock);
        while (m_taskQueue.empty() && !m_bStop) {
            m_queueCondition.wait_for(lock.native(), kIdleWait);
        }
        return !m_taskQueue.empty();
    }

    telk::Mutex m_queueLock;
    std::condition_variable m_queueCondition;
    std::deque<Task> m_taskQueue GUARDED_BY(m_queueLock);
    bool m_bStop GUARDED_BY(m_queueLock) = false;
};

NoDestructor<telk::Mutex> CTaskExecutor::m_instanceLock;
NoDestructor<std::shared_ptr<CTaskExecutor>> CTaskExecutor::m_pTaskExecutor;
const CTaskExecutor::CReleaseAtExit CTaskExecutor::m_releaseAtExit;

std::shared_ptr<CTaskExecutor> CTaskExecutor::CreateInstance() {
    const telk::MutexLock lock(*m_instanceLock);
    if (!*m_pTaskExecutor) {
        *m_pTaskExecutor = std::make_shared<CTaskExecutor>();
    }
    return *m_pTaskExecutor;
}

void CTaskExecutor::DestroyInstance() {
    ReleaseInstance();
}

void CTaskExecutor::ReleaseInstance() {
    // Goes after the lock: the destructor waits for tasks, and those queue others.
    std::shared_ptr<CTaskExecutor> released;
    const telk::MutexLock lock(*m_instanceLock);
    released.swap(*m_pTaskExecutor);
}

// Hands out the queue rather than the executor, so that no thread of the library ends up with its last copy.
std::shared_ptr<CTaskExecutor::CQueue> CTaskExecutor::ProcessQueue() {
    const telk::MutexLock lock(*m_instanceLock);
    return *m_pTaskExecutor ? (*m_pTaskExecutor)->m_pQueue : nullptr;
}

void CTaskExecutor::AddTask(Task task, bool runInline) {
    if (const auto queue = ProcessQueue()) {
        queue->Add(std::move(task), runInline && queue->IsWorker());
    }
}

bool CTaskExecutor::IsExecutorThread() {
    const telk::MutexLock lock(*m_instanceLock);
    return *m_pTaskExecutor && (*m_pTaskExecutor)->m_thread.get_id() == std::this_thread::get_id();
}

CTaskExecutor::CTaskExecutor() : m_pQueue(std::make_shared<CQueue>()), m_thread(&CQueue::Execute, m_pQueue) {}

CTaskExecutor::~CTaskExecutor() {
    m_pQueue->RequestStop();
    try {
        if (CTaskLock::IsHeld()) {
            // The thread is the caller itself, or needs the caller's lock to finish its queue.
            m_thread.detach();
        } else {
            m_thread.join();
        }
    } catch (const std::system_error& error) {
        std::cerr << "CTaskExecutor::~CTaskExecutor: " << error.what() << '\n';
    }
}

void CTaskExecutor::AddTaskToQueue(const Task& task, bool runInline) {
    const std::shared_ptr queue(m_pQueue);
    queue->Add(task, runInline && queue->IsWorker());
}

void CTaskExecutor::AddTeardownTask(const Task& task) {
    std::shared_ptr(m_pQueue)->Add(task, CTaskLock::IsHeld());
}

bool CTaskExecutor::ExecuteOldestTask() {
    return std::shared_ptr(m_pQueue)->RunOldest();
}

void CTaskExecutor::ExecuteQueuedTasks() {
    std::shared_ptr(m_pQueue)->RunAll();
}

}  // namespace telk::callcontrol::sdk
