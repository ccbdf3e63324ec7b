#pragma once

#include <chrono>
#include <map>

#include <telk/ILogger.h>

#include "wardline/headset/ICallEventSequencer.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// Keeps actions until the report that each waits for, and forgets those whose report is more than two seconds overdue.
//
// Shared by one softphone's two event handlers, and called under CTaskLock. An action may call it again.
class CCallEventSequencer final : public ICallEventSequencer {
public:
    explicit CCallEventSequencer(sdk::ILogger& logger) : m_pLogger(logger) {}

    void SequenceCallEvent(const CallEvent& event) override;
    void TriggerSequenceCondition(const SequenceCondition& report) override;

private:
    using Clock = std::chrono::steady_clock;

    void RemoveTimedOutEvents();
    bool IsEventTimedOut(Clock::time_point dueTime) const;

    sdk::ILogger& m_pLogger;
    std::multimap<Clock::time_point, CallEvent> m_callEvents;  // By due time.
    Clock::time_point m_currentTime;                           // When the last clean-up began.
};

}  // namespace wardline
