/*
 * Keeps the simulated devices in two maps and turns words of a command into calls on them.
 * Plugging constructs a device inside its map with an observer that prints to the console, and
 * unplugging destroys it. Serial numbers are unique across both maps.
 */
#include "examples/softphone/Desk.h"

#include <stdexcept>

namespace telk::example {

using simulator::BusylightOptions;
using simulator::BusylightState;
using simulator::Headset;
using simulator::HeadsetOptions;

void Desk::Plug(const std::string& kind, const std::string& serial) {
    if (m_headsets.contains(serial) || m_busylights.contains(serial)) {
        throw std::invalid_argument(serial + " is plugged in already");
    }
    // The observer is kept beyond this call, so it owns a copy of the label, such as "headset A1".
    // The console is held by reference and must outlive the device.
    const auto print = [&console = m_console, device = kind + ' ' + serial](const std::string& state) {
        console.Print(device + ' ' + state);
    };
    if (kind == "headset") {
        const auto observer = [print](std::uint8_t output) { print(Headset::Describe(output)); };
        m_headsets.try_emplace(serial, HeadsetOptions{.serial = serial, .observer = observer});
    } else if (kind == "busylight") {
        const auto observer = [print](const BusylightState& state) { print(state.Describe()); };
        m_busylights.try_emplace(serial, BusylightOptions{.serial = serial, .observer = observer});
    } else {
        throw std::invalid_argument("'" + kind + "' is neither headset nor busylight");
    }
}

void Desk::Unplug(const std::string& serial) {
    // Both maps are tried, and each erase() returns how many entries went; a sum of 0 means that
    // neither knew the serial.
    if (m_headsets.erase(serial) + m_busylights.erase(serial) == 0) {
        throw std::invalid_argument(serial + " is not plugged in");
    }
}

void Desk::Press(const std::string& serial, const std::string& button) {
    const auto found = m_headsets.find(serial);
    // The serial of a busylight ends here too, as only headsets have buttons.
    if (found == m_headsets.end()) {
        throw std::invalid_argument("no headset " + serial + " is plugged in");
    }
    auto& headset = found->second;
    if (button == "offhook" || button == "onhook") {
        // One call serves both words: "offhook" passes true, "onhook" false.
        headset.SetHook(button == "offhook");
    } else if (button == "flash") {
        headset.PressFlash();
    } else if (button == "mute") {
        headset.PressMute();
    } else if (button == "redial") {
        headset.PressRedial();
    } else if (button == "drop") {
        headset.PressDrop();
    } else {
        throw std::invalid_argument("'" + button + "' is none of offhook, onhook, flash, mute, redial and drop");
    }
}

}  // namespace telk::example
