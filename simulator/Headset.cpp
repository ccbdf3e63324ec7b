/*
 * Simulates a headset whose reports are two bytes, the report id and a set of bits. Output reports
 * from the host pass through the setReport handler into the recorder, which calls the observer if
 * there is one. Button presses go the other way, through SendButtons, which adds the hook level
 * and the optional shift. One mutex covers the hook level and the sending of button reports, so
 * their order matches the order of the changes.
 */
#include "simulator/Headset.h"

#include <cstdio>
#include <utility>

#include <IOKit/usb/IOUSBLib.h>

namespace simulator {
namespace {

// The bits of the input byte.
constexpr std::uint8_t kHookButton = 0x01;
constexpr std::uint8_t kFlashButton = 0x02;
constexpr std::uint8_t kRedialButton = 0x04;
constexpr std::uint8_t kMuteButton = 0x08;
constexpr std::uint8_t kDropButton = 0x10;

constexpr std::size_t kReportSize = 2;

constexpr Usage kTelephony{0x000B, 0x05};
constexpr Usage kCallControl{0xFFFF, 0x01};
constexpr Usage kShiftedCallControl{0xFF58, 0x01};
constexpr Usage kHookSwitch{0xFF13, 0x20};
constexpr Usage kOffHookLed{0xFF95, 0x17};

// Some outputs consist of two bits, such as ring with 0x09 = 0x08 + 0x01.
constexpr std::pair<std::uint8_t, const char*> kOutputNames[] = {
    {Headset::kOffHook, "offhook"}, {Headset::kRing, "ring"}, {Headset::kMute, "mute"},
    {Headset::kOnline, "online"},   {Headset::kHold, "hold"}, {Headset::kVendor, "vendor"},
};

}  // namespace

std::string Headset::Describe(std::uint8_t output) {
    char number[5];
    std::snprintf(number, sizeof number, "0x%02X", output);
    std::string text = number;
    for (const auto& [bits, name] : kOutputNames) {
        // Asks for all bits of a name: 0x89 holds both bits of 0x09 and so reads as ring, while
        // 0x08 alone gets no name.
        if ((output & bits) == bits) {
            text.append(" ").append(name);
        }
    }
    return text;
}

Headset::Headset(HeadsetOptions options)
    : m_options(std::move(options)), m_outputs(m_options.observer), m_connection(Description()) {
    Plug();
}

telk::standin::DeviceDescription Headset::Description() {
    // Completed once for both descriptions below; a second call would make up another location and
    // serial number.
    const Identity identity =
        Complete({m_options.vendorId, m_options.productId, m_options.product, m_options.serial, m_options.location});
    const std::vector<Usage> usualUsages{kTelephony, m_options.shifted ? kShiftedCallControl : kCallControl};

    auto hid = DescribeHidInterface(identity, m_options.usages.empty() ? usualUsages : m_options.usages, kReportSize);
    if (m_options.describesReportIds) {
        hid.elements = {{kHookSwitch.page, kHookSwitch.id, m_options.inputReportId},
                        {kOffHookLed.page, kOffHookLed.id, m_options.outputReportId}};
    }
    hid.setReport = [this](IOHIDReportType type, std::uint8_t reportId, const Bytes& report) {
        // The id arrives twice, as an argument and as the first byte, and both have to match.
        // Whatever is refused here never reaches the recorder.
        if (type != kIOHIDReportTypeOutput || reportId != m_options.outputReportId || report.size() != kReportSize ||
            report[0] != reportId) {
            return kIOUSBPipeStalled;
        }
        m_outputs.Add(report[1]);
        return kIOReturnSuccess;
    };

    // Without a handler, control requests other than those for strings stall.
    auto device = DescribeUsbDevice(identity, {kHidClass});
    device.hid.push_back(std::move(hid));
    return device;
}

void Headset::SetHook(bool offHook) {
    const telk::MutexLock lock(m_buttonMutex);
    m_offHook = offHook;
    // Sends a report even when the level is unchanged, with no other button down.
    SendButtons(0);
}

void Headset::PressFlash() {
    Press(kFlashButton);
}

void Headset::PressRedial() {
    Press(kRedialButton);
}

void Headset::PressMute() {
    Press(kMuteButton);
}

void Headset::PressDrop() {
    Press(kDropButton);
}

void Headset::Press(std::uint8_t button) {
    // Held across both reports, so that no hook change or other press comes between down and up.
    const telk::MutexLock lock(m_buttonMutex);
    SendButtons(button);
    SendButtons(0);
}

void Headset::SendButtons(std::uint8_t buttons) {
    // With the hook off, flash sends 0x02 + 0x01 = 0x03 and then 0x01; a shifted headset sends
    // 0x06 and then 0x02.
    const int input = buttons | (m_offHook ? kHookButton : 0);
    SendReport({m_options.inputReportId, static_cast<std::uint8_t>(m_options.shifted ? input << 1 : input)});
}

}  // namespace simulator
