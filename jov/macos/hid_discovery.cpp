#include <list>
#include <utility>

#include "jov/base/format_logger.h"
#include "jov/macos/device_interface.h"
#include "jov/macos/interface_enumerator.h"

namespace vorn::jov::macos {
namespace {

// The low bits of a number, and 0 for anything else.
template <typename T>
T to_number(CFTypeRef value) {
    SInt32 number = 0;
    if (const auto* typed = cf_cast<CFNumberRef>(value, CFNumberGetTypeID())) {
        CFNumberGetValue(typed, kCFNumberSInt32Type, &number);
    }
    return static_cast<T>(number);
}

template <typename T>
T get_number_property(IOHIDDeviceRef device, CFStringRef key) {
    return to_number<T>(IOHIDDeviceGetProperty(device, key));
}

// Leaves the text alone unless the property is a string with characters.
void get_string_property(IOHIDDeviceRef device, CFStringRef key, std::string& out) {
    const auto* string = cf_cast<CFStringRef>(IOHIDDeviceGetProperty(device, key), CFStringGetTypeID());
    if (string == nullptr) {
        return;
    }
    const CFRange whole = CFRangeMake(0, CFStringGetLength(string));
    CFIndex size = 0;
    if (CFStringGetBytes(string, whole, kCFStringEncodingUTF8, 0, false, nullptr, 0, &size) == 0) {
        return;
    }
    std::vector<UInt8> bytes(size + 1);
    CFStringGetBytes(string, whole, kCFStringEncodingUTF8, 0, false, bytes.data(), size, nullptr);
    out = reinterpret_cast<const char*>(bytes.data());
}

std::list<usage_t> get_usages(IOHIDDeviceRef device) {
    const auto* pairs =
        cf_cast<CFArrayRef>(IOHIDDeviceGetProperty(device, CFSTR(kIOHIDDeviceUsagePairsKey)), CFArrayGetTypeID());
    const CFIndex count = pairs == nullptr ? 0 : CFArrayGetCount(pairs);
    std::list<usage_t> usages;
    for (CFIndex i = 0; i < count; ++i) {
        usage_t& usage = usages.emplace_back();
        if (const auto* pair = cf_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(pairs, i), CFDictionaryGetTypeID())) {
            usage.usage_page = to_number<std::uint16_t>(CFDictionaryGetValue(pair, CFSTR(kIOHIDDeviceUsagePageKey)));
            usage.usage = to_number<std::uint16_t>(CFDictionaryGetValue(pair, CFSTR(kIOHIDDeviceUsageKey)));
        }
    }
    return usages;
}

}  // namespace

std::string InterfaceEnumerator::generate_hid_interface_id(IOHIDDeviceRef device) {
    return fmt::format("hid:{}", fmt::ptr(device));
}

void InterfaceEnumerator::add_hid_device(IOHIDDeviceRef device) {
    hardware_id_t id;
    get_string_property(device, CFSTR(kIOHIDManufacturerKey), id.manufacturer);
    get_string_property(device, CFSTR(kIOHIDProductKey), id.product);
    get_string_property(device, CFSTR(kIOHIDSerialNumberKey), id.serial);
    const auto input_size = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDMaxInputReportSizeKey));
    const auto output_size = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDMaxOutputReportSizeKey));
    const auto feature_size = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDMaxFeatureReportSizeKey));
    const auto location = get_number_property<std::uint32_t>(device, CFSTR(kIOHIDLocationIDKey));
    usb_id_t& usb = id.usb_id;
    usb.vid = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDVendorIDKey));
    usb.pid = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDProductIDKey));
    usb.bcd = get_number_property<std::uint16_t>(device, CFSTR(kIOHIDVersionNumberKey));
    id.usages = get_usages(device);

    format_logger.info(
        "=== Detected: [{}] {:#04x}:{:#04x}:{:#04x} device, '{}', '{}', serial: '{}', location: {:#08x} sizes: {},{},{}",
        fmt::ptr(device), usb.vid, usb.pid, usb.bcd, id.manufacturer, id.product, id.serial, location, input_size,
        output_size, feature_size);
    for (const usage_t& usage : id.usages) {
        format_logger.info("=== UP/U: {}", usage.to_string());
    }

    std::string path = get_registry_path(IOHIDDeviceGetService(device));
    if (usb.vid == 0 && usb.pid == 0) {
        format_logger.warning(
            "InterfaceEnumerator::add_hid_device: {}: HID device has vid={:#06x}, pid={:#06x}, ignoring", path, usb.vid,
            usb.pid);
        return;
    }
    add_interface(std::make_unique<HIDDeviceInterface>(device, std::move(path), feature_size, input_size, output_size,
                                                       location, std::move(id), generate_hid_interface_id(device)));
}

void InterfaceEnumerator::remove_hid_device(IOHIDDeviceRef device) {
    format_logger.info("InterfaceEnumerator::remove_hid_device: removing: [{}]", fmt::ptr(device));
    remove_interface(generate_hid_interface_id(device));
}

}  // namespace vorn::jov::macos
