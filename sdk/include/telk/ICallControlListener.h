#pragma once

#include <string>

#include <telk/Types.h>

namespace telk::callcontrol::sdk {

// What a softphone hears from its headsets. Implemented and owned by the host; it must outlive the call-control
// interface that it was given to, and is not called once that is deleted.
//
// Every operation is called on the library's task thread, one at a time. It may use, create and delete any interface,
// its own included. It must not throw, or wait for a thread that is itself calling the library.
//
// One exception: a managing application that deletes a call-control interface, or its platform interface, from
// inside an IPlatformListener call made on its own thread has the work queued until then done on that thread, inside
// that call, before the deletion returns, for the task thread cannot take it over meanwhile. Any of these operations
// but OnLoginStatusChanged(NotSupported) may then arrive there: device news, requests from the buttons, the login
// status of a login or logout that was queued, and the answer to RequestSystemInformation.
//
// Hosts are built against the order of the operations: it never changes.
class ICallControlListener {
public:
    virtual ~ICallControlListener() = default;

    // The softphone's status. NotSupported alone is reported on the creating thread, before the creator returns.
    virtual void OnLoginStatusChanged(LoginStatus status) = 0;

    // A headset is connected and the softphone can use it.
    virtual void OnHeadsetAvailable(const DeviceInfo& device) = 0;
    // A headset was disconnected.
    virtual void OnHeadsetRemoved(const DeviceInfo& device) = 0;
    // This headset now shows and controls the softphone's calls.
    virtual void OnActiveDeviceSet(const DeviceInfo& device) = 0;
    // This headset no longer does.
    virtual void OnActiveDeviceCleared(const DeviceInfo& device) = 0;

    // The next five are requests: the softphone acts on the call and then reports its new state.

    // Answer this incoming call.
    virtual void OnAcceptCall(const std::string& callId) = 0;
    // Put this call on hold.
    virtual void OnHoldCall(const std::string& callId) = 0;
    // Resume this held call.
    virtual void OnResumeCall(const std::string& callId) = 0;
    // End this active or outgoing call.
    virtual void OnEndCall(const std::string& callId) = 0;
    // Reject this incoming call.
    virtual void OnRejectCall(const std::string& callId) = 0;

    // Never called.
    virtual void OnReserved() {}

    // Set the microphone's mute to this value, and confirm it with SendMuteStatus.
    virtual void OnMuteCall(bool mute) = 0;
    // The hook went off with no call to take, or on a headset that is not the active one.
    virtual void OnOffHook(const std::string& deviceInstanceId) = 0;
    // The redial button was pressed.
    virtual void OnRedial(const std::string& deviceInstanceId) = 0;
    // The answer to RequestSystemInformation: who drives the devices.
    virtual void OnSystemInformation(const std::string& productName, const std::string& version) = 0;
};

}  // namespace telk::callcontrol::sdk
