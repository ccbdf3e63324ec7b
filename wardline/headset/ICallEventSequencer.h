#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/executor/TaskLock.h"

namespace wardline {

enum class SequenceConditionType : std::int32_t { CALL_HELD, CALL_ENDED };

// A request to the softphone that waits until the softphone has held or ended another call.
struct CallEvent {
    std::function<void()> action;
    std::int64_t timeoutMs = 0;  // Orders the event and postpones its expiry; it never delays the action.
    SequenceConditionType condition = SequenceConditionType::CALL_HELD;
    std::string callId;  // The call whose hold or end releases the action.
};

// The softphone's report that it has held or ended a call.
struct SequenceCondition {
    SequenceConditionType condition = SequenceConditionType::CALL_HELD;
    std::string callId;
};

// Holds back the second of two requests that one button makes. Shared by one softphone's two event handlers, and
// called under CTaskLock.
class ICallEventSequencer {
public:
    virtual ~ICallEventSequencer() = default;

    virtual void SequenceCallEvent(const CallEvent& event) REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // Runs the earliest action that waits for this report, before it returns.
    virtual void TriggerSequenceCondition(const SequenceCondition& report)
        REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace wardline
