#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <telk/ILogger.h>

#include "jov/api/call_control.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/InputReportParser.h"

namespace wardline {

// Hears a headset's events, one task each.
class IInputEventListener {
public:
    virtual ~IInputEventListener() = default;

    // `input` has one bit set. `offHook` is the hook switch's new level, and false for the buttons.
    virtual void InputReport(const std::string& instanceId, vorn::jov::CallControl::Input input, bool offHook)
        REQUIRES(sdk::kTaskLock) = 0;
};

class IInputEventWorker {
public:
    virtual ~IInputEventWorker() = default;

    // Cancels the channel's transfers for good, and returns when the thread has ended.
    virtual void ResetInputEventWorker() REQUIRES(sdk::kTaskLock) = 0;
};

// The thread that reads one headset's reports, from construction until the device goes or the worker is reset.
//
// Owned by the headset, and called under CTaskLock. The thread only queues tasks, so the lock's holder may join it.
class CInputEventWorker final : public IInputEventWorker {
public:
    CInputEventWorker(std::string instanceId, std::shared_ptr<vorn::jov::CallControl> callControl,
                      std::weak_ptr<IInputEventListener> listener, sdk::ILogger& logger);
    ~CInputEventWorker() override;

    void ResetInputEventWorker() override REQUIRES(sdk::kTaskLock);

private:
    void ReceiveInputReport();
    bool ReceiveOneReport();
    void AddParsedReportToTaskExecutor(const InputEvents& events) const;

    const std::string m_instanceId;
    const std::shared_ptr<vorn::jov::CallControl> m_pCallControl;
    const std::weak_ptr<IInputEventListener> m_inputEventListener;
    sdk::ILogger& m_logger;
    std::unique_ptr<IInputReportParser> m_pInputReportParser;  // The thread's, while it runs.
    std::atomic<bool> m_bStop = false;
    std::thread m_readThread;  // Last: it starts at once and uses all the others.
};

}  // namespace wardline
