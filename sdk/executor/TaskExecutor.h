#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <telk/ITaskExecutor.h>

#include "util/Mutex.h"
#include "util/NoDestructor.h"

namespace telk::callcontrol::sdk {

// The task thread: runs tasks one at a time, oldest first, each under CTaskLock. Nothing catches what a task throws.
//
// Shared by the interfaces, the managing application and a static pointer. Any thread may call it, and any thread,
// its own included, may release the last copy.
class CTaskExecutor final : public ITaskExecutor {
public:
    using Task = std::function<void()>;

    // The process's executor, started if there is none.
    static std::shared_ptr<CTaskExecutor> CreateInstance();
    // Queues a task on the process's executor; without one the task is dropped. With `runInline`, a call from the task
    // thread runs the whole queue on the spot, this task included; from any other thread the task is only queued.
    static void AddTask(Task task, bool runInline);
    // Whether the caller is the thread of the process's executor.
    static bool IsExecutorThread();

    CTaskExecutor();
    // Runs what is still queued and ends the thread. Waits for that, unless the caller holds CTaskLock.
    ~CTaskExecutor() override;

    void DestroyInstance() override;
    void AddTaskToQueue(const Task& task, bool runInline) override;
    // For the teardown of an interface, which waits for its task: queues it, and a caller that holds CTaskLock, on the
    // task thread or on a host's thread inside a listener call, runs the whole queue on the spot, this task included.
    // The thread could not start on it before that caller let go of the lock.
    void AddTeardownTask(const Task& task);

    // Runs the oldest task on the calling thread; false when there is none.
    bool ExecuteOldestTask();
    // Runs tasks on the calling thread until there are none.
    void ExecuteQueuedTasks();

private:
    class CQueue;

    // Stops, at exit or unload, an executor that only the static pointer still holds.
    struct CReleaseAtExit {
        ~CReleaseAtExit() { ReleaseInstance(); }
    };

    static void ReleaseInstance();
    static std::shared_ptr<CQueue> ProcessQueue();

    static NoDestructor<telk::Mutex> m_instanceLock;
    static NoDestructor<std::shared_ptr<CTaskExecutor>> m_pTaskExecutor GUARDED_BY(*m_instanceLock);
    static const CReleaseAtExit m_releaseAtExit;

    // The thread shares the queue and nothing else, so it can outlive this object.
    const std::shared_ptr<CQueue> m_pQueue;
    std::thread m_thread;
};

// Queues a call on an object that may be gone when its turn comes. Then nothing happens; otherwise the task keeps the
// object alive until the call returns.
template <typename Target, typename Call>
void AddTaskFor(std::weak_ptr<Target> target, Call call) {
    CTaskExecutor::AddTask(
        [target = std::move(target), call = std::move(call)] {
            if (const auto alive = target.lock()) {
                std::invoke(call, *alive);
            }
        },
        false);
}

}  // namespace telk::callcontrol::sdk
