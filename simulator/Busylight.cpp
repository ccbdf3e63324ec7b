/*
 * Plays a USB busylight that answers each output report with an input report. The setReport
 * handler stalls reports of the wrong type, id or size and passes the others to Serve, which has
 * Execute carry them out and Reply build the answer. Light and volume requests only change
 * m_pending; the ringtone request copies it into the recorded states. The answer mode can replace,
 * damage or suppress the reply.
 */
#include "simulator/Busylight.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <IOKit/usb/IOUSBLib.h>

namespace simulator {
namespace {

using Pattern = BusylightState::Pattern;

constexpr Usage kBusylightUsage{0xFF00, 0x01};

// Both ways a report is its id, a length, a command and then what the command needs.
constexpr std::size_t kReportSize = 64;
constexpr std::uint8_t kReportId = 1;

enum Command : std::uint8_t { kDeviceInfo = 0x01, kLights = 0x02, kUnused = 0x03, kRingtone = 0x04, kVolume = 0x08 };
enum LightOperation : std::uint8_t { kLightOff = 0, kLightOn = 1, kLightFlash = 2, kLightBreath = 3 };
enum PlayMode : std::uint8_t { kStop = 0, kContinuous = 1, kRepeatCount = 3 };

constexpr std::uint8_t kAccepted = 0;
constexpr std::uint8_t kRefused = 1;

constexpr int kShortestLongFlashMs = 500;
constexpr std::size_t kSerialOffset = 44;

// Indexed by the value of Pattern, so both must keep the same order.
constexpr const char* kPatternNames[] = {"Off", "On", "Pulse", "Flash", "LongFlash"};

// Bytes 14 and 15 hold a little-endian time in milliseconds that tells the two flashes apart: F3
// 01 is 499 and gives Flash, F4 01 is 500 and gives LongFlash. The fixed indexes rely on the
// handler's size check.
std::optional<Pattern> ReadPattern(const Bytes& request) {
    switch (request[9]) {
        case kLightOff:
            return Pattern::Off;
        case kLightOn:
            return Pattern::On;
        case kLightFlash:
            return (request[14] | request[15] << 8) < kShortestLongFlashMs ? Pattern::Flash : Pattern::LongFlash;
        case kLightBreath:
            return Pattern::Pulse;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string BusylightState::Describe() const {
    char text[32];
    std::snprintf(text, sizeof text, "#%06X %s%s", colour, kPatternNames[static_cast<int>(pattern)],
                  ringing ? " ringing" : "");
    return text;
}

Busylight::Busylight(BusylightOptions options)
    : m_identity(Complete({options.vendorId, options.productId, options.product, options.serial, options.location})),
      m_states(std::move(options.observer)),
      m_keepsRequests(options.keepsRequests),
      m_connection(Description()) {
    // Plugged in last, when all members that the handler uses exist.
    Plug();
}

telk::standin::DeviceDescription Busylight::Description() {
    auto hid = DescribeHidInterface(m_identity, {kBusylightUsage}, kReportSize);
    hid.setReport = [this](IOHIDReportType type, std::uint8_t reportId, const Bytes& report) {
        if (type != kIOHIDReportTypeOutput || reportId != kReportId || report.size() != kReportSize) {
            return kIOUSBPipeStalled;
        }
        Serve(report);
        return kIOReturnSuccess;
    };

    auto device = DescribeUsbDevice(m_identity, {kHidClass});
    device.hid.push_back(std::move(hid));
    return device;
}

void Busylight::Serve(const Bytes& request) {
    if (m_keepsRequests) {
        m_requests.Add(request);
    }
    // Read once, so that a SetAnswer from another thread cannot change the mode halfway through a
    // request.
    const Answer answer = m_answer;
    if (answer == Answer::Never) {
        return;
    }
    std::optional<BusylightState> complete;
    Bytes stray;
    Bytes reply;
    {
        // Released before the observer and SendInput run, because a report written from there on
        // the same thread comes back to this mutex.
        const telk::MutexLock lock(m_serveMutex);
        if (answer == Answer::AfterStrayReply) {
            stray = Reply(kUnused, kAccepted);
        }
        const bool obeys = answer == Answer::Properly || answer == Answer::AfterStrayReply;
        // Execute runs before Reply is entered, so a volume reply already carries the new volume.
        // A mode that does not obey leaves m_pending as it was.
        reply = Reply(request[2], obeys ? Execute(request, complete) : kRefused);
    }
    if (answer == Answer::WithBadLength) {
        reply[1] = 3;
    } else if (answer == Answer::Truncated) {
        reply.resize(kReportSize / 2);
    }
    // Recorded before the reply goes out, so a host that has the reply to its ringtone request
    // finds the state in LastState.
    if (complete) {
        m_states.Add(*complete);
    }
    if (!stray.empty()) {
        m_connection.SendInput(0, stray);
    }
    m_connection.SendInput(0, reply);
}

std::uint8_t Busylight::Execute(const Bytes& request, std::optional<BusylightState>& complete) {
    const std::uint8_t length = request[1];
    const std::uint8_t command = request[2];
    if (command == kDeviceInfo && length == 3) {
        return kAccepted;
    }
    // ReadPattern looks at the bytes of any command, but its result counts only for a light
    // request. An unknown light operation is refused before the colour changes.
    if (const auto pattern = ReadPattern(request); command == kLights && length == 0x12 && pattern) {
        m_pending.colour = request[3] << 16 | request[4] << 8 | request[5];
        m_pending.pattern = *pattern;
        return kAccepted;
    }
    if (command == kVolume && length == 4 && request[3] <= 6) {
        m_pending.volume = request[3];
        return kAccepted;
    }
    const std::uint8_t mode = request[4];
    if (command == kRingtone && length == 9 && request[3] <= 3 &&
        (mode == kStop || mode == kContinuous || mode == kRepeatCount)) {
        m_pending.ringtone = request[3];
        m_pending.ringing = mode != kStop;
        m_pending.playOnce = mode == kRepeatCount;
        // m_pending is kept, so a later ringtone request alone completes a state with the same
        // light and volume.
        complete = m_pending;
        return kAccepted;
    }
    return kRefused;
}

Bytes Busylight::Reply(std::uint8_t command, std::uint8_t status) const {
    Bytes reply{kReportId, 4, command, status};
    if (command == kVolume) {
        reply = {kReportId, 5, command, m_pending.volume, status};
    } else if (command == kDeviceInfo) {
        // The firmware version 1.2.7 is stored with its last number first. Byte 3 belongs to it,
        // which is why the status goes to byte 29 instead.
        reply = {kReportId, kReportSize, command, 7, 2, 1};
        reply.resize(kReportSize);
        reply[28] = 1;       // It has the first ringtone.
        reply[29] = status;  // The invalid-command flag.
        // At most 64 - 44 = 20 characters fit; a longer serial number would be copied past the end
        // of the reply.
        const std::string serial = m_identity.serial.substr(0, kReportSize - kSerialOffset);
        std::copy(serial.begin(), serial.end(), reply.begin() + kSerialOffset);
    }
    reply.resize(kReportSize);
    return reply;
}

}  // namespace simulator
