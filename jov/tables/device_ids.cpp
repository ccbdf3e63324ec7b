#include "jov/tables/device_ids.h"

namespace vorn::jov {
namespace {

namespace catalog = telk::catalog;

struct role_row_t {
    const catalog::ProductIds& pids;
    device_role_e role;
};

constexpr role_row_t kRoles[] = {
    {catalog::kHeadsets, device_role_e::Headset},
    {catalog::kSpeakerphones, device_role_e::Speakerphone},
    {catalog::kBusylights, device_role_e::Busylight},
    {catalog::kCameras, device_role_e::Camera},
    {catalog::kDongles, device_role_e::Dongle},
    {catalog::kMicrophones, device_role_e::Microphone},
    {catalog::kDacs, device_role_e::DAC},
    {catalog::kExtensionCables, device_role_e::ExtensionCable},
    {catalog::kTrueWirelessEarbuds, device_role_e::TrueWirelessEarbud},
};

}  // namespace

device_role_e device_role(std::uint16_t pid) {
    for (const role_row_t& row : kRoles) {
        if (row.pids.Contains(pid)) {
            return row.role;
        }
    }
    return device_role_e::Unknown;
}

}  // namespace vorn::jov
