#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/executor/TaskLock.h"

namespace wardline {

enum class CallState : std::int32_t { Incoming, Outgoing, Active, Held, Ended };

inline std::string CallStateToString(CallState state) {
    constexpr std::array kTexts = {"Incoming", "Outgoing", "Active", "Held", "Ended"};
    return kTexts.at(static_cast<size_t>(state));
}

// One call of a softphone. A call that has ended leaves the list, so none is ever Ended.
struct CallObject {
    std::string callId;
    CallState state = CallState::Incoming;
    bool isIncoming = true;  // False when the call was first reported as outgoing.
    std::chrono::steady_clock::time_point startTime;
    std::chrono::steady_clock::time_point holdTime;  // The start, until the softphone reports the call held.
};

// In the order in which the calls were first reported; an id occurs once.
using CallList = std::vector<CallObject>;

inline bool HasCall(const CallList& calls, CallState state) {
    return std::any_of(calls.begin(), calls.end(), [state](const CallObject& call) { return call.state == state; });
}

// A softphone's calls and mute flag, as the headset side reads them. Used under CTaskLock.
class IReadOnlyCallContext {
public:
    virtual ~IReadOnlyCallContext() = default;

    virtual const CallList& GetCallList() const REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual bool GetMuteStatus() const REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace wardline
