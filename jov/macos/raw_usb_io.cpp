#include "jov/macos/raw_usb_io.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "jov/base/deferred_call.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/macos/hid_io.h"

namespace vorn::jov {
namespace {

using macos::call;
using macos::code_bits;
using macos::InterfaceEnumerator;

constexpr UInt8 kDefaultPipe = 0;
constexpr UInt8 kFirstConfiguration = 1;

// Bit 29 hands the device back to the system's drivers.
constexpr UInt32 kReEnumerateOptions = 0xA0000000;

}  // namespace

PUSBIO::PUSBIO(const io_service_t& service, interface_class_e interface_class, interface_subclass_e interface_subclass,
               const std::vector<std::uint8_t>& configuration)
    : device_(InterfaceEnumerator::get_raw_usb_device(service)) {
    const result_e found =
        find_interface_number(configuration, interface_class, interface_subclass, std::nullopt, interface_number_);
    if (found != result_e::Success) {
        throw jov_exception(found, "PUSBIO: could not find interface number");
    }
    if (!device_ || init_device() != result_e::Success) {
        throw jov_exception(result_e::DeviceIsInaccessible, "USBIO: could not get or set USB device configuration");
    }
    if (!init_interface()) {
        throw jov_exception(result_e::DeviceIsInaccessible, "PUSBIO: could not get USB raw interface");
    }
}

PUSBIO::~PUSBIO() {
    release_interface();
    release_device();
}

result_e PUSBIO::control_request(const setup_packet_t& setup, const void* out_data, std::size_t out_length,
                                 void* in_buffer, std::size_t in_size, std::size_t& transferred) {
    if (!interface_) {
        return result_e::IoNoInterface;
    }
    if (removed_) {
        return result_e::DeviceRemoved;
    }
    const std::size_t length = std::max(out_length, in_size);
    if (length > std::numeric_limits<UInt16>::max()) {
        return result_e::InvalidParameter;
    }

    std::vector<std::uint8_t> buffer(length);
    std::copy_n(static_cast<const std::uint8_t*>(out_data), out_length, buffer.begin());
    IOUSBDevRequest request{.bmRequestType = get_request_type(setup),
                            .bRequest = setup.request,
                            .wValue = setup.value,
                            .wIndex = setup.index,
                            .wLength = static_cast<UInt16>(length),
                            .pData = buffer.data()};
    const IOReturn code = call(interface_.get(), &IOUSBInterfaceInterface::ControlRequest, kDefaultPipe, &request);
    if (code == kIOReturnSuccess) {
        transferred = request.wLenDone;
        std::copy_n(buffer.begin(), std::min(transferred, in_size), static_cast<std::uint8_t*>(in_buffer));
    }
    return to_result(code);
}

result_e PUSBIO::get_configuration_descriptor(std::vector<std::uint8_t>& descriptor) {
    return InterfaceEnumerator::get_configuration_descriptor(device_.get(), removed_, descriptor);
}

result_e PUSBIO::reset_device() {
    format_logger.info("PUSBIO::reset_device: release interface and reset the device");
    release_interface();
    const IOReturn code = call(device_.get(), &IOUSBDeviceStruct942::USBDeviceReEnumerate, kReEnumerateOptions);
    if (code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::reset_device: reenumerate failed ({:#08x})", code_bits(code));
    } else {
        format_logger.info("PUSBIO::reset_device: reenumerate (release) succeeded");
    }
    return to_result(code);
}

result_e PUSBIO::clear_pipe_stall() {
    if (!interface_) {
        return result_e::IoNoInterface;
    }
    const IOReturn code = call(interface_.get(), &IOUSBInterfaceInterface::ClearPipeStall, kDefaultPipe);
    if (code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::clear_pipe_stall: failed ({:#08x})", code_bits(code));
    } else {
        format_logger.info("PUSBIO::clear_pipe_stall: succeeded");
    }
    return to_result(code);
}

result_e PUSBIO::claim_interface(std::uint8_t /*interface_number*/) {
    return interface_ ? open_interface() : result_e::IoNoInterface;
}

result_e PUSBIO::init_device() {
    UInt8 current = 0;
    if (const IOReturn code = call(device_.get(), &IOUSBDeviceStruct942::GetConfiguration, &current);
        code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::init_device: failed to get configuration ({:#08x})", code_bits(code));
        return to_result(code);
    }
    format_logger.info("PUSBIO::init_device: current configuration is: {:#02x}", current);
    if (current != 0) {
        return result_e::Success;
    }

    const deferred_call close([this] { close_device(); });
    if (const result_e result = open_device(); result != result_e::Success) {
        return result;
    }
    const IOReturn code = call(device_.get(), &IOUSBDeviceStruct942::SetConfiguration, kFirstConfiguration);
    if (code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::init_device: failed to set configuration ({:#08x})", code_bits(code));
    } else {
        format_logger.info("PUSBIO::init_device: configuration set to 1");
    }
    return to_result(code);
}

result_e PUSBIO::open_device() {
    if (device_opened_) {
        throw jov_exception(result_e::InvalidParameter, "USBIO: device already opened");
    }
    if (const IOReturn code = call(device_.get(), &IOUSBDeviceStruct942::USBDeviceOpen); code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::open_device: failed to open device ({:#08x})", code_bits(code));
        return to_result(code);
    }
    device_opened_ = true;
    format_logger.info("PUSBIO::open_device: opened USB device");
    return result_e::Success;
}

void PUSBIO::close_device() {
    if (std::exchange(device_opened_, false)) {
        call(device_.get(), &IOUSBDeviceStruct942::USBDeviceClose);
    }
}

void PUSBIO::release_device() {
    close_device();
    device_.reset();
}

bool PUSBIO::init_interface() {
    interface_ = InterfaceEnumerator::get_raw_usb_interface(device_.get(), interface_number_);
    if (!interface_) {
        format_logger.error("PUSBIO::init_interface: failed to get raw interface {:#02x}", interface_number_);
    }
    return interface_ != nullptr;
}

result_e PUSBIO::open_interface() {
    if (interface_opened_) {
        throw jov_exception(result_e::InvalidParameter, "USBIO interface already opened");
    }
    if (const IOReturn code = call(interface_.get(), &IOUSBInterfaceInterface::USBInterfaceOpen);
        code != kIOReturnSuccess) {
        format_logger.error("PUSBIO::open_interface: could not open interface {:#02x}, kr={:#08x}", interface_number_,
                            code_bits(code));
        release_interface();
        throw jov_exception(result_e::DeviceIsInaccessible, "Could not open USB interface");
    }
    interface_opened_ = true;
    return result_e::Success;
}

void PUSBIO::close_interface() {
    if (std::exchange(interface_opened_, false)) {
        call(interface_.get(), &IOUSBInterfaceInterface::USBInterfaceClose);
    }
}

void PUSBIO::release_interface() {
    close_interface();
    interface_.reset();
}

result_e PUSBIO::to_result(IOReturn code) {
    return PDeviceIO::ioreturn_to_result(code, removed_);
}

}  // namespace vorn::jov
