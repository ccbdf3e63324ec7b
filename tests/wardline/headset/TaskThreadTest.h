#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {

namespace sdk = callcontrol::sdk;
using Lines = Journal::Lines;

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
