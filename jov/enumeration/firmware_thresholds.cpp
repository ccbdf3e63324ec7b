/*
 * Gathers the firmware version thresholds of three device and updater classes, as definitions of
 * their static members. Each value comes from the factory function of its numbering scheme: tovan
 * takes three numbers, rtx a single one.
 */
#include "jov/enumeration/firmware_thresholds.h"

#include <type_traits>

namespace vorn::jov {

// Threads may read these while the process destroys its statics.
static_assert(std::is_trivially_destructible_v<FirmwareVersion>);

const FirmwareVersion TovanHeadsetDevice::fw_version_for_battery_status = FirmwareVersion::tovan(2, 0, 0);

const FirmwareVersion TovanFirmwareUpdater::min_fw_version_enter_dfu = FirmwareVersion::tovan(1, 5, 20);

const FirmwareVersion RtxDevice::min_fw_with_settings_support = FirmwareVersion::rtx(338);
const FirmwareVersion RtxDevice::min_fw_with_battery_status_support = FirmwareVersion::rtx(343);
const FirmwareVersion RtxDevice::min_fw_with_mute_tone_support = FirmwareVersion::rtx(356);
const FirmwareVersion RtxDevice::min_fw_dongle_settings_support = FirmwareVersion::rtx(34);
const FirmwareVersion RtxDevice::min_fw_dongle_cmdparser_support = FirmwareVersion::rtx(83);
const FirmwareVersion RtxDevice::min_fw_dongle_open_audio_link_support = FirmwareVersion::rtx(104);
// The one threshold in RtxDevice that uses the three-number scheme, so it belongs with versions
// made by tovan, not with the rtx ones above.
const FirmwareVersion RtxDevice::min_fw_tovan_headset_settings_support = FirmwareVersion::tovan(2, 1, 75);

}  // namespace vorn::jov
