#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jov/api/device_details.h"
#include "jov/base/firmware_version.h"
#include "jov/base/hardware_id.h"
#include "jov/base/wireless_address.h"
#include "util/Mutex.h"

namespace vorn::jov {

// What is known about one physical device, and which of its serial numbers counts: the first valid one of the
// system's, its sanitized form and the one that the device's own protocol gives. The device owns it; any thread may
// call it.
class internal_device_details_t {
public:
    // Runs under the details mutex, so it does not call the same details.
    using validator_t = std::function<bool(const std::string& serial)>;

    // No serial counts until revalidate_serial().
    explicit internal_device_details_t(const hardware_id_t& id);

    // Each chooses the serial and the device id anew.
    void set_hw_id(const hardware_id_t& id, const validator_t& validator);
    void revalidate_serial(const validator_t& validator);
    void set_protocol_serial(const std::string& serial, const validator_t& validator);

    // An address stands in for the device id while no serial is valid, Bluetooth before DECT.
    void set_bd_addr(const bdaddr_t& address);
    void set_dect_addr(const dect_addr_t& address);

    void set_firmware_version(const FirmwareVersion& version);
    void set_components(const std::vector<component_info_t>& components);
    void set_display_name(const std::string& name);
    // Ignores a text that has not the length of a GUID.
    void set_product_guid(const std::string& guid);

    hardware_id_t get_hardware_id() const { return locked_copy(&hardware_id_); }
    usb_id_t get_usb_id() const { return locked_copy(&hardware_id_.usb_id); }
    std::string get_vendor() const { return locked_copy(&hardware_id_.manufacturer); }
    std::string get_product() const { return locked_copy(&hardware_id_.product); }
    std::string get_hardware_serial() const { return locked_copy(&hardware_id_.serial); }
    std::string get_validated_serial() const { return locked_copy(&validated_serial_); }
    std::string get_device_id() const { return locked_copy(&device_id_); }
    bdaddr_t get_bd_addr() const { return locked_copy(&bd_addr_); }
    dect_addr_t get_dect_addr() const { return locked_copy(&dect_addr_); }
    FirmwareVersion get_firmware_version() const { return locked_copy(&firmware_version_); }
    std::vector<component_info_t> get_components() const { return locked_copy(&components_); }

    device_details_t get_device_details() const;

private:
    // By address, since the caller does not hold the mutex that guards the field.
    template <typename Field>
    Field locked_copy(const Field* field) const {
        const telk::MutexLock lock(mutex_);
        return *field;
    }

    void set_hw_id_private(const hardware_id_t& id) REQUIRES(mutex_);
    void revalidate_serial_private(const validator_t& validator) REQUIRES(mutex_);
    void sanitize_serial() REQUIRES(mutex_);
    void update_serial(const validator_t& validator) REQUIRES(mutex_);
    void update_device_id() REQUIRES(mutex_);
    void update_wireless() REQUIRES(mutex_);

    mutable telk::Mutex mutex_;
    hardware_id_t hardware_id_ GUARDED_BY(mutex_);
    bool hardware_serial_valid_ GUARDED_BY(mutex_) = false;
    std::string sanitized_serial_ GUARDED_BY(mutex_);
    bool sanitized_serial_valid_ GUARDED_BY(mutex_) = false;
    std::string protocol_serial_ GUARDED_BY(mutex_);
    bool protocol_serial_valid_ GUARDED_BY(mutex_) = false;
    std::string validated_serial_ GUARDED_BY(mutex_);
    std::string device_id_ GUARDED_BY(mutex_);
    bdaddr_t bd_addr_ GUARDED_BY(mutex_);
    dect_addr_t dect_addr_ GUARDED_BY(mutex_);
    std::string wireless_address_ GUARDED_BY(mutex_);
    FirmwareVersion firmware_version_ GUARDED_BY(mutex_);
    std::optional<std::string> display_name_ GUARDED_BY(mutex_);
    std::optional<std::string> product_guid_ GUARDED_BY(mutex_);
    std::vector<component_info_t> components_ GUARDED_BY(mutex_);
};

}  // namespace vorn::jov
