#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "jov/base/firmware_version.h"
#include "jov/seam/device_io.h"
#include "jov/ulv/commands.h"
#include "util/Mutex.h"

namespace vorn::jov::ulv {

// The commands of one busylight, over its raw interface. The device shares it with the calls in flight.
//
// Each operation waits up to 30 seconds for the reply, and throws jov_exception with DeviceRemoved when the device goes
// meanwhile. Any thread may call it; the exchanges run one at a time.
class Protocol {
public:
    explicit Protocol(std::shared_ptr<RawDeviceIO> io);

    // Only success writes the value.
    result_e get_device_serial_number(std::string& serial);
    result_e get_device_firmware_version(FirmwareVersion& version);

    result_e show_leds(const LedLights::Request& request);
    result_e ringvolume(const SetVolume::Request& request);
    result_e play_ringtone(const PlayRingtone::Request& request);

    result_e transmit_firmware_block(const TransmitData::Request& request);
    // Writes the checksum whatever the result; it is 0 when no reply was read.
    result_e data_checksum(const Checksum::Request& request, std::uint32_t& checksum);
    result_e update_firmware();

    // Makes the exchange under way and every later one answer IoAborted. Any thread may call it.
    result_e cancel_io() { return io_->cancel_io(); }

private:
    result_e exchange(UlvRequestResponse& command, UlvRequestResponse::Response& response, bool flush);
    // For a command whose reply says no more than how it went.
    template <typename CommandType>
    result_e send(const typename CommandType::Request& request, bool flush);
    result_e query_device_info(DeviceInfo::Response& info);

    const std::shared_ptr<RawDeviceIO> io_;
    DeviceInfo device_info_;

    // Exchanges that overlap drop each other's replies as stale, and then wait out their time-out. They meet whenever
    // a busylight is plugged in: its worker asks for the details while its first state is being written.
    telk::Mutex exchange_mutex_;
};

}  // namespace vorn::jov::ulv
