#pragma once

#include <string>
#include <utility>

#include <telk/ISoftphoneEventHandler.h>

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/IHeadsetEventListener.h"

namespace wardline {

// Identifies a softphone. Its session owns both objects and keeps them for as long as the pair is registered.
using HandlerPair = std::pair<sdk::ISoftphoneEventHandler*, IHeadsetEventListener*>;

// Stands in for the instance id while a softphone uses an audio device that is none of ours.
inline constexpr char UnsupportedDeviceInstanceId[] = "UnsupportedDevice";

// The headset controller as the softphones use it. Called under CTaskLock.
class IHeadsetController {
public:
    virtual ~IHeadsetController() = default;

    // Registers a softphone, tells it of the connected headsets and gives it an active one. The listener may be null.
    virtual void AddCCEventListener(const HandlerPair& handlerPair, const std::string& softphoneName,
                                    bool telephonyPage) REQUIRES(sdk::kTaskLock) = 0;
    // Unregisters a softphone; a headset that it held goes idle, or to a softphone that waits for it.
    virtual void RemoveCCEventListener(const HandlerPair& handlerPair) REQUIRES(sdk::kTaskLock) = 0;

    // Reports a finished call to the platform listener. An empty name or instance id is filled in from the other.
    virtual void SendCallDetails(const std::string& softphoneName, const std::string& deviceInstanceId,
                                 const std::string& callDirection, const std::string& startTime,
                                 const std::string& endTime) REQUIRES(sdk::kTaskLock) = 0;

    // Drops the headsets and ends this object's time as the process's controller.
    virtual void ResetHeadsetController() REQUIRES(sdk::kTaskLock) = 0;

    // True when the softphone's active device became this one.
    virtual bool SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler* handler, const std::string& instanceId)
        REQUIRES(sdk::kTaskLock) = 0;
    // Empty when the softphone has no active device.
    virtual std::string GetActiveDeviceInstanceId(IHeadsetEventListener* listener) const REQUIRES(sdk::kTaskLock) = 0;

    // Stores the softphone's state and shows it on its active headset; true when it went out at once. Either half of
    // the pair is enough to name the softphone.
    virtual bool WriteToDevice(const HandlerPair& handlerPair, bool offHook, bool hold, bool ring, bool mute)
        REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace wardline
