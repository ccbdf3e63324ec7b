#include "jov/ulv/requests.h"

#include <limits>

#include "jov/base/format_logger.h"

namespace vorn::jov::ulv {
namespace {

using std::chrono::milliseconds;

constexpr std::uint8_t kReportId = 0x01;

constexpr milliseconds kMinFlashTime{20};
constexpr milliseconds kMaxFlashTime{std::numeric_limits<std::uint16_t>::max()};
constexpr milliseconds kMaxDuration{std::numeric_limits<std::uint32_t>::max()};

void put_header(BinaryOStream& stream, std::uint8_t length, CommandId command) {
    stream.put(kReportId, length, command);
}

// Both log the given line when they change the time.

void limit_above(milliseconds& time, milliseconds limit, fmt::format_string<milliseconds::rep> line) {
    if (time > limit) {
        time = limit;
        format_logger.error(line, limit.count());
    }
}

void limit_below(milliseconds& time, milliseconds limit, fmt::format_string<> line) {
    if (time < limit) {
        time = limit;
        format_logger.error(line);
    }
}

void put_flash_times(BinaryOStream& stream, milliseconds on, milliseconds off) {
    limit_above(on, kMaxFlashTime, "ULV flash on time exceeds limit: {} ms");
    limit_above(off, kMaxFlashTime, "ULV flash off time exceeds limit: {} ms");
    limit_below(on, kMinFlashTime, "ULV flash on time must be >= 20 ms");
    limit_below(off, kMinFlashTime, "ULV flash off time must be >= 20 ms");
    stream.put(static_cast<std::uint16_t>(on.count()), static_cast<std::uint16_t>(off.count()));
}

void put_breath_duration(BinaryOStream& stream, milliseconds duration) {
    limit_above(duration, kMaxDuration, "ULV breath duration exceeds limit: {} ms");
    limit_below(duration, milliseconds::zero(), "ULV breath duration must be positive, >= 0 ms");
    stream.put(static_cast<std::uint64_t>(duration.count()));
}

std::uint32_t to_play_parameter(milliseconds duration) {
    limit_above(duration, kMaxDuration, "ULV Play Ringtone duration exceeds limit: {} ms");
    limit_below(duration, milliseconds::zero(), "ULV Play Ringtone duration must be positive, >= 0 ms");
    return static_cast<std::uint32_t>(duration.count());
}

}  // namespace

void DeviceInfoRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x03, CommandId::DeviceInfo);
}

LedLightsRequest::LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation)
    : first_(first), second_(second), operation_(operation) {}

LedLightsRequest::LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation, std::uint32_t flash_count,
                                   milliseconds on_time, milliseconds off_time)
    : first_(first),
      second_(second),
      operation_(operation),
      flash_count_(flash_count),
      on_time_(on_time),
      off_time_(off_time) {}

LedLightsRequest::LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation,
                                   milliseconds breath_duration)
    : first_(first), second_(second), operation_(operation), breath_duration_(breath_duration) {}

void LedLightsRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x12, CommandId::LedLights);  // The length with the flash times, whatever the operation.
    for (const ColorRGB& color : {first_, second_}) {
        stream.put(color.red, color.green, color.blue);
    }
    stream.put(operation_, flash_count_);
    if (operation_ == LEDOperation::Flash) {
        put_flash_times(stream, on_time_, off_time_);
    } else if (operation_ == LEDOperation::Breath) {
        put_breath_duration(stream, breath_duration_);
    }
}

PlayRingtoneRequest::PlayRingtoneRequest(Ringtone ringtone, PlayMode mode, milliseconds duration)
    : PlayRingtoneRequest(ringtone, mode, to_play_parameter(duration)) {}

void PlayRingtoneRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x09, CommandId::PlayRingtone);
    stream.put(ringtone_, mode_, parameter_);
}

void SetVolumeRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x04, CommandId::SetVolume);
    stream.put(volume_);
}

void TransmitDataRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, block_ ? 0x40 : 0x04, CommandId::TransmitData);
    stream.put(type_);
    if (block_) {
        stream.write(block_->data(), block_->size());
    }
}

void ChecksumRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x08, CommandId::Checksum);
    stream.put(type_, parameter_);
}

void UpgradeFirmwareRequest::operator<<(BinaryOStream& stream) const {
    put_header(stream, 0x03, CommandId::UpgradeFirmware);
}

}  // namespace vorn::jov::ulv
