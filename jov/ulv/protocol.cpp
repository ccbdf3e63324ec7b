#include "jov/ulv/protocol.h"

#include <utility>

#include "jov/base/format_logger.h"

namespace vorn::jov::ulv {
namespace {

constexpr bool kFlush = true;
constexpr bool kNoFlush = false;

// For a command whose reply says no more than how it went.
template <typename CommandType>
result_e send(RawDeviceIO& io, const typename CommandType::Request& request, bool flush) {
    typename CommandType::Response response;
    return CommandType(request).send_command(io, response, flush);
}

}  // namespace

Protocol::Protocol(std::shared_ptr<RawDeviceIO> io) : io_(std::move(io)) {}

result_e Protocol::get_device_serial_number(std::string& serial) {
    DeviceInfo::Response info;
    const result_e result = query_device_info(info);
    if (result == result_e::Success) {
        serial = info.serial;
    }
    return result;
}

result_e Protocol::get_device_firmware_version(FirmwareVersion& version) {
    DeviceInfo::Response info;
    const result_e result = query_device_info(info);
    if (result == result_e::Success) {
        version = info.firmware_version.to_firmware_version();
    }
    return result;
}

result_e Protocol::show_leds(const LedLights::Request& request) {
    return send<LedLights>(*io_, request, kFlush);
}

result_e Protocol::ringvolume(const SetVolume::Request& request) {
    return send<SetVolume>(*io_, request, kFlush);
}

result_e Protocol::play_ringtone(const PlayRingtone::Request& request) {
    return send<PlayRingtone>(*io_, request, kFlush);
}

result_e Protocol::transmit_firmware_block(const TransmitData::Request& request) {
    return send<TransmitData>(*io_, request, request.get_data_type() != DataType::Continuation);
}

result_e Protocol::data_checksum(const Checksum::Request& request, std::uint32_t& checksum) {
    Checksum::Response response;
    const result_e result = Checksum(request).send_command(*io_, response, kNoFlush);
    checksum = response.checksum;
    return result;
}

result_e Protocol::update_firmware() {
    return send<UpgradeFirmware>(*io_, {}, kNoFlush);
}

result_e Protocol::query_device_info(DeviceInfo::Response& info) {
    const result_e result = device_info_.send_command(*io_, info, kFlush);
    if (result == result_e::Success && !info.commands_were_valid) {
        format_logger.error("ULV device received an invalid command");
    }
    return result;
}

}  // namespace vorn::jov::ulv
