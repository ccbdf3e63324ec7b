#pragma once

#include <string>

namespace telk::callcontrol::sdk {

// How a softphone reports its state. Shared between the host and the call-control interface; a copy that outlives the
// interface does nothing.
//
// Any thread may call it. Every operation copies its arguments, queues the report for the task thread and returns at
// once; reports take effect in the order in which they were queued. Call ids are the softphone's own, and not empty.
//
// Hosts are built against the order of the operations: it never changes.
class ISoftphoneEventHandler {
public:
    virtual ~ISoftphoneEventHandler() = default;

    // Ends the handler's work for good. Deleting the interface does this; a softphone need not.
    virtual void ResetSoftphoneHandler() = 0;

    // Asks for call control. OnLoginStatusChanged gives the outcome.
    virtual void SendLoginEvent() = 0;
    // Gives call control up and forgets the softphone's calls.
    virtual void SendLogoutEvent() = 0;

    // The call is being dialled. Another active call gets OnHoldCall, another outgoing one OnEndCall.
    virtual void SendOutgoingCallEvent(const std::string& callId) = 0;
    // The call is ringing.
    virtual void SendIncomingCallEvent(const std::string& callId) = 0;
    // The call was answered or resumed. Another active call gets OnHoldCall, an outgoing one OnEndCall.
    virtual void SendActiveCallEvent(const std::string& callId) = 0;
    // The call is on hold.
    virtual void SendHoldCallEvent(const std::string& callId) = 0;
    // The call is over, for whatever reason.
    virtual void SendEndCallEvent(const std::string& callId) = 0;

    // The user chose this headset; or, when `supportedDevice` is false, an audio device that is none of ours.
    virtual void SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) = 0;
    // Whether the microphone is muted.
    virtual void SendMuteStatus(bool mute) = 0;
    // Asks for OnSystemInformation.
    virtual void RequestSystemInformation() = 0;

    // Whether the user shares content; busylights show it during an active call.
    virtual void SetPresentingContentStatus(bool presenting) = 0;
    // An instant message has arrived; busylights show it for three seconds.
    virtual void SetIMNotificationEvent() = 0;
    // "Available", "Away", "Busy", "DoNotDisturb" or "Offline"; or a custom presence as "name,#RRGGBB,pattern" with
    // the pattern 0 off, 1 on, 2 flash, 3 pulse or 4 long flash. Report one early: without a platform interface in the
    // process, busylights show nothing of a softphone, not even its calls, until it has a presence.
    virtual void SetPresenceStatus(const std::string& presence) = 0;
    // While on, incoming calls do not ring the headset. Busylights do not follow it.
    virtual void SetDNDStatus(bool dnd) = 0;
};

}  // namespace telk::callcontrol::sdk
