#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <IOKit/hid/IOHIDLib.h>
#include <IOKit/usb/IOUSBLib.h>

#include "jov/macos/references.h"
#include "jov/seam/common_interface_enumerator.h"
#include "util/Mutex.h"

namespace vorn::jov::macos {

using usb_device_ptr = client_ptr<IOUSBDeviceStruct942>;
using usb_interface_ptr = client_ptr<IOUSBInterfaceInterface>;

// Reports every HID device, and every USB device with a firmware-upgrade or video-control interface. It keeps no list
// of them: a removal is reported under the id that the IOKit object gives once more.
//
// The device enumerator owns it. All callbacks come from the run loop of the enumeration thread, one at a time.
class InterfaceEnumerator final : public CommonInterfaceEnumerator {
public:
    // Throws jov_exception when there is no HID manager to be had.
    InterfaceEnumerator();
    ~InterfaceEnumerator() override;

    static std::string generate_hid_interface_id(IOHIDDeviceRef device);
    static std::string generate_usb_interface_id(io_service_t service);

    // These keep no state, so any thread may call them. Each logs why it fails, the first two by answering null.
    static usb_device_ptr get_raw_usb_device(io_service_t service);
    static usb_interface_ptr get_raw_usb_interface(IOUSBDeviceStruct942** device, std::uint8_t interface_number);
    // That of the configuration in use, or the first one of a device that is not configured.
    static result_e get_configuration_descriptor(IOUSBDeviceStruct942** device, std::atomic<bool>& removed,
                                                 std::vector<std::uint8_t>& descriptor);
    // Index 0 stands for a string that the device does not have, and gives an empty text.
    static result_e get_usb_string_descriptor(IOUSBDeviceStruct942** device, std::uint8_t index, std::string& text);

private:
    struct port_destroyer_t {
        void operator()(IONotificationPortRef port) const { IONotificationPortDestroy(port); }
    };

    void start_enum() override;
    void stop_enum() override;
    void enumerate() override;
    void track_interfaces() override;

    // One that matches every HID device. Throws jov_exception when there is none to be had.
    static cf_ptr<IOHIDManagerRef> create_hid_manager();
    void watch_usb_devices(const char* notification, IOServiceMatchingCallback callback, IoObject& iterator);

    // The context is the enumerator.
    static void usb_device_added(void* context, io_iterator_t iterator);
    static void usb_device_removed(void* context, io_iterator_t iterator);
    static void hid_device_added(void* context, IOReturn result, void* sender, IOHIDDeviceRef device);
    static void hid_device_removed(void* context, IOReturn result, void* sender, IOHIDDeviceRef device);

    void add_hid_device(IOHIDDeviceRef device);
    void remove_hid_device(IOHIDDeviceRef device);
    void add_usb_device(io_service_t service);
    void remove_usb_device(io_service_t service);

    // A start after a stop replaces the manager on the enumeration thread while enumerate() may use it on the caller's,
    // and the two threads make their calls of the manager under this lock. The callbacks need none.
    telk::Mutex hid_manager_mutex_;
    cf_ptr<IOHIDManagerRef> hid_manager_ GUARDED_BY(hid_manager_mutex_);
    bool hid_manager_scheduled_ GUARDED_BY(hid_manager_mutex_) = false;

    // What start_enum() has set up so far. Only for the enumeration thread.
    cf_ptr<CFRunLoopRef> run_loop_;
    std::unique_ptr<std::remove_pointer_t<IONotificationPortRef>, port_destroyer_t> notification_port_;
    CFRunLoopSourceRef notification_source_ = nullptr;  // Belongs to the port.
    IoObject added_iterator_;
    IoObject removed_iterator_;
    bool hid_manager_was_scheduled_ = false;
};

}  // namespace vorn::jov::macos
