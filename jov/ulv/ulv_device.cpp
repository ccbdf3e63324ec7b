#include "jov/ulv/ulv_device.h"

#include <string>
#include <utility>

#include "jov/base/deferred_call.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/tables/formatters.h"
#include "jov/ulv/cbusylight.h"

namespace vorn::jov {

UlvDevice::UlvDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, const hardware_id_t& id)
    : PlainUsbDevice(std::move(enumerator), id, device_family_e::Ulv) {}

std::unique_ptr<Busylight> UlvDevice::create_busylight_interface() {
    return std::make_unique<CBusylight>(std::static_pointer_cast<UlvDevice>(shared_from_this()));
}

void UlvDevice::invalidate_io_interfaces() {
    CDevice::invalidate_io_interfaces();
    const telk::MutexLock lock(io_mutex_);
    protocol_.reset();
}

void UlvDevice::query_details() {
    const auto protocol = get_protocol();
    begin_query(protocol);
    const deferred_call end([&] { end_query(protocol); });
    query_serial(*protocol);
    query_firmware_version(*protocol);
}

// Without this, a busylight that does not answer would hold up its own removal for a minute.
void UlvDevice::cancel_tasks() {
    const telk::MutexLock lock(query_mutex_);
    if (const auto protocol = std::exchange(queried_protocol_, nullptr)) {
        protocol->cancel_io();
    }
}

std::shared_ptr<ulv::Protocol> UlvDevice::get_protocol() {
    const telk::MutexLock lock(io_mutex_);
    if (!protocol_) {
        protocol_ = std::make_shared<ulv::Protocol>(create_io_interface());
    }
    return protocol_;
}

void UlvDevice::query_serial(ulv::Protocol& protocol) {
    std::string serial;
    if (const result_e result = protocol.get_device_serial_number(serial); result != result_e::Success) {
        throw_if_stopping();
        format_logger.error("UlvDevice::query_details: could not query ulv serial, error: {}", result);
        return;
    }
    get_details().set_protocol_serial(serial, [this](const std::string& candidate) {
        const bool valid = validate_serial_number(candidate);
        if (!valid) {
            format_logger.error("UlvDevice::query_details: ulv serial '{}' via protocol does not pass validation",
                                device_details_t::obfuscate_serial(candidate));
        }
        return valid;
    });
}

void UlvDevice::query_firmware_version(ulv::Protocol& protocol) {
    FirmwareVersion version;
    if (const result_e result = protocol.get_device_firmware_version(version); result != result_e::Success) {
        throw_if_stopping();
        format_logger.error("UlvDevice::query_details: could not query fw version, error: {}", result);
        return;
    }
    get_details().set_firmware_version(version);
}

// A stop is requested before cancel_tasks() is called, so either this sees the request or that sees the protocol.
void UlvDevice::begin_query(std::shared_ptr<ulv::Protocol> protocol) {
    const telk::MutexLock lock(query_mutex_);
    throw_if_stopping();
    queried_protocol_ = std::move(protocol);
}

// A cancelled protocol can transfer nothing more. The device may still be in use, so its next user gets a new one.
void UlvDevice::end_query(const std::shared_ptr<ulv::Protocol>& protocol) {
    telk::UniqueLock query_lock(query_mutex_);
    const bool cancelled = std::exchange(queried_protocol_, nullptr) == nullptr;
    query_lock.unlock();

    const telk::MutexLock lock(io_mutex_);
    if (cancelled && protocol_ == protocol) {
        protocol_.reset();
    }
}

// The listeners hear no details of a device whose query was cut short.
void UlvDevice::throw_if_stopping() const {
    if (is_stopping()) {
        throw jov_exception(result_e::DeviceRemoved, "ULV device is being stopped");
    }
}

}  // namespace vorn::jov
