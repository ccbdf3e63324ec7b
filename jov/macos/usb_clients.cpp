#include <IOKit/IOCFPlugIn.h>

#include "jov/base/format_logger.h"
#include "jov/macos/interface_enumerator.h"

namespace vorn::jov::macos {
namespace {

// A line with a service and a return code.
using failure_line_t = fmt::format_string<io_service_t&, std::uint32_t>;

// A user client is had from a plug-in, which is needed for nothing else.
template <typename Table>
client_ptr<Table> create_client(io_service_t service, CFUUIDRef plugin_type, CFUUIDRef client_type,
                                failure_line_t no_plugin, failure_line_t no_client) {
    IOCFPlugInInterface** created = nullptr;
    SInt32 score = 0;
    const kern_return_t code =
        IOCreatePlugInInterfaceForService(service, plugin_type, kIOCFPlugInInterfaceID, &created, &score);
    if (code != kIOReturnSuccess || created == nullptr) {
        format_logger.error(no_plugin, service, code_bits(code));
        return nullptr;
    }
    const client_ptr<IOCFPlugInInterface> plugin(created);

    LPVOID client = nullptr;
    const HRESULT result =
        call(plugin.get(), &IOCFPlugInInterface::QueryInterface, CFUUIDGetUUIDBytes(client_type), &client);
    if (result != S_OK || client == nullptr) {
        format_logger.error(no_client, service, code_bits(result));
        return nullptr;
    }
    return client_ptr<Table>(static_cast<Table**>(client));
}

bool has_interface_number(io_service_t service, std::uint8_t wanted) {
    const cf_ptr<CFTypeRef> property(
        IORegistryEntryCreateCFProperty(service, CFSTR("bInterfaceNumber"), kCFAllocatorDefault, 0));
    const auto* typed = cf_cast<CFNumberRef>(property.get(), CFNumberGetTypeID());
    if (typed == nullptr) {
        return false;
    }
    // A number above 127 does not fit a signed byte, so the call answers false, but its low byte is the number.
    std::uint8_t number = 0;
    CFNumberGetValue(typed, kCFNumberSInt8Type, &number);
    return number == wanted;
}

}  // namespace

usb_device_ptr InterfaceEnumerator::get_raw_usb_device(io_service_t service) {
    return create_client<IOUSBDeviceStruct942>(
        service, kIOUSBDeviceUserClientTypeID, kIOUSBDeviceInterfaceID942,
        "InterfaceEnumerator::get_raw_usb_device: could not create user client plugin for device {:#x} [{:#x}]",
        "InterfaceEnumerator::get_raw_usb_device: could not create USB interface for device {:#x} [{:#x}]");
}

usb_interface_ptr InterfaceEnumerator::get_raw_usb_interface(IOUSBDeviceStruct942** device,
                                                             std::uint8_t interface_number) {
    IOUSBFindInterfaceRequest any{kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare,
                                  kIOUSBFindInterfaceDontCare};
    IoObject iterator;
    const IOReturn code = call(device, &IOUSBDeviceStruct942::CreateInterfaceIterator, &any, iterator.receive());
    if (code != kIOReturnSuccess) {
        format_logger.error(
            "InterfaceEnumerator::get_raw_usb_interface: could not get IF iterator for interface {:#02x} (err = {:#08x})",
            interface_number, code_bits(code));
        return nullptr;
    }

    while (const IoObject service{IOIteratorNext(iterator.get())}) {
        if (has_interface_number(service.get(), interface_number)) {
            return create_client<IOUSBInterfaceInterface>(
                service.get(), kIOUSBInterfaceUserClientTypeID, kIOUSBInterfaceInterfaceID942,
                "InterfaceEnumerator::get_raw_usb_interface: could not create plugin interface for interface {:#x} [{:#x}]",
                "InterfaceEnumerator::get_raw_usb_interface: could not create USB interface for interface {:#x} [{:#x}]");
        }
    }
    format_logger.error(
        "InterfaceEnumerator::get_raw_usb_interface: no interface matching criteria found (if = {:#04x})",
        interface_number);
    return nullptr;
}

}  // namespace vorn::jov::macos
