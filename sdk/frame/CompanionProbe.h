#pragma once

#include <cstddef>
#include <string>

#include <telk/ILogger.h>

namespace wardline {

// The version text in each application's property list; empty when that is missing or cannot be read.
std::string GetVORNConnectVersion();
std::string GetTELKSdkVersion();

// A property list with more '<' than this reads as unreadable. An application's has a few thousand.
inline constexpr size_t kMaxMarkupInPropertyList = size_t{1} << 16;

}  // namespace wardline

namespace telk::callcontrol::sdk {

// Who drives the devices.
enum class OperatingMode {
    InProcess,    // No companion application counts as installed: this library does.
    Companion,    // A supported companion application does.
    Unsupported,  // Nobody does for us: the companion application is too old to talk to.
};

// Looks at what is installed on the machine now.
OperatingMode GetSDKConnectInfo(ILogger& logger);

}  // namespace telk::callcontrol::sdk
