#pragma once

// The stand-in's user clients of USB devices and of their interfaces. Once the device has gone a client has no
// connection to its service, and every call on it but a close or a release answers kIOReturnNoDevice; a transfer during
// which the device goes is cut short with kIOReturnAborted.

#include <IOKit/IOCFPlugIn.h>

// The class of USB devices from macOS 10.15 on.
#define kIOUSBDeviceClassName "IOUSBHostDevice"

#define kIOUSBDeviceUserClientTypeID CFStandInConstantUUID(2)
#define kIOUSBInterfaceUserClientTypeID CFStandInConstantUUID(4)

// The user clients come in versions. The oldest one's table lacks the later entries. An interface client holds a
// reference to the interface's device, which one of that version never gives back, as macOS's do for every version
// before 245: the device's handle then outlives the caller's last reference. The names without a version are the
// oldest.
#define kIOUSBDeviceInterfaceID100 CFStandInConstantUUID(3)
#define kIOUSBDeviceInterfaceID942 CFStandInConstantUUID(6)
#define kIOUSBInterfaceInterfaceID100 CFStandInConstantUUID(5)
#define kIOUSBInterfaceInterfaceID942 CFStandInConstantUUID(7)
#define kIOUSBDeviceInterfaceID kIOUSBDeviceInterfaceID100
#define kIOUSBInterfaceInterfaceID kIOUSBInterfaceInterfaceID100

inline constexpr auto kIOUSBPipeStalled = static_cast<IOReturn>(0xE000404F);
inline constexpr auto kIOUSBTransactionTimeout = static_cast<IOReturn>(0xE0004051);
inline constexpr auto kIOUSBConfigNotFound = static_cast<IOReturn>(0xE0004056);

inline constexpr UInt16 kIOUSBFindInterfaceDontCare = 0xFFFF;

struct IOUSBFindInterfaceRequest {
    UInt16 bInterfaceClass;
    UInt16 bInterfaceSubClass;
    UInt16 bInterfaceProtocol;
    UInt16 bAlternateSetting;
};

struct IOUSBDevRequest {
    UInt8 bmRequestType;
    UInt8 bRequest;
    UInt16 wValue;
    UInt16 wIndex;
    UInt16 wLength;
    void* pData;
    UInt32 wLenDone;
};

struct __attribute__((packed)) IOUSBConfigurationDescriptor {
    UInt8 bLength;
    UInt8 bDescriptorType;
    UInt16 wTotalLength;
    UInt8 bNumInterfaces;
    UInt8 bConfigurationValue;
    UInt8 iConfiguration;
    UInt8 bmAttributes;
    UInt8 MaxPower;
};
using IOUSBConfigurationDescriptorPtr = IOUSBConfigurationDescriptor*;

struct IOUSBDeviceStruct942 {
    ULONG (*Release)(void* self);
    IOReturn (*USBDeviceOpen)(void* self);
    IOReturn (*USBDeviceClose)(void* self);
    IOReturn (*GetDeviceVendor)(void* self, UInt16* vendor);
    IOReturn (*GetDeviceProduct)(void* self, UInt16* product);
    IOReturn (*GetDeviceReleaseNumber)(void* self, UInt16* release);
    IOReturn (*GetLocationID)(void* self, UInt32* location);
    IOReturn (*GetNumberOfConfigurations)(void* self, UInt8* count);
    // The descriptor belongs to the client, and is followed by the rest of its wTotalLength bytes.
    IOReturn (*GetConfigurationDescriptorPtr)(void* self, UInt8 index, IOUSBConfigurationDescriptorPtr* descriptor);
    IOReturn (*GetConfiguration)(void* self, UInt8* value);
    // Needs an open device.
    IOReturn (*SetConfiguration)(void* self, UInt8 value);
    IOReturn (*DeviceRequest)(void* self, IOUSBDevRequest* request);
    // Finds every interface, whatever the request says. A device that is not configured has none.
    IOReturn (*CreateInterfaceIterator)(void* self, IOUSBFindInterfaceRequest* request, io_iterator_t* iterator);
    // From version 182 on.
    IOReturn (*USBGetManufacturerStringIndex)(void* self, UInt8* index);
    IOReturn (*USBGetProductStringIndex)(void* self, UInt8* index);
    IOReturn (*USBGetSerialNumberStringIndex)(void* self, UInt8* index);
    // From version 187 on. Needs an open device, unless one of the bits 29 and 30 asks to release the device to the
    // system's drivers or to capture it from them, which needs a privileged process instead.
    IOReturn (*USBDeviceReEnumerate)(void* self, UInt32 options);
};

// Only the default pipe, number 0, exists. Every version has all these entries.
struct IOUSBInterfaceInterface {
    ULONG (*Release)(void* self);
    IOReturn (*USBInterfaceOpen)(void* self);
    IOReturn (*USBInterfaceClose)(void* self);
    // Also on an interface that is not open.
    IOReturn (*ControlRequest)(void* self, UInt8 pipe, IOUSBDevRequest* request);
    // Needs an open interface.
    IOReturn (*ClearPipeStall)(void* self, UInt8 pipe);
};
