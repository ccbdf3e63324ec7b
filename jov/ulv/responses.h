#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "jov/ulv/request_response.h"

// The replies to the seven commands, as plain values. What has no known meaning is kept under the place where it
// stands in the report.
namespace vorn::jov::ulv {

struct DeviceInfoResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    Version firmware_version;
    std::array<std::uint8_t, 6> bytes_at_6{};
    std::uint8_t layout = 0;
    std::uint32_t number_at_13 = 0;
    std::variant<std::uint32_t, std::array<std::uint16_t, 2>> numbers_at_17;  // The layout says which.
    std::array<std::uint8_t, 2> bytes_at_21{};
    std::uint32_t number_at_23 = 0;
    std::uint8_t byte_at_27 = 0;
    std::set<Ringtone> ringtones;
    bool commands_were_valid = true;
    std::string serial;
};

struct LedLightsResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t status = 0;
};

struct PlayRingtoneResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t status = 0;
};

struct SetVolumeResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t byte_at_3 = 0;
    std::uint8_t status = 0;
};

struct TransmitDataResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t byte_at_3 = 0;
    std::uint32_t number_at_4 = 0;
};

struct ChecksumResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t byte_at_3 = 0;
    std::uint32_t checksum = 0;
};

struct UpgradeFirmwareResponse final : UlvRequestResponse::Response {
    void operator>>(BinaryIStream& stream) override;

    std::uint8_t byte_at_3 = 0;
};

}  // namespace vorn::jov::ulv
