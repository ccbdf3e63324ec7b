/*
 * Formats callbacks and leaves the output to the class derived from it. A callback joins its own
 * name and arguments with blanks or commas and passes the line to Heard(), which is pure virtual,
 * so a derived class decides only where lines go. The two listener classes have no common base of
 * their own, and each declares its own Heard(). Neither keeps state, so calls may come in any
 * order.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include <telk/CallControlSdk.h>

// Listeners that turn each call into one line of text: its name and its arguments.
namespace telk::example {

namespace sdk = callcontrol::sdk;

// The enumerator's number is the index, so the names must stand in the order of the values of
// sdk::LogLevel: value 3 gives "Error". A value beyond the list, such as 4, makes at() throw
// std::out_of_range.
inline std::string Describe(sdk::LogLevel level) {
    constexpr std::array kNames = {"Warning", "Info", "Debug", "Error"};
    return kNames.at(static_cast<size_t>(level));
}

inline std::string Describe(sdk::LoginStatus status) {
    // Indexed like the log levels above: a new status needs its name at the position of its value,
    // or at() throws.
    constexpr std::array kNames = {"LoggedOut", "LoggedIn", "LoggedInThroughSdk", "WaitingForSdk", "NotSupported"};
    return kNames.at(static_cast<size_t>(status));
}

class DescribingListener : public sdk::ICallControlListener {
public:
    void OnLoginStatusChanged(sdk::LoginStatus status) override { Heard("OnLoginStatusChanged " + Describe(status)); }
    void OnHeadsetAvailable(const sdk::DeviceInfo& device) override {
        Heard("OnHeadsetAvailable " + device.instanceId);
    }
    void OnHeadsetRemoved(const sdk::DeviceInfo& device) override { Heard("OnHeadsetRemoved " + device.instanceId); }
    void OnActiveDeviceSet(const sdk::DeviceInfo& device) override { Heard("OnActiveDeviceSet " + device.instanceId); }
    void OnActiveDeviceCleared(const sdk::DeviceInfo& device) override {
        Heard("OnActiveDeviceCleared " + device.instanceId);
    }
    void OnAcceptCall(const std::string& callId) override { Heard("OnAcceptCall " + callId); }
    void OnHoldCall(const std::string& callId) override { Heard("OnHoldCall " + callId); }
    void OnResumeCall(const std::string& callId) override { Heard("OnResumeCall " + callId); }
    void OnEndCall(const std::string& callId) override { Heard("OnEndCall " + callId); }
    void OnRejectCall(const std::string& callId) override { Heard("OnRejectCall " + callId); }
    // The flag is written as the digit that the "mute" command of TryReport() reads.
    void OnMuteCall(bool mute) override { Heard(mute ? "OnMuteCall 1" : "OnMuteCall 0"); }
    void OnOffHook(const std::string& deviceInstanceId) override { Heard("OnOffHook " + deviceInstanceId); }
    void OnRedial(const std::string& deviceInstanceId) override { Heard("OnRedial " + deviceInstanceId); }
    void OnSystemInformation(const std::string& productName, const std::string& version) override {
        Heard("OnSystemInformation " + productName + " " + version);
    }

private:
    // Private, yet a derived class can override it. It runs on the thread that makes the callback,
    // so an override must suit that thread.
    virtual void Heard(const std::string& line) = 0;
};

class DescribingPlatformListener : public sdk::IPlatformListener {
public:
    void OnHeadsetConnected(const std::vector<sdk::DeviceInfo>& headsets) override {
        // No blank follows the name here, because Ids() puts one before each id.
        Heard("OnHeadsetConnected" + Ids(headsets));
    }
    void OnHeadsetDisconnected(const std::vector<sdk::DeviceInfo>& headsets) override {
        Heard("OnHeadsetDisconnected" + Ids(headsets));
    }
    void OnCallDetails(const std::string& softphoneName, const std::string& deviceName,
                       const std::string& deviceInstanceId, const std::string& callDirection,
                       const std::string& startTime, const std::string& endTime) override {
        // Commas part the fields, since a name may itself contain blanks.
        Heard("OnCallDetails " + softphoneName + ", " + deviceName + ", " + deviceInstanceId + ", " + callDirection +
              ", " + FirstLine(startTime) + ", " + FirstLine(endTime));
    }
    void OnBLPresenceStateChanged(const std::string& presenceState, const std::string& softphoneName) override {
        Heard("OnBLPresenceStateChanged " + presenceState + " " + softphoneName);
    }
    void OnLastUsedSoftphoneChanged(const std::string& softphoneName) override {
        Heard("OnLastUsedSoftphoneChanged " + softphoneName);
    }

private:
    virtual void Heard(const std::string& line) = 0;

    // Headsets "a" and "b" give " a b"; an empty list gives an empty string, which leaves the bare
    // callback name.
    static std::string Ids(const std::vector<sdk::DeviceInfo>& devices) {
        std::string ids;
        for (const auto& device : devices) {
            ids += " " + device.instanceId;
        }
        return ids;
    }

    // Keeps a callback on one line of output. Without a line break find() returns npos, and
    // substr() then yields the whole text.
    static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
};

}  // namespace telk::example
