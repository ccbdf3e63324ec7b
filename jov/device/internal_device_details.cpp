/*
 * Stores the facts known about a device and derives its valid serial, device id and wireless
 * address from them, all under one mutex. Public setters take the lock, store the raw value and
 * call the private functions, which expect the lock to be held. The serial is chosen before the
 * device id, because the id prefers the serial to an address. The validator comes with the call
 * and is not kept, so setting an address renews the id but does not judge the serials again.
 */
#include "jov/device/internal_device_details.h"

#include <cstddef>
#include <cstdint>

#include "jov/base/format_logger.h"
#include "jov/base/platform.h"
#include "jov/tables/device_ids.h"

namespace vorn::jov {
namespace {

// The usual text form: 32 hex digits and 4 hyphens, without braces. Only the length is checked,
// not the characters.
constexpr std::size_t kGuidLength = 36;

using serial_bytes_t = std::vector<std::uint8_t>;
using joined_bytes_t = decltype(fmt::join(std::declval<const serial_bytes_t&>(), ""));

// Whether the serial is valid. One that is not even printable is logged with the given line and emptied.
bool check_serial(std::string& serial, const internal_device_details_t::validator_t& validator,
                  fmt::format_string<joined_bytes_t> discard_line) {
    if (serial.empty()) {
        return false;
    }
    if (validator(serial)) {
        return true;
    }
    // A serial that is printable but invalid stays stored, so a later call with another validator
    // may accept it.
    if (!Platform::is_printable(serial)) {
        // As unsigned bytes, the characters print as numbers: the bytes 1 and 255 give "01,ff".
        const serial_bytes_t bytes(serial.begin(), serial.end());
        format_logger.debug(discard_line, fmt::join(bytes, ","));
        // Empties the caller's field itself, so get_hardware_serial() returns nothing once the
        // system's serial was discarded.
        serial.clear();
    }
    return false;
}

}  // namespace

internal_device_details_t::internal_device_details_t(const hardware_id_t& id) {
    // Needs no lock, as no other thread can know the object yet.
    set_hw_id_private(id);
}

void internal_device_details_t::set_hw_id(const hardware_id_t& id, const validator_t& validator) {
    const telk::MutexLock lock(mutex_);
    set_hw_id_private(id);
    revalidate_serial_private(validator);
}

void internal_device_details_t::revalidate_serial(const validator_t& validator) {
    const telk::MutexLock lock(mutex_);
    revalidate_serial_private(validator);
}

void internal_device_details_t::set_protocol_serial(const std::string& serial, const validator_t& validator) {
    const telk::MutexLock lock(mutex_);
    protocol_serial_ = serial;
    // Judged here as well because update_serial() returns before the protocol step when an earlier
    // serial is valid.
    protocol_serial_valid_ = validator(serial);
    revalidate_serial_private(validator);
}

void internal_device_details_t::set_bd_addr(const bdaddr_t& address) {
    const telk::MutexLock lock(mutex_);
    bd_addr_ = address;
    update_wireless();
    update_device_id();
}

void internal_device_details_t::set_dect_addr(const dect_addr_t& address) {
    const telk::MutexLock lock(mutex_);
    dect_addr_ = address;
    update_wireless();
    update_device_id();
}

void internal_device_details_t::set_firmware_version(const FirmwareVersion& version) {
    const telk::MutexLock lock(mutex_);
    firmware_version_ = version;
}

void internal_device_details_t::set_components(const std::vector<component_info_t>& components) {
    const telk::MutexLock lock(mutex_);
    components_ = components;
}

void internal_device_details_t::set_display_name(const std::string& name) {
    const telk::MutexLock lock(mutex_);
    display_name_ = name;
}

void internal_device_details_t::set_product_guid(const std::string& guid) {
    const telk::MutexLock lock(mutex_);
    if (guid.size() == kGuidLength) {
        product_guid_ = guid;
    }
}

device_details_t internal_device_details_t::get_device_details() const {
    // One lock for the whole copy makes the fields fit together; separate getter calls could
    // straddle a change.
    const telk::MutexLock lock(mutex_);
    return {.usb_id = hardware_id_.usb_id,
            .vendor = hardware_id_.manufacturer,
            .product = hardware_id_.product,
            .device_id = device_id_,
            .serial_number = validated_serial_,
            .wireless_address = wireless_address_,
            .firmware_version = firmware_version_.to_string(),
            .display_name = display_name_,
            .product_guid = product_guid_};
}

void internal_device_details_t::set_hw_id_private(const hardware_id_t& id) {
    hardware_id_ = id;
    hardware_serial_valid_ = false;
    sanitized_serial_valid_ = false;
    // Must follow the assignment of hardware_id_, from which it derives the sanitized form.
    sanitize_serial();
}

void internal_device_details_t::revalidate_serial_private(const validator_t& validator) {
    update_serial(validator);
    update_device_id();
}

// The maker's serials end at the first underscore.
void internal_device_details_t::sanitize_serial() {
    const std::string& serial = hardware_id_.serial;
    // "AB12_7" becomes "AB12". Without an underscore find() gives npos and substr() keeps the
    // whole text; one at the front leaves an empty serial, which check_serial() rejects.
    sanitized_serial_ = hardware_id_.usb_id.vid == device_ids::vendor_id ? serial.substr(0, serial.find('_')) : serial;
}

void internal_device_details_t::update_serial(const validator_t& validator) {
    hardware_serial_valid_ = check_serial(
        hardware_id_.serial, validator,
        "internal_device_details_t::update_serial: Discarding hardware serial number as it contains non-printable character(s): {:02x}");
    if (hardware_serial_valid_) {
        validated_serial_ = hardware_id_.serial;
        return;
    }

    // The sanitized form is a separate copy, so it survives when the step above empties the
    // hardware serial. If the unprintable part came after the underscore, the front part can still
    // count.
    sanitized_serial_valid_ = check_serial(
        sanitized_serial_, validator,
        "internal_device_details_t::update_serial: Discarding sanitized serial number as it contains non-printable character(s): {:02x}");
    if (sanitized_serial_valid_) {
        validated_serial_ = sanitized_serial_;
        return;
    }

    if (protocol_serial_.empty()) {
        // With no candidate left, an earlier serial must not linger, for instance after
        // set_hw_id() brought another identity.
        validated_serial_.clear();
        return;
    }
    // A bad answer from the device does not take away a serial that was good before.
    protocol_serial_valid_ = check_serial(
        protocol_serial_, validator,
        "internal_device_details_t::update_serial: Discarding protocol serial number as it contains non-printable character(s): {:02x}");
    if (protocol_serial_valid_) {
        validated_serial_ = protocol_serial_;
    }
}

// Reads validated_serial_, so it runs after update_serial(). The id is empty while neither a
// serial nor an address is known.
void internal_device_details_t::update_device_id() {
    if (!validated_serial_.empty()) {
        device_id_ = validated_serial_;
    } else if (!bd_addr_.empty()) {
        // Uses another conversion than update_wireless(), so the id and the wireless address need
        // not be the same text.
        device_id_ = bd_addr_.to_fallback_string();
    } else {
        device_id_ = dect_addr_.empty() ? "" : dect_addr_.to_string();
    }
}

// Reports one address only: a Bluetooth address hides a DECT address, whichever was set last.
void internal_device_details_t::update_wireless() {
    if (!bd_addr_.empty()) {
        wireless_address_ = bd_addr_.to_string();
    } else {
        wireless_address_ = dect_addr_.empty() ? "" : dect_addr_.to_string();
    }
}

}  // namespace vorn::jov
