#pragma once

#include <cstdint>

#include "config/DeviceCatalog.h"
#include "jov/tables/device_enums.h"

// The maker's product tables under the device library's names. The product ids mean something only together with the
// maker's vendor id. Any thread may read them.
namespace vorn::jov {
namespace device_ids {

inline constexpr std::uint16_t vendor_id = telk::catalog::kVendorId;
inline constexpr std::uint16_t busylight_pid = telk::catalog::kBusylightId;
inline constexpr const auto& no_call_control_pid_list = telk::catalog::kWithoutCallControl;

namespace qtil {
inline constexpr const auto& pid_list = telk::catalog::kQtil;
}

namespace cxnt {
inline constexpr const auto& pid_list = telk::catalog::kCxnt;
}

namespace tovan {
inline constexpr const auto& pid_list = telk::catalog::kTovan;
}

namespace rtx {
inline constexpr const auto& pid_list = telk::catalog::kRtx;
inline constexpr const auto& always_audio_via_offhook_pid_list = telk::catalog::kAudioViaOffHook;
}  // namespace rtx

namespace cx31993 {
inline constexpr const auto& pid_list = telk::catalog::kCx31993;
}

namespace other_chips {
inline constexpr const auto& pid_list = telk::catalog::kOtherChips;
}

namespace ykush {
inline constexpr std::uint16_t vendor_id = telk::catalog::kHubBoardVendorId;
}

}  // namespace device_ids

// Names the products whose identity can arrive without a product id.
using pid_product_lookup_t = telk::catalog::NamedProduct;
inline constexpr const auto& pid_product_lookup = telk::catalog::kNamedProducts;

// Unknown for a product that has no role in the catalogue.
device_role_e device_role(std::uint16_t pid);

}  // namespace vorn::jov
