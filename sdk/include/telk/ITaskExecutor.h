#pragma once

#include <functional>

namespace telk::callcontrol::sdk {

// The library's task thread, lent to the managing application. Shared: the thread runs until the last interface and
// the last copy of this pointer are gone, and finishes its queue first. Any thread may call it.
class ITaskExecutor {
public:
    virtual ~ITaskExecutor() = default;

    // Makes the library let go of the task thread, after which it drops all work of its own. Deleting the last
    // interface does this; a host need not.
    virtual void DestroyInstance() = 0;

    // Queues a task, which must not throw; an empty one is dropped. With `runInline`, a call from the task thread, from
    // within a task or a listener call made there, runs the whole queue, this task included, before it returns. From
    // any other thread the task is only queued.
    virtual void AddTaskToQueue(const std::function<void()>& task, bool runInline) = 0;
};

}  // namespace telk::callcontrol::sdk
