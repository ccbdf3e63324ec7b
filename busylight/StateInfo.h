#pragma once

#include <cstdint>
#include <string>

namespace telk_sdk::busylight {

// All calls of one softphone, condensed.
enum class CallStates : std::uint32_t {
    UNDEFINED,
    CALL_INCOMING,
    CALL_OUTGOING,
    CALL_ACTIVE,
    CALL_HOLD,
    CALL_ACTIVE_HOLD,
    CALL_INCOMING_ACTIVE,
};

// What one softphone reports to the busylight controller.
struct StateInfo {
    bool imNotification = false;  // An instant message arrived with this very report.
    bool presentingContent = false;
    std::string softphoneName;
    std::string presence;  // Empty until the softphone has reported one.
    CallStates callState = CallStates::UNDEFINED;
};

}  // namespace telk_sdk::busylight
