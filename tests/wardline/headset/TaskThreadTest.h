#pragma once

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {

namespace sdk = callcontrol::sdk;
using Lines = Journal::Lines;

// Owns an object that the library calls only under the task lock, and takes the lock for each call through the arrow
// and for the destruction. The lock is not held between calls, so the task thread can run meanwhile.
template <typename T>
class UnderTaskLock {
public:
    explicit UnderTaskLock(std::unique_ptr<T> object) : m_pObject(std::move(object)) {}
    ~UnderTaskLock() {
        const sdk::CTaskLock lock;
        m_pObject.reset();
    }

    UnderTaskLock(UnderTaskLock&&) noexcept = default;

    // Holds the lock until the end of the full expression that makes the call.
    struct Call {
        T* operator->() const { return object; }
        const sdk::CTaskLock lock;
        T* object;
    };
    Call operator->() const { return {{}, m_pObject.get()}; }

private:
    std::unique_ptr<T> m_pObject;
};

// A test with a running task thread.
class TaskThreadTest : public testing::Test {
protected:
    ~TaskThreadTest() override { executor->DestroyInstance(); }

    // Returns when no task is running or queued.
    void RunQueuedTasks() { executor->ExecuteQueuedTasks(); }

    RecordingLogger logger;
    const std::shared_ptr<sdk::CTaskExecutor> executor = sdk::CTaskExecutor::CreateInstance();
};

}  // namespace telk::test
