#include <algorithm>
#include <atomic>

#include "platform/control/Inspection.h"
#include "platform/iokit/UserClient.h"

namespace telk::standin {
namespace {

std::atomic<int> privileges = 0;  // How many Privilege objects live.

constexpr UInt8 kDeviceToHost = 0x80;

// Re-enumeration that captures the device from the system's drivers or releases it to them.
constexpr UInt32 kReEnumerateCaptureOrRelease = 1U << 30 | 1U << 29;

// A client whose device has gone has no connection to its service any more, and a transfer under way is cut short.
constexpr Absence kUsbAbsence{kIOReturnNoDevice, kIOReturnAborted};

// Runs the body of a call with the client's lock held, unless the call is made to fail or the device is gone.
template <typename Body>
IOReturn Call(const char* name, void* self, Body body) {
    if (const auto failure = Intercept(name)) {
        return *failure;
    }
    UserClient& client = UserClient::From(self);
    const Guard guard = client.Lock();
    return client.service->present ? body(client, *client.service->port) : kUsbAbsence.before;
}

std::uint8_t ConfigurationOf(const Port& port) {
    const Guard guard = port.Lock();
    return port.configuration;
}

// Only the ports of USB devices have user clients.
const UsbDevice& Usb(const Port& port) {
    return port.description.usb.value();
}

template <typename T, typename Getter>
IOReturn Read(const char* name, void* self, T* value, Getter get) {
    return Call(name, self, [&](UserClient& /*client*/, Port& port) {
        *value = static_cast<T>(get(port));
        return kIOReturnSuccess;
    });
}

IOReturn Open(const char* name, void* self) {
    return Call(name, self, [](UserClient& client, Port& /*port*/) { return client.Open(); });
}

// A client can be closed after its device has gone.
IOReturn Close(void* self) {
    UserClient& client = UserClient::From(self);
    const Guard guard = client.Lock();
    return client.Close();
}

IOReturn Request(const char* name, void* self, IOUSBDevRequest& request) {
    ServicePtr service;
    IOReturn result = Call(name, self, [&](UserClient& client, Port& /*port*/) {
        service = client.service;
        return kIOReturnSuccess;
    });
    if (service == nullptr) {
        return result;
    }

    const SetupPacket setup{request.bmRequestType, request.bRequest, request.wValue, request.wIndex, request.wLength};
    auto* buffer = static_cast<UInt8*>(request.pData);
    Bytes data(buffer, buffer + request.wLength);
    const auto& handler = Usb(*service->port).controlRequest;
    result = service->port->Transfer(*service, kUsbAbsence,
                                     [&] { return handler ? handler(setup, data) : kIOUSBPipeStalled; });
    if (result == kIOReturnSuccess) {
        if ((request.bmRequestType & kDeviceToHost) != 0) {
            std::copy_n(data.begin(), std::min<std::size_t>(data.size(), request.wLength), buffer);
        }
        request.wLenDone = static_cast<UInt32>(data.size());
    }
    return result;
}

IOReturn GetConfigurationDescriptorPtr(void* self, UInt8 index, IOUSBConfigurationDescriptorPtr* descriptor) {
    return Call(__func__, self, [&](UserClient& client, Port& port) {
        if (index >= Usb(port).configurations.size()) {
            return kIOUSBConfigNotFound;
        }
        Bytes bytes = Usb(port).configurations[index];
        bytes.resize(std::max(bytes.size(), sizeof **descriptor));
        bytes.resize(std::max<std::size_t>(bytes[2] | bytes[3] << 8, sizeof **descriptor));
        // A copy has no spare capacity, so that a sanitizer sees a read past its end.
        *descriptor = reinterpret_cast<IOUSBConfigurationDescriptorPtr>(client.descriptors.emplace_back(bytes).data());
        return kIOReturnSuccess;
    });
}

IOReturn SetConfiguration(void* self, UInt8 value) {
    return Call(__func__, self, [&](UserClient& client, Port& port) {
        if (!client.IsOpen()) {
            return kIOReturnNotOpen;
        }
        const Guard guard = port.Lock();
        port.configuration = value;
        return kIOReturnSuccess;
    });
}

IOReturn CreateInterfaceIterator(void* self, IOUSBFindInterfaceRequest* /*request*/, io_iterator_t* iterator) {
    return Read(__func__, self, iterator, [](const Port& port) {
        const bool configured = ConfigurationOf(port) != 0;
        const RegistryLock lock;
        return Handle::HandOver(
            new Iterator(configured ? port.Services(Service::Kind::UsbInterface) : std::vector<ServicePtr>()));
    });
}

// Capturing or releasing needs a privileged process, which a host is not, but no open client.
IOReturn USBDeviceReEnumerate(void* self, UInt32 options) {
    return Call(__func__, self, [&](UserClient& client, Port& port) {
        if ((options & kReEnumerateCaptureOrRelease) != 0) {
            if (privileges == 0) {
                return kIOReturnNotPrivileged;
            }
        } else if (!client.IsOpen()) {
            return kIOReturnNotOpen;
        }
        const RegistryLock lock;
        port.Unplug();
        port.Plug();
        return kIOReturnSuccess;
    });
}

IOReturn ControlRequest(void* self, UInt8 pipe, IOUSBDevRequest* request) {
    return pipe == 0 ? Request(__func__, self, *request) : kIOReturnBadArgument;
}

IOReturn ClearPipeStall(void* self, UInt8 pipe) {
    return Call(__func__, self, [&](UserClient& client, Port& /*port*/) {
        if (pipe != 0) {
            return kIOReturnBadArgument;
        }
        return client.IsOpen() ? kIOReturnSuccess : kIOReturnNotOpen;
    });
}

// Stands for an entry that a version of a table lacks.
template <typename... Args>
IOReturn Missing(void* /*self*/, Args... /*args*/) {
    Misuse("an entry that the version of the user client lacks");
}

}  // namespace

// An entry that reads the value of an expression over the port.
#define VALUE_ENTRY(name, expression) \
    .name = [](void* self, auto* value) { return Read(#name, self, value, [](Port& port) { return expression; }); }

namespace {

constexpr IOUSBDeviceStruct942 kNewestDeviceTable{
    .Release = UserClient::ReleaseEntry,
    .USBDeviceOpen = [](void* self) { return Open("USBDeviceOpen", self); },
    .USBDeviceClose = Close,
    VALUE_ENTRY(GetDeviceVendor, Usb(port).vendorId),
    VALUE_ENTRY(GetDeviceProduct, Usb(port).productId),
    VALUE_ENTRY(GetDeviceReleaseNumber, Usb(port).release),
    VALUE_ENTRY(GetLocationID, port.description.location),
    VALUE_ENTRY(GetNumberOfConfigurations, Usb(port).configurations.size()),
    .GetConfigurationDescriptorPtr = GetConfigurationDescriptorPtr,
    VALUE_ENTRY(GetConfiguration, ConfigurationOf(port)),
    .SetConfiguration = SetConfiguration,
    .DeviceRequest = [](void* self, IOUSBDevRequest* request) { return Request("DeviceRequest", self, *request); },
    .CreateInterfaceIterator = CreateInterfaceIterator,
    VALUE_ENTRY(USBGetManufacturerStringIndex, Usb(port).manufacturerIndex),
    VALUE_ENTRY(USBGetProductStringIndex, Usb(port).productIndex),
    VALUE_ENTRY(USBGetSerialNumberStringIndex, Usb(port).serialIndex),
    .USBDeviceReEnumerate = USBDeviceReEnumerate,
};

constexpr IOUSBDeviceStruct942 Version100(IOUSBDeviceStruct942 table) {
    table.USBGetManufacturerStringIndex = Missing;
    table.USBGetProductStringIndex = Missing;
    table.USBGetSerialNumberStringIndex = Missing;
    table.USBDeviceReEnumerate = Missing;
    return table;
}

}  // namespace

constinit const IOUSBDeviceStruct942 kUsbDeviceTable = kNewestDeviceTable;
constinit const IOUSBDeviceStruct942 kUsbDeviceTable100 = Version100(kNewestDeviceTable);

Privilege::Privilege() {
    ++privileges;
}

Privilege::~Privilege() {
    --privileges;
}

constinit const IOUSBInterfaceInterface kUsbInterfaceTable{
    .Release = UserClient::ReleaseEntry,
    .USBInterfaceOpen = [](void* self) { return Open("USBInterfaceOpen", self); },
    .USBInterfaceClose = Close,
    .ControlRequest = ControlRequest,
    .ClearPipeStall = ClearPipeStall,
};

}  // namespace telk::standin
