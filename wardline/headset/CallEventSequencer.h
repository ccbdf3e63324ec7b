#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <utility>

#include <telk/ILogger.h>

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/ICallEventSequencer.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// Keeps actions until the report that each waits for, and forgets those whose report is more than two seconds overdue.
//
// Shared by one softphone's two event handlers, and called under CTaskLock. An action may call it again.
class CCallEventSequencer final : public ICallEventSequencer {
public:
    using Clock = std::chrono::steady_clock;

    // `now` tells the time; the steady clock unless a test needs another.
    explicit CCallEventSequencer(sdk::ILogger& logger, std::function<Clock::time_point()> now = Clock::now)
        : m_pLogger(logger), m_now(std::move(now)) {}

    void SequenceCallEvent(const CallEvent& event) override REQUIRES(sdk::kTaskLock);
    void TriggerSequenceCondition(const SequenceCondition& report) override REQUIRES(sdk::kTaskLock);

private:
    void RemoveTimedOutEvents() REQUIRES(sdk::kTaskLock);
    bool IsEventTimedOut(Clock::time_point dueTime) const REQUIRES(sdk::kTaskLock);

    sdk::ILogger& m_pLogger;
    const std::function<Clock::time_point()> m_now;
    std::multimap<Clock::time_point, CallEvent> m_callEvents GUARDED_BY(sdk::kTaskLock);  // By due time.
    Clock::time_point m_currentTime GUARDED_BY(sdk::kTaskLock);  // When the last clean-up began.
};

}  // namespace wardline
