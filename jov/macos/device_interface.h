#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <IOKit/hid/IOHIDLib.h>

#include "jov/macos/references.h"
#include "jov/seam/os_interface.h"

// The interfaces that the enumerator finds. None changes after its construction, so any thread may call them.
namespace vorn::jov::macos {

class MacOSDeviceInterface : public os_interface_t {
public:
    // The name is the registry path, and the location that of the physical device, or 0 when it gives none.
    MacOSDeviceInterface(std::string name, std::uint32_t location, hardware_id_t hardware_id, std::string id);

    const hardware_id_t& query_hardware_id() override;
    const hardware_id_t& get_hardware_id() const override { return hardware_id_; }
    std::string get_name() const override { return name_; }
    std::string get_id() const override { return id_; }
    bool belongs_to_same_device(const os_interface_t& other) const override;
    bool is_monitored() const override { return true; }

private:
    const std::string name_;
    const std::uint32_t location_;
    const hardware_id_t hardware_id_;
    const std::string id_;
};

// One device of the HID manager. Its I/O objects open it anew by its name.
class HIDDeviceInterface final : public MacOSDeviceInterface, public hid_interface_t, public raw_interface_t {
public:
    // The device is only the identity behind the id: it is not kept, and may be gone at any time.
    HIDDeviceInterface(IOHIDDeviceRef device, std::string name, std::size_t feature_size, std::size_t input_size,
                       std::size_t output_size, std::uint32_t location, hardware_id_t hardware_id, std::string id);

    std::list<usage_t> get_usages() const override { return get_hardware_id().usages; }
    std::unique_ptr<HIDDeviceIO> create_hid_io() override;
    std::unique_ptr<RawDeviceIO> create_raw_io() override;

private:
    std::unique_ptr<DeviceIO> open() const;

    const std::size_t feature_size_;
    const std::size_t input_size_;
    const std::size_t output_size_;
};

// A USB device. Holding its service keeps the handle, and with it the id, the same until its removal is reported.
class USBDeviceInterface : public MacOSDeviceInterface {
public:
    USBDeviceInterface(IoObject service, std::string name, std::uint32_t location,
                       std::vector<std::uint8_t> configuration, hardware_id_t hardware_id, std::string id);

protected:
    std::unique_ptr<USBIO> open(USBIO::interface_class_e interface_class,
                                USBIO::interface_subclass_e interface_subclass) const;

private:
    const IoObject service_;
    const std::vector<std::uint8_t> configuration_;
};

class DFUDeviceInterface final : public USBDeviceInterface, public legacy_dfu_interface_t {
public:
    using USBDeviceInterface::USBDeviceInterface;

    std::unique_ptr<USBIO> create_io() override;
};

class VideoDeviceInterface final : public USBDeviceInterface, public video_interface_t {
public:
    using USBDeviceInterface::USBDeviceInterface;

    std::unique_ptr<IVideoSettings> create_settings() override;
};

}  // namespace vorn::jov::macos
