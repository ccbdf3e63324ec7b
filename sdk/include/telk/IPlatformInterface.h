#pragma once

#include <memory>
#include <string>
#include <vector>

#include <telk/ITaskExecutor.h>
#include <telk/Types.h>

namespace telk::callcontrol::sdk {

// What a managing application asks of and tells the library. Owned by the host, which deletes it; a process has at
// most one.
//
// Any thread may call it. An operation runs on the calling thread, between two tasks of the task thread, so it waits
// for the task or listener call that is running.
//
// Hosts are built against the order of the operations: it never changes.
class IPlatformInterface {
public:
    virtual ~IPlatformInterface() = default;

    // The library's task thread.
    virtual std::shared_ptr<ITaskExecutor> GetTaskExecutor() const = 0;

    // "Active" while a softphone of this process has a call or is muted, else "Idle". Telephony pages do not count.
    virtual std::string GetApplicationState() const = 0;
    // The connected headsets, ordered by instance id.
    virtual std::vector<DeviceInfo> GetConnectedHSList() const = 0;
    // Always empty.
    virtual std::vector<DeviceInfo> GetConnectedBLList() const = 0;

    // Applies the settings and rewrites the busylights.
    virtual void SetBLCurrentSettings(const BLConfigValues& values) = 0;
    // The presence that the busylights show; `softphoneName` receives whose it is.
    virtual std::string GetBLPresenceState(std::string& softphoneName) const = 0;

    // While an upgrade is in progress the busylights show that alone, and a headset being upgraded is not written to.
    virtual void NotifyDeviceUpgrade(DeviceUpgrade kind, bool inProgress, const std::string& deviceInstanceId) = 0;
    // The softphone whose presence the busylights show and that the headsets serve by default; "None" for none.
    virtual void SetDefaultSoftphone(const std::string& softphoneName) = 0;
    // The instance id of a softphone's active headset: empty without one, "UnsupportedDevice" when it is none of ours.
    virtual std::string GetActiveDevice(const std::string& softphoneName) const = 0;
    // Opens or closes the audio link of the headsets that have one, also outside a call.
    virtual void UpdateAudioLink(bool on) = 0;
};

}  // namespace telk::callcontrol::sdk
