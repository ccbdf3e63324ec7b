#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DelayedAction;

namespace telk_sdk::busylight {

// What is known of one softphone. The controller keeps these records, and exchanges them with the shared table.
struct BLStateInfo {
    bool active = true;  // False only in the record that publishes a logout.
    bool imNotification = false;
    bool presentingContent = false;
    std::shared_ptr<DelayedAction> imNotificationTimer;  // Ends the notification. Only the controller's map has one.
    std::string softphoneName;
    std::string presence;
    std::string callState;                 // A text of g_CallStatesMap, unless another process wrote something else.
    std::int64_t presenceChangedTime = 0;  // Milliseconds of the steady clock; 0 when no presence was ever set.
};

}  // namespace telk_sdk::busylight
