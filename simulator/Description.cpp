/*
 * Builds the descriptions under which simulated devices appear to the host: a USB device with its
 * descriptors and strings, and the properties of a HID interface. A device completes its identity
 * once and hands the result to the Describe functions, so that serial number and location agree
 * wherever they appear. The control handler made here outlives the call, so it owns its strings
 * and the caller's handler.
 */
#include "simulator/Description.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include <IOKit/usb/IOUSBLib.h>

namespace simulator {
namespace {

using telk::standin::Properties;
using telk::standin::Property;
using telk::standin::SetupPacket;

constexpr char kManufacturer[] = "TELK";
constexpr std::uint16_t kRelease = 0x0100;

constexpr std::uint8_t kGetDescriptor = 6;
constexpr std::uint8_t kConfigurationType = 2;
constexpr std::uint8_t kStringType = 3;
constexpr std::uint8_t kInterfaceType = 4;

Bytes ConfigurationDescriptor(const std::vector<InterfaceClass>& interfaces) {
    const auto count = static_cast<std::uint8_t>(interfaces.size());
    // The total length counts this header and 9 bytes for each interface, so two interfaces give
    // 27. Its high byte stays 0, so the sum has to fit in one byte. The 1 after the count is the
    // value that selects this configuration; 0x80 and 50 stand for bus power and 100 mA.
    Bytes descriptor{9, kConfigurationType, static_cast<std::uint8_t>(9 + 9 * count), 0, count, 1, 0, 0x80, 50};
    for (std::uint8_t number = 0; number < count; ++number) {
        const InterfaceClass& type = interfaces[number];
        descriptor.insert(descriptor.end(), {9, kInterfaceType, number, 0, 0, type.code, type.subclass, 0, 0});
    }
    return descriptor;
}

Bytes StringDescriptor(const std::string& ascii) {
    // The length counts the two header bytes and two for each character, as the text goes out in
    // UTF-16, low byte first: "TELK" takes 10 bytes.
    Bytes descriptor{static_cast<std::uint8_t>(2 + 2 * ascii.size()), kStringType};
    for (const char character : ascii) {
        descriptor.insert(descriptor.end(), {static_cast<std::uint8_t>(character), 0});
    }
    return descriptor;
}

}  // namespace

Identity Complete(Identity identity) {
    static std::atomic<std::uint32_t> lastLocation = 0x14000000;
    if (identity.location == 0) {
        // Atomic, so that devices made on different threads get different locations. The first is
        // 0x14000001.
        identity.location = ++lastLocation;
    }
    // Has to follow the location, from which it is made: 0x14000001 gives "SIMULATE14000001",
    // which fills the buffer with its closing null.
    if (identity.serial.empty()) {
        char serial[17];
        std::snprintf(serial, sizeof serial, "SIMULATE%08X", identity.location);
        identity.serial = serial;
    }
    return identity;
}

telk::standin::DeviceDescription DescribeUsbDevice(const Identity& identity,
                                                   const std::vector<InterfaceClass>& interfaces,
                                                   ControlHandler handler) {
    telk::standin::UsbDevice usb{.className = "IOUSBHostDevice",
                                 .vendorId = identity.vendorId,
                                 .productId = identity.productId,
                                 .release = kRelease,
                                 .manufacturerIndex = 1,
                                 .productIndex = 2,
                                 .serialIndex = 3,
                                 .configurations = {ConfigurationDescriptor(interfaces)}};
    for (std::int64_t number = 0; number < std::ssize(interfaces); ++number) {
        usb.interfaces.push_back({{"bInterfaceNumber", {number}}});
    }
    // The order has to match the string indexes 1 to 3 given above.
    usb.controlRequest = [strings = std::vector<std::string>{kManufacturer, identity.product, identity.serial},
                          other = std::move(handler)](const SetupPacket& setup, Bytes& data) {
        if (setup.requestType != 0x80 || setup.request != kGetDescriptor || setup.value >> 8 != kStringType) {
            // An empty std::function would throw when called, so a request without a handler
            // stalls.
            return other ? other(setup, data) : kIOUSBPipeStalled;
        }
        // The high byte of the value is the descriptor type and the low byte the index: 0x0302
        // asks for string 2, the product.
        const std::size_t index = setup.value & 0xFF;
        if (index < 1 || index > strings.size()) {
            return kIOUSBPipeStalled;
        }
        data = StringDescriptor(strings[index - 1]);
        // The host may ask for less than the whole, such as 2 bytes to learn the length from the
        // first.
        data.resize(std::min<std::size_t>(data.size(), setup.length));
        return kIOReturnSuccess;
    };
    return {.location = identity.location, .usb = std::move(usb)};
}

telk::standin::HidInterface DescribeHidInterface(const Identity& identity, const std::vector<Usage>& usages,
                                                 std::size_t reportSize) {
    std::vector<Property> pairs;
    pairs.reserve(usages.size());
    for (const Usage& usage : usages) {
        pairs.push_back({Properties{{"DeviceUsagePage", {usage.page}}, {"DeviceUsage", {usage.id}}}});
    }
    const auto size = static_cast<std::int64_t>(reportSize);
    return {.properties = {{"Manufacturer", {kManufacturer}},
                           {"Product", {identity.product}},
                           {"SerialNumber", {identity.serial}},
                           {"VendorID", {identity.vendorId}},
                           {"ProductID", {identity.productId}},
                           {"VersionNumber", {kRelease}},
                           {"LocationID", {identity.location}},
                           {"MaxInputReportSize", {size}},
                           {"MaxOutputReportSize", {size}},
                           {"DeviceUsagePairs", {std::move(pairs)}}}};
}

}  // namespace simulator
