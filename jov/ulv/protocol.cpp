#include "jov/ulv/protocol.h"

#include <utility>

#include "jov/base/format_logger.h"

namespace vorn::jov::ulv {
namespace {

constexpr bool kFlush = true;
constexpr bool kNoFlush = false;

}  // namespace

Protocol::Protocol(std::shared_ptr<RawDeviceIO> io) : io_(std::move(io)) {}

result_e Protocol::exchange(UlvRequestResponse& command, UlvRequestResponse::Response& response, bool flush) {
    const telk::MutexLock lock(exchange_mutex_);
    return command.send_command(*io_, response, flush);
}

template <typename CommandType>
result_e Protocol::send(const typename CommandType::Request& request, bool flush) {
    CommandType command(request);
    typename CommandType::Response response;
    return exchange(command, response, flush);
}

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
    return send<LedLights>(request, kFlush);
}

result_e Protocol::ringvolume(const SetVolume::Request& request) {
    return send<SetVolume>(request, kFlush);
}

result_e Protocol::play_ringtone(const PlayRingtone::Request& request) {
    return send<PlayRingtone>(request, kFlush);
}

result_e Protocol::transmit_firmware_block(const TransmitData::Request& request) {
    return send<TransmitData>(request, request.get_data_type() != DataType::Continuation);
}

result_e Protocol::data_checksum(const Checksum::Request& request, std::uint32_t& checksum) {
    Checksum command(request);
    Checksum::Response response;
    const result_e result = exchange(command, response, kNoFlush);
    checksum = response.checksum;
    return result;
}

result_e Protocol::update_firmware() {
    return send<UpgradeFirmware>({}, kNoFlush);
}

result_e Protocol::query_device_info(DeviceInfo::Response& info) {
    const result_e result = exchange(device_info_, info, kFlush);
    if (result == result_e::Success && !info.commands_were_valid) {
        format_logger.error("ULV device received an invalid command");
    }
    return result;
}

}  // namespace vorn::jov::ulv
