#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/control/Connection.h"

// What all simulated devices tell the system about themselves.
namespace simulator {

using telk::standin::Bytes;

// The made-up vendor id that the library is built for by default.
inline constexpr std::uint16_t kVendorId = 0xFFF0;

struct Usage {
    std::uint16_t page = 0;
    std::uint16_t id = 0;
};

struct Identity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string product;
    std::string serial;
    std::uint32_t location = 0;
};

struct InterfaceClass {
    std::uint8_t code = 0;
    std::uint8_t subclass = 0;
};

inline constexpr InterfaceClass kHidClass{0x03, 0x00};

using ControlHandler = std::function<IOReturn(const telk::standin::SetupPacket&, Bytes&)>;

// A location of 0 becomes one that no device has had, and an empty serial number one of 16 characters made from it.
Identity Complete(Identity identity);

// A USB device with one configuration of these interfaces, numbered from 0. It answers the requests for its strings
// itself, and passes all others to the handler, if there is one.
telk::standin::DeviceDescription DescribeUsbDevice(const Identity& identity,
                                                   const std::vector<InterfaceClass>& interfaces,
                                                   ControlHandler handler = {});

// A HID interface without elements and handlers. The report size, which counts the id, holds for both directions.
telk::standin::HidInterface DescribeHidInterface(const Identity& identity, const std::vector<Usage>& usages,
                                                 std::size_t reportSize);

}  // namespace simulator
