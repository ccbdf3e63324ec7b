#pragma once

#include <map>
#include <string>

#include "jov/api/busylight.h"

namespace telk_sdk::busylight {

using vorn::jov::Busylight;

struct BLLEDSettings {
    std::string color;  // Stored unchecked; a text that is no colour shows black.
    Busylight::led_pattern_e pattern = Busylight::led_pattern_e::On;
};

// By the name of the state.
using BLLEDTable = std::map<std::string, BLLEDSettings>;

// The settings in the device's own values.
struct BLConfigValues {
    BLLEDTable callStateLEDSettings;
    BLLEDTable presenceLEDSettings;
    Busylight::ringing_volume_e ringingVolume = Busylight::ringing_volume_e::High;
    Busylight::ringing_pattern_e ringingPattern = Busylight::ringing_pattern_e::PlayOnRepeat;
    Busylight::ringtone_e ringtone = Busylight::ringtone_e::Ringtone1;
};

}  // namespace telk_sdk::busylight
