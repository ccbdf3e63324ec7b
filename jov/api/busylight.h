#pragma once

#include <cstdint>

#include "jov/base/result.h"

namespace vorn::jov {

// The light and the ringer of a busylight. It belongs to whoever made it, keeps its device object alive, and serves
// one thread at a time.
class Busylight {
public:
    enum class led_pattern_e : std::int32_t { Off = 0, On = 1, Pulse = 2, Flash = 3, LongFlash = 4 };
    enum class ringtone_e : std::int32_t { Ringtone1 = 0, Ringtone2 = 1, Ringtone3 = 2, RingtoneCustom = 3 };
    enum class ringing_volume_e : std::int32_t { Off = 0, VeryLow = 1, Low = 2, Medium = 3, High = 4 };
    enum class ringing_pattern_e : std::int32_t { PlayOnRepeat = 0, PlayOnce = 1 };
    enum class ringing_state_e : std::int32_t { On = 0, Off = 1 };

    // All that a busylight shows and plays. It starts out dark and silent.
    struct busylight_state_t {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        led_pattern_e led_pattern = led_pattern_e::Off;
        ringtone_e ringtone = ringtone_e::Ringtone1;
        ringing_volume_e ringing_volume = ringing_volume_e::Off;
        ringing_pattern_e ringing_pattern = ringing_pattern_e::PlayOnRepeat;
        ringing_state_e ringing_state = ringing_state_e::Off;

        bool operator==(const busylight_state_t&) const = default;
    };

    virtual ~Busylight() = default;

    // Sets the light, the volume and the ringer in this order, waits for the device each time, and stops at the first
    // failure. A field outside its enumeration gives InvalidParameter and sends nothing. Throws jov_exception when the
    // device cannot be opened (DeviceIsInaccessible) or goes in mid-exchange (DeviceRemoved).
    virtual result_e set_all(const busylight_state_t& state) = 0;
};

}  // namespace vorn::jov
