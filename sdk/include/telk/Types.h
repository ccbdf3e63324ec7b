#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace telk::callcontrol::sdk {

// Who a softphone is.
struct SoftphoneInfoSt {
    SoftphoneInfoSt() = default;
    SoftphoneInfoSt(std::string name, std::string brandName, std::string version)
        : softphoneName(std::move(name)),
          softphoneBrandName(std::move(brandName)),
          softphoneVersion(std::move(version)) {}

    // Tells the softphone apart from all others on the machine. Not empty; busylights take at most 31 bytes.
    std::string softphoneName;
    std::string softphoneBrandName;
    std::string softphoneVersion;
};

enum class HeadsetRole : std::int32_t {
    Unknown = 0,
    Headset = 1,
    Speakerphone = 2,
    Busylight = 3,
    Camera = 4,
    Dongle = 5,
    Microphone = 6,
    DAC = 7,
    ExtensionCable = 8,
};

// One headset.
struct DeviceInfo {
    DeviceInfo() = default;
    DeviceInfo(std::string id, std::string product, std::string friendly, std::string serial, HeadsetRole deviceRole,
               std::int32_t productId, std::int32_t vendorId)
        : instanceId(std::move(id)),
          productName(std::move(product)),
          friendlyName(std::move(friendly)),
          serialNumber(std::move(serial)),
          role(deviceRole),
          pid(productId),
          vid(vendorId) {}

    std::string instanceId;  // Names the device in every other operation.
    std::string productName;
    std::string friendlyName;  // Its capture audio endpoint; empty when that is not known.
    std::string serialNumber;
    HeadsetRole role = HeadsetRole::Unknown;
    std::int32_t pid = 0;  // USB product id.
    std::int32_t vid = 0;  // USB vendor id.
};

enum class LoginStatus : std::int32_t {
    LoggedOut = 0,
    LoggedIn = 1,            // This process drives the devices for the softphone.
    LoggedInThroughSdk = 2,  // The companion application has confirmed the login and drives the devices.
    WaitingForSdk = 3,       // The companion application has not answered yet, or has gone away.
    NotSupported = 4,        // The installed companion application is too old: there is no call control.
};

enum class LogLevel : std::int32_t {
    Warning = 0,  // Odd but harmless input.
    Info = 1,     // Ordinary progress.
    Debug = 2,    // Construction, teardown and the detail of each report.
    Error = 3,    // Rejected operations and caught exceptions.
};

// What is being upgraded. Busylights are yellow during a HeadsetUpgrade and dark during any other.
enum class DeviceUpgrade : std::int32_t {
    None = 0,
    BusylightUpgrade = 1,
    HeadsetUpgrade = 2,
};

struct BLLEDSettings {
    std::string color;    // "#" and six hexadecimal digits.
    std::string pattern;  // "Off", "On", "Pulse", "Flash" or "Long Flash".
};

// Busylight settings. All names are case-sensitive; a state that the maps leave out keeps its setting.
struct BLConfigValues {
    // By "IncomingCall", "OutgoingCall", "Presenting", "InaCall" and "IMNotification".
    std::map<std::string, BLLEDSettings, std::less<>> callStateLEDSettings;
    // By "Available", "Away", "Busy", "DoNotDisturb" and "Offline".
    std::map<std::string, BLLEDSettings, std::less<>> presenceLEDSettings;
    std::string ringingVolume;     // "Off", "Very Low", "Low", "Medium" or "High".
    std::string ringingPattern;    // "Play On Repeat" or "Play Once".
    std::string ringtone;          // "Ringtone 1", "Ringtone 2", "Ringtone 3" or "Ringtone custom".
    std::string ledBrightness;     // "Low", "Medium" or "High".
    std::string mode;              // "Softphone Integration", or one colour to show in every state.
    bool ringtonePreview = false;  // Play the ringtone once, now.
    // The highest call state that an instant message may cover; "IMNotification" for none.
    std::string imPriorityState;
};

}  // namespace telk::callcontrol::sdk
