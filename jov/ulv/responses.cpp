#include "jov/ulv/responses.h"

#include <algorithm>

namespace vorn::jov::ulv {
namespace {

constexpr std::uint8_t kHeaderLength = 3;
constexpr std::uint8_t kWideLayout = 3;

// A reply to another command is worth a further read, except in a firmware transfer, which it has broken.
constexpr result_e kForeignReply = result_e::CommandUnexpectedPacket;
constexpr result_e kBrokenTransfer = result_e::FirmwareUpdateInterruptedByOtherRequests;

void require(bool condition, result_e code, const char* message) {
    if (!condition) {
        throw ulv_request_exception(code, message);
    }
}

ReportHeader read_header(BinaryIStream& stream) {
    ReportHeader header;
    stream.get(header.report_id, header.length, header.command);
    return header;
}

// The header of a reply that has to carry a status.
ReportHeader read_status_header(BinaryIStream& stream, CommandId command, const char* too_short, const char* foreign) {
    const ReportHeader header = read_header(stream);
    require(header.length > kHeaderLength, result_e::CommandInvalidPacket, too_short);
    require(header.command == command, kForeignReply, foreign);
    return header;
}

}  // namespace

void DeviceInfoResponse::operator>>(BinaryIStream& stream) {
    header = read_header(stream);
    require(header.command == CommandId::DeviceInfo, kForeignReply, "DeviceInfo: Unexpected reply received");

    stream.get(firmware_version.third, firmware_version.second, firmware_version.first);
    stream.read(bytes_at_6.data(), bytes_at_6.size());
    stream.get(layout, number_at_13);
    if (layout == kWideLayout) {
        stream.get(numbers_at_17.emplace<0>());
    } else {
        auto& halves = numbers_at_17.emplace<1>();
        stream.get(halves[0], halves[1]);
    }

    std::uint8_t ringtone_bits = 0;
    std::uint8_t invalid_command = 0;
    stream.get(bytes_at_21[0], bytes_at_21[1], number_at_23, byte_at_27, ringtone_bits, invalid_command);
    if ((ringtone_bits & 1) != 0) {
        ringtones.insert(Ringtone::Tone1);
    }
    commands_were_valid = invalid_command != 1;

    std::array<std::uint8_t, 14> unused{};
    stream.read(unused.data(), unused.size());
    std::array<std::uint8_t, 20> text{};
    stream.read(text.data(), text.size());
    serial.assign(text.begin(), std::find(text.begin(), text.end(), 0));
}

void LedLightsResponse::operator>>(BinaryIStream& stream) {
    header = read_status_header(stream, CommandId::LedLights, "Set LED light failed: Invalid reply packet received",
                                "Set LED light failed: Unexpected reply received");
    stream.get(status);
    require(status != 1, result_e::CommandFailed, "Set LED light failed: Device reports mode unsupported by device");
    require(status == 0, result_e::CommandFailed, "Set LED light failed: unknown error");
}

void PlayRingtoneResponse::operator>>(BinaryIStream& stream) {
    header = read_status_header(stream, CommandId::PlayRingtone, "Play Ringtone failed: Invalid packet received",
                                "PlayRingtone: Unexpected reply received");
    stream.get(status);
    require(status != 1, result_e::CommandFailed, "Play Ringtone failed: Ringtone is invalid");
    require(status != 2, result_e::CommandFailed, "Play Ringtone failed: Device reports unsupported mode");
    require(status == 0, result_e::CommandFailed, "Play Ringtone failed: unknown error");
}

void SetVolumeResponse::operator>>(BinaryIStream& stream) {
    header = read_status_header(stream, CommandId::SetVolume, "Set Volume: Invalid packet received",
                                "SetVolume: Unexpected reply received");
    stream.get(byte_at_3, status);
    require(status == 0, result_e::CommandFailed, "Set Volume: returned unexpected error");
}

void TransmitDataResponse::operator>>(BinaryIStream& stream) {
    header = read_header(stream);
    stream.get(byte_at_3, number_at_4);
    require(header.command == CommandId::TransmitData, kBrokenTransfer, "TransmitData: Unexpected reply received");
}

void ChecksumResponse::operator>>(BinaryIStream& stream) {
    header = read_header(stream);
    stream.get(byte_at_3, checksum);
    require(header.command == CommandId::Checksum, kBrokenTransfer, "Checksum: Unexpected reply received");
}

void UpgradeFirmwareResponse::operator>>(BinaryIStream& stream) {
    header = read_header(stream);
    stream.get(byte_at_3);
    require(header.command == CommandId::UpgradeFirmware, kBrokenTransfer,
            "UpgradeFirmware: Unexpected reply received");
}

}  // namespace vorn::jov::ulv
