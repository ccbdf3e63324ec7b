#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <IOKit/hid/IOHIDLib.h>

// The devices' side of the stand-in: how a simulated device describes itself and gets plugged in.
namespace telk::standin {

using Bytes = std::vector<std::uint8_t>;

struct Property;
using Properties = std::map<std::string, Property>;

// Becomes a CFNumber, CFString (from UTF-8), CFData, CFArray or CFDictionary.
struct Property {
    std::variant<std::int64_t, std::string, Bytes, std::vector<Property>, Properties> value;
};

struct HidElement {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint8_t reportId = 0;
};

// A transfer without a handler answers kIOReturnUnsupported.
struct HidInterface {
    Properties properties;
    std::vector<HidElement> elements;
    // The report is what goes over the wire, so it begins with its id unless that is 0.
    std::function<IOReturn(IOHIDReportType type, std::uint8_t reportId, const Bytes& report)> setReport;
    std::function<IOReturn(IOHIDReportType type, std::uint8_t reportId, Bytes& report)> getReport;
};

struct SetupPacket {
    std::uint8_t requestType = 0;
    std::uint8_t request = 0;
    std::uint16_t value = 0;
    std::uint16_t index = 0;
    std::uint16_t length = 0;
};

struct UsbDevice {
    std::string className;  // The registry class that a matching dictionary names.
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t release = 0;
    std::uint8_t manufacturerIndex = 0;
    std::uint8_t productIndex = 0;
    std::uint8_t serialIndex = 0;
    std::uint8_t configuration = 1;  // The value in use, 0 for none.
    // One that is shorter than its header or than its wTotalLength is filled up with zeros.
    std::vector<Bytes> configurations;
    std::vector<Properties> interfaces;
    // The data are the host's wLength bytes. The handler leaves its answer there, whose size is reported as
    // transferred even when it did not fit. Without a handler every request stalls.
    std::function<IOReturn(const SetupPacket& setup, Bytes& data)> controlRequest;
};

struct DeviceDescription {
    std::uint32_t location = 0;  // Part of every registry path, so no two plugged devices may share it.
    std::optional<UsbDevice> usb;
    std::vector<HidInterface> hid;
};

class Port;

// The cable of one device, which starts unplugged. Any thread may call it, also from a handler.
//
// The handlers run on the thread that makes the transfer, and the stand-in holds no lock meanwhile: as on a Mac, a
// transfer on one thread does not hold up another thread's, so a device that takes one request at a time keeps its
// own order. The destructor unplugs the device, which fails the transfers under way, and waits for their handlers to
// return, so it must not be called from a handler.
class __attribute__((visibility("default"))) Connection {
public:
    explicit Connection(DeviceDescription description);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Each does nothing when the device is in that state already.
    void Plug();
    void Unplug();

    // Hands an input report, or a failure in its place, to everyone who listens to that HID interface. The report's
    // whole size is reported even when it does not fit a listener's buffer.
    void SendInput(std::size_t hidInterface, const Bytes& report, IOReturn result = kIOReturnSuccess);

    // Whether somebody has one of the HID interfaces open and scheduled.
    bool HasListener() const;

private:
    const std::shared_ptr<Port> m_port;
};

}  // namespace telk::standin
