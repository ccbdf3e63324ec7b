#pragma once

#include <functional>
#include <string>

#include <telk/Types.h>

#include "jov/api/call_control.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/IHeadsetEventListener.h"

namespace wardline {

using InputEventCallBack = std::function<void(const std::string& instanceId, HeadsetEvent event, bool value)>;

// One headset as the controller uses it. Called under CTaskLock; no operation calls a listener.
class IHeadset {
public:
    virtual ~IHeadset() = default;

    // Where the button events go that this process is to act on.
    virtual void SetInputEventCallBack(const InputEventCallBack& callback) REQUIRES(sdk::kTaskLock) = 0;

    // Sends the pending call state with the vendor and online bits, and leaves idle pending. True when the byte went
    // out; without the inter-process lock it is held back until that arrives. An idle state gives the lock up.
    virtual bool WriteToDevice() REQUIRES(sdk::kTaskLock) = 0;
    // These two take effect with the next write.
    virtual void SetOutputReport(vorn::jov::CallControl::Output callState) REQUIRES(sdk::kTaskLock) = 0;
    virtual void UpdateVendorBit(bool on) REQUIRES(sdk::kTaskLock) = 0;

    virtual sdk::DeviceInfo GetDeviceInfo() const REQUIRES(sdk::kTaskLock) = 0;

    // Makes the headset idle if this process drives it, forgets any state not yet sent, and gives the lock up.
    virtual void SetAsInactiveDevice() REQUIRES(sdk::kTaskLock) = 0;
    // Writes at once, on a headset that has an audio link to switch.
    virtual void SetAudioLink(bool on) REQUIRES(sdk::kTaskLock) = 0;
    // WriteToDevice refuses while a firmware upgrade is in progress.
    virtual void SetDeviceUpdate(bool inProgress) REQUIRES(sdk::kTaskLock) = 0;

    // Ends the headset's threads and gives up its lock and its channel, even in the middle of its own input event.
    // Events still queued come to nothing, and no write may follow.
    virtual void Close() REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace wardline
