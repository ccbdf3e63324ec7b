#pragma once

#include <cstddef>
#include <cstdint>

#include "jov/base/firmware_version.h"

// The busylight's protocol: the host sends a request and the device answers with the same command byte. Every report
// has the same size, begins with a ReportHeader and is padded with zeros.
namespace vorn::jov::ulv {

inline constexpr std::size_t kReportSize = 64;

enum class CommandId : std::uint8_t {
    DeviceInfo = 0x01,
    LedLights = 0x02,
    PlayRingtone = 0x04,
    TransmitData = 0x05,
    Checksum = 0x06,
    UpgradeFirmware = 0x07,
    SetVolume = 0x08,
};

struct ReportHeader {
    std::uint8_t report_id = 0;
    std::uint8_t length = 0;  // Counted from the report id.
    CommandId command{};
};

struct ColorRGB {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Version {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::uint8_t third = 0;

    FirmwareVersion to_firmware_version() const { return FirmwareVersion::ulv(first, second, third); }
};

enum class LEDOperation : std::uint8_t { Off = 0, On = 1, Flash = 2, Breath = 3 };
enum class PlayMode : std::uint8_t { Stop = 0, Continuous = 1, RepeatCount = 3 };
enum class Volume : std::uint8_t { Mute = 0, Level1 = 1, Level3 = 3, Level5 = 5, Level6 = 6 };
enum class Ringtone : std::uint8_t { Tone1 = 0, Tone2 = 1, Tone3 = 2, Tone4 = 3 };

// The kind of data in a firmware transfer. Any other number may be cast to it.
enum class DataType : std::uint8_t {
    Continuation = 0xFF,  // Sent without first dropping stale reports.
};

}  // namespace vorn::jov::ulv
