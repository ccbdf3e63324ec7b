/*
 * Supplies a busylight whose writes go to a function of the test, a fake device that hands it out,
 * and a short text of a light state for tests to compare.
 */
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/FakeDevice.h"

namespace telk::test {

using LightState = jov::Busylight::busylight_state_t;

// Colour and LED pattern, as in "FF0000 LongFlash", followed by " ringing" if it does.
inline std::string Look(const LightState& state) {
    // The numeric value of led_pattern is the index, so the order here must follow that
    // enumeration, from 0 for Off to 4 for LongFlash.
    constexpr const char* kPatterns[] = {"Off", "On", "Pulse", "Flash", "LongFlash"};
    // Six hex digits, the space and the terminating null fill the eight bytes exactly.
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02X%02X%02X ", state.red, state.green, state.blue);
    return colour + std::string(kPatterns[static_cast<int>(state.led_pattern)]) +
           (state.ringing_state == jov::Busylight::ringing_state_e::On ? " ringing" : "");
}

class FakeBusylight : public jov::Busylight {
public:
    using Write = std::function<jov::result_e(const LightState&)>;

    explicit FakeBusylight(Write write) : m_write(std::move(write)) {}

    jov::result_e set_all(const LightState& state) override { return m_write(state); }

private:
    const Write m_write;
};

inline std::shared_ptr<FakeDevice> BusylightDevice(const std::string& id, const FakeBusylight::Write& write) {
    auto device = std::make_shared<FakeDevice>();
    device->instanceId = id;
    device->makeBusylight = [write] { return std::make_unique<FakeBusylight>(write); };
    return device;
}

}  // namespace telk::test
