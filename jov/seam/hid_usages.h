#pragma once

#include <cstdint>

#include "jov/base/hardware_id.h"
#include "jov/base/number_formatter.h"

namespace vorn::jov {

// The HID usage pages and usages by which report ids are looked up. Any other number may be cast to either type.
enum class usage_pages_e : std::uint16_t {
    VendorTelephony = 0xFF13,
    VendorLed = 0xFF95,
};

enum class usages_e : std::uint16_t {
    CallControl_OffHook = 0x17,
    CallControl_HookSwitch = 0x20,
};

// The usages that tell what a HID interface is for.
inline constexpr usage_t kTelephonyHeadsetUsage{0x000B, 0x0005};
inline constexpr usage_t kBusylightUsage{0xFF00, 0x0001};
inline constexpr usage_t kCallControlUsage{0xFFFF, 0x0001};
// Call control on the devices whose input byte lies one bit higher in the report.
inline constexpr usage_t kShiftedCallControlUsage{0xFF58, 0x0001};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::usage_pages_e> : vorn::jov::NumberFormatter<vorn::jov::usage_pages_e> {};

template <>
struct fmt::formatter<vorn::jov::usages_e> : vorn::jov::NumberFormatter<vorn::jov::usages_e> {};
