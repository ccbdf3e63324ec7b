#pragma once

#include "jov/base/firmware_version.h"

// The oldest firmware with which each kind of device can do a thing.
namespace vorn::jov {

struct TovanHeadsetDevice {
    static const FirmwareVersion fw_version_for_battery_status;
};

struct TovanFirmwareUpdater {
    static const FirmwareVersion min_fw_version_enter_dfu;
};

struct RtxDevice {
    static const FirmwareVersion min_fw_with_settings_support;
    static const FirmwareVersion min_fw_with_battery_status_support;
    static const FirmwareVersion min_fw_with_mute_tone_support;
    static const FirmwareVersion min_fw_dongle_settings_support;
    static const FirmwareVersion min_fw_dongle_cmdparser_support;
    static const FirmwareVersion min_fw_dongle_open_audio_link_support;
    static const FirmwareVersion min_fw_tovan_headset_settings_support;
};

}  // namespace vorn::jov
