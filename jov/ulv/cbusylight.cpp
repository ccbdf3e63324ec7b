#include "jov/ulv/cbusylight.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <utility>

#include "jov/ulv/ulv_device.h"

namespace vorn::jov {
namespace {

using namespace std::chrono_literals;
using state_t = Busylight::busylight_state_t;

// The device wants a count for its flashes, and this one outlasts any call.
constexpr std::uint32_t kFlashCount = 100000;
constexpr auto kBreathDuration = 100000ms;

constexpr std::pair<Busylight::ringing_volume_e, ulv::Volume> translate_volume[] = {
    {Busylight::ringing_volume_e::Off, ulv::Volume::Mute},
    {Busylight::ringing_volume_e::VeryLow, ulv::Volume::Level1},
    {Busylight::ringing_volume_e::Low, ulv::Volume::Level3},
    {Busylight::ringing_volume_e::Medium, ulv::Volume::Level5},
    {Busylight::ringing_volume_e::High, ulv::Volume::Level6},
};

constexpr std::pair<Busylight::ringtone_e, ulv::Ringtone> translate_ringtone[] = {
    {Busylight::ringtone_e::Ringtone1, ulv::Ringtone::Tone1},
    {Busylight::ringtone_e::Ringtone2, ulv::Ringtone::Tone2},
    {Busylight::ringtone_e::Ringtone3, ulv::Ringtone::Tone3},
    {Busylight::ringtone_e::RingtoneCustom, ulv::Ringtone::Tone4},
};

constexpr std::pair<Busylight::ringing_pattern_e, ulv::PlayMode> translate_ring_pattern[] = {
    {Busylight::ringing_pattern_e::PlayOnRepeat, ulv::PlayMode::Continuous},
    {Busylight::ringing_pattern_e::PlayOnce, ulv::PlayMode::RepeatCount},
};

// Each of the following gives nothing for a value outside its enumeration.

template <typename Key, typename Value, std::size_t Size>
std::optional<Value> translate(const std::pair<Key, Value> (&table)[Size], Key key) {
    for (const auto& row : table) {
        if (row.first == key) {
            return row.second;
        }
    }
    return std::nullopt;
}

std::optional<ulv::LedLights::Request> make_led_request(const state_t& state) {
    using request_t = ulv::LedLights::Request;
    const ulv::ColorRGB color{state.red, state.green, state.blue};
    switch (state.led_pattern) {
        case Busylight::led_pattern_e::Off:
            return request_t(color, color, ulv::LEDOperation::Off);
        case Busylight::led_pattern_e::On:
            return request_t(color, color, ulv::LEDOperation::On);
        case Busylight::led_pattern_e::Pulse:
            return request_t(color, color, ulv::LEDOperation::Breath, kBreathDuration);
        case Busylight::led_pattern_e::Flash:
            return request_t(color, color, ulv::LEDOperation::Flash, kFlashCount, 100ms, 200ms);
        case Busylight::led_pattern_e::LongFlash:
            return request_t(color, color, ulv::LEDOperation::Flash, kFlashCount, 600ms, 600ms);
    }
    return std::nullopt;
}

std::optional<ulv::PlayRingtone::Request> make_ringtone_request(const state_t& state) {
    const auto ringtone = translate(translate_ringtone, state.ringtone);
    const auto mode = translate(translate_ring_pattern, state.ringing_pattern);
    if (!ringtone || !mode) {
        return std::nullopt;
    }
    switch (state.ringing_state) {
        case Busylight::ringing_state_e::Off:
            return ulv::PlayRingtone::Request(*ringtone, ulv::PlayMode::Stop);
        case Busylight::ringing_state_e::On:
            return ulv::PlayRingtone::Request(*ringtone, *mode, *mode == ulv::PlayMode::RepeatCount ? 1U : 0U);
    }
    return std::nullopt;
}

}  // namespace

CBusylight::CBusylight(std::shared_ptr<UlvDevice> device) : device_(std::move(device)) {}

result_e CBusylight::set_all(const busylight_state_t& state) {
    const auto leds = make_led_request(state);
    const auto volume = translate(translate_volume, state.ringing_volume);
    const auto ringtone = make_ringtone_request(state);
    if (!leds || !volume || !ringtone) {
        return result_e::InvalidParameter;
    }

    result_e result = device_->show_leds(*leds);
    if (result == result_e::Success) {
        result = device_->ringvolume(ulv::SetVolume::Request(*volume));
    }
    if (result == result_e::Success) {
        result = device_->play_ringtone(*ringtone);
    }
    return result;
}

}  // namespace vorn::jov
