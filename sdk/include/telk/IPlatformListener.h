#pragma once

#include <string>
#include <vector>

#include <telk/Types.h>

namespace telk::callcontrol::sdk {

// What a managing application hears. Implemented and owned by the host; it must outlive the platform interface, and is
// not called once that is deleted.
//
// Called one operation at a time: on the library's task thread, or on the caller's thread when an operation of the
// platform interface causes the report. It may use, create and delete any interface. It must not throw, or wait for a
// thread that is itself calling the library.
//
// When it deletes a call-control interface, or the platform interface, from inside a call made on its own thread, the
// work queued until then is done on that thread, nested in that call, before the deletion returns: every operation
// here, and every ICallControlListener operation but OnLoginStatusChanged(NotSupported), may then arrive on that
// thread. A task queued through ITaskExecutor from such a call, even with `runInline`, still runs on the task thread,
// after the call has returned, unless such a deletion runs it first.
//
// Hosts are built against the order of the operations: it never changes.
class IPlatformListener {
public:
    virtual ~IPlatformListener() = default;

    // All connected headsets, after one was added.
    virtual void OnHeadsetConnected(const std::vector<DeviceInfo>& headsets) = 0;
    // All connected headsets, after one was removed.
    virtual void OnHeadsetDisconnected(const std::vector<DeviceInfo>& headsets) = 0;

    // Never called.
    virtual void OnReserved1() {}
    virtual void OnReserved2() {}

    // A call has ended. The direction is "Incoming" or "Outgoing"; the times are UTC as asctime() writes them, with
    // the line feed.
    virtual void OnCallDetails(const std::string& softphoneName, const std::string& deviceName,
                               const std::string& deviceInstanceId, const std::string& callDirection,
                               const std::string& startTime, const std::string& endTime) = 0;
    // The presence that the busylights show, and whose it is. Reported on every busylight write, changed or not.
    virtual void OnBLPresenceStateChanged(const std::string& presenceState, const std::string& softphoneName) = 0;
    // Another softphone is now the last one to have used the headsets.
    virtual void OnLastUsedSoftphoneChanged(const std::string& softphoneName) = 0;
};

}  // namespace telk::callcontrol::sdk
