#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "jov/ulv/request_response.h"

// The requests of the seven commands, as plain values. A time that the report cannot hold is logged and replaced by
// the nearest that it can.
namespace vorn::jov::ulv {

class DeviceInfoRequest final : public UlvRequestResponse::Request {
public:
    void operator<<(BinaryOStream& stream) const override;
};

class LedLightsRequest final : public UlvRequestResponse::Request {
public:
    using milliseconds = std::chrono::milliseconds;

    LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation);
    LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation, std::uint32_t flash_count,
                     milliseconds on_time, milliseconds off_time);
    LedLightsRequest(ColorRGB first, ColorRGB second, LEDOperation operation, milliseconds breath_duration);

    void operator<<(BinaryOStream& stream) const override;

private:
    ColorRGB first_;
    ColorRGB second_;
    LEDOperation operation_;
    std::uint32_t flash_count_ = 0;
    milliseconds on_time_{};
    milliseconds off_time_{};
    milliseconds breath_duration_{};
};

class PlayRingtoneRequest final : public UlvRequestResponse::Request {
public:
    // For RepeatCount the parameter is the count.
    PlayRingtoneRequest(Ringtone ringtone, PlayMode mode, std::uint32_t parameter = 0)
        : ringtone_(ringtone), mode_(mode), parameter_(parameter) {}
    PlayRingtoneRequest(Ringtone ringtone, PlayMode mode, std::chrono::milliseconds duration);

    void operator<<(BinaryOStream& stream) const override;

private:
    Ringtone ringtone_;
    PlayMode mode_;
    std::uint32_t parameter_;
};

class SetVolumeRequest final : public UlvRequestResponse::Request {
public:
    explicit SetVolumeRequest(Volume volume) : volume_(volume) {}

    void operator<<(BinaryOStream& stream) const override;

private:
    Volume volume_;
};

class TransmitDataRequest final : public UlvRequestResponse::Request {
public:
    using block_t = std::array<std::uint8_t, 60>;

    explicit TransmitDataRequest(DataType type) : type_(type) {}
    TransmitDataRequest(DataType type, const block_t& block) : type_(type), block_(block) {}

    DataType get_data_type() const { return type_; }

    void operator<<(BinaryOStream& stream) const override;

private:
    DataType type_;
    std::optional<block_t> block_;
};

class ChecksumRequest final : public UlvRequestResponse::Request {
public:
    ChecksumRequest(DataType type, std::uint32_t parameter) : type_(type), parameter_(parameter) {}

    void operator<<(BinaryOStream& stream) const override;

private:
    DataType type_;
    std::uint32_t parameter_;
};

class UpgradeFirmwareRequest final : public UlvRequestResponse::Request {
public:
    void operator<<(BinaryOStream& stream) const override;
};

}  // namespace vorn::jov::ulv
