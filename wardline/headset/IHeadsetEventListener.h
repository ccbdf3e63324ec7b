#pragma once

#include <cstdint>
#include <string>

#include <telk/Types.h>

#include "sdk/executor/TaskLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

enum class HeadsetEvent : std::int32_t { HS_NONE, HS_HOOK_SWITCH, HS_FLASH, HS_MUTE, HS_REDIAL, HS_DROP };

// What one logged-in softphone hears from the headset controller. Called under CTaskLock.
class IHeadsetEventListener {
public:
    virtual ~IHeadsetEventListener() = default;

    virtual void HeadsetConnectEvent(const sdk::DeviceInfo& info, bool connected) REQUIRES(sdk::kTaskLock) = 0;
    virtual void ActiveDeviceChangeEvent(const sdk::DeviceInfo& info, bool set) REQUIRES(sdk::kTaskLock) = 0;
    // `value` is the hook's level for HS_HOOK_SWITCH, true when off hook, and means nothing for the other events.
    virtual void HeadsetInputEvent(const std::string& deviceInstanceId, HeadsetEvent event, bool value)
        REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace wardline
