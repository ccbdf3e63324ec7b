#include "jov/macos/device_interface.h"

#include <utility>

#include "jov/base/format_logger.h"
#include "jov/macos/hid_io.h"
#include "jov/macos/raw_usb_io.h"
#include "jov/macos/uvc_video_settings.h"

namespace vorn::jov::macos {

MacOSDeviceInterface::MacOSDeviceInterface(std::string name, std::uint32_t location, hardware_id_t hardware_id,
                                           std::string id)
    : name_(std::move(name)), location_(location), hardware_id_(std::move(hardware_id)), id_(std::move(id)) {}

const hardware_id_t& MacOSDeviceInterface::query_hardware_id() {
    const usb_id_t& id = hardware_id_.usb_id;
    format_logger.debug("MacOSDeviceInterface::query_hardware_id(): HID interface {:#06x}:{:#06x}:{:#06x}", id.vid,
                        id.pid, id.bcd);
    return hardware_id_;
}

bool MacOSDeviceInterface::belongs_to_same_device(const os_interface_t& other) const {
    const auto* sibling = dynamic_cast<const MacOSDeviceInterface*>(&other);
    if (sibling == nullptr) {
        return false;
    }
    return (!name_.empty() && name_ == sibling->name_) || (location_ != 0 && location_ == sibling->location_);
}

HIDDeviceInterface::HIDDeviceInterface(IOHIDDeviceRef /*device*/, std::string name, std::size_t feature_size,
                                       std::size_t input_size, std::size_t output_size, std::uint32_t location,
                                       hardware_id_t hardware_id, std::string id)
    : MacOSDeviceInterface(std::move(name), location, std::move(hardware_id), std::move(id)),
      feature_size_(feature_size),
      input_size_(input_size),
      output_size_(output_size) {}

std::unique_ptr<HIDDeviceIO> HIDDeviceInterface::create_hid_io() {
    return open();
}

std::unique_ptr<RawDeviceIO> HIDDeviceInterface::create_raw_io() {
    return open();
}

std::unique_ptr<DeviceIO> HIDDeviceInterface::open() const {
    return std::make_unique<PDeviceIO>(feature_size_, input_size_, output_size_, get_name());
}

USBDeviceInterface::USBDeviceInterface(IoObject service, std::string name, std::uint32_t location,
                                       std::vector<std::uint8_t> configuration, hardware_id_t hardware_id,
                                       std::string id)
    : MacOSDeviceInterface(std::move(name), location, std::move(hardware_id), std::move(id)),
      service_(std::move(service)),
      configuration_(std::move(configuration)) {}

std::unique_ptr<USBIO> USBDeviceInterface::open(USBIO::interface_class_e interface_class,
                                                USBIO::interface_subclass_e interface_subclass) const {
    return std::make_unique<PUSBIO>(service_.get(), interface_class, interface_subclass, configuration_);
}

std::unique_ptr<USBIO> DFUDeviceInterface::create_io() {
    return open(USBIO::interface_class_e::ApplicationSpecific, USBIO::interface_subclass_e::Dfu);
}

std::unique_ptr<IVideoSettings> VideoDeviceInterface::create_settings() {
    return std::make_unique<UvcVideoSettings>(
        open(USBIO::interface_class_e::Video, USBIO::interface_subclass_e::VideoControl));
}

}  // namespace vorn::jov::macos
