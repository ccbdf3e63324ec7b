/*
 * Declares the C interface through which a client finds HID devices, opens them and exchanges
 * reports. A client either learns of devices from a manager or creates one from a service's
 * handle, then registers callbacks, schedules the device with a run loop and opens it. Its own
 * reports go through the set and get calls, while input reports and removals come back through the
 * callbacks. A device must be closed and unscheduled again before its last release.
 */
#pragma once

// The stand-in's HID manager and HID devices. Callbacks come from the run loop with which their object is scheduled.

#include <cstdint>

#include <IOKit/IOKitLib.h>

// The keys are macros for string literals, because CFSTR pastes its argument after an empty
// literal and would not compile with a variable.
#define kIOHIDManufacturerKey "Manufacturer"
#define kIOHIDProductKey "Product"
#define kIOHIDSerialNumberKey "SerialNumber"
#define kIOHIDMaxInputReportSizeKey "MaxInputReportSize"
#define kIOHIDMaxOutputReportSizeKey "MaxOutputReportSize"
#define kIOHIDMaxFeatureReportSizeKey "MaxFeatureReportSize"
#define kIOHIDLocationIDKey "LocationID"
#define kIOHIDVendorIDKey "VendorID"
#define kIOHIDProductIDKey "ProductID"
#define kIOHIDVersionNumberKey "VersionNumber"
#define kIOHIDReportDescriptorKey "ReportDescriptor"
#define kIOHIDDeviceUsagePairsKey "DeviceUsagePairs"
#define kIOHIDDeviceUsagePageKey "DeviceUsagePage"
#define kIOHIDDeviceUsageKey "DeviceUsage"
#define kIOHIDElementUsagePageKey "UsagePage"
#define kIOHIDElementUsageKey "Usage"

#pragma GCC visibility push(default)
extern "C" {

using IOHIDManagerRef = struct OpaqueIOHIDManager*;
using IOHIDDeviceRef = struct OpaqueIOHIDDevice*;
using IOHIDElementRef = struct OpaqueIOHIDElement*;

inline constexpr IOOptionBits kIOHIDOptionsTypeNone = 0;

enum IOHIDReportType { kIOHIDReportTypeInput, kIOHIDReportTypeOutput, kIOHIDReportTypeFeature };

using IOHIDCallback = void (*)(void* context, IOReturn result, void* sender);
using IOHIDDeviceCallback = void (*)(void* context, IOReturn result, void* sender, IOHIDDeviceRef device);
using IOHIDReportCallback = void (*)(void* context, IOReturn result, void* sender, IOHIDReportType type,
                                     std::uint32_t reportId, std::uint8_t* report, CFIndex length);

IOHIDManagerRef IOHIDManagerCreate(CFAllocatorRef allocator, IOOptionBits options);
// A manager sees no device before this call. The dictionary must be null, which matches every device.
void IOHIDManagerSetDeviceMatching(IOHIDManagerRef manager, CFDictionaryRef matching);
// Null when there is no device.
CFSetRef IOHIDManagerCopyDevices(IOHIDManagerRef manager);
void IOHIDManagerScheduleWithRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode);
void IOHIDManagerUnscheduleFromRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode);
void IOHIDManagerRegisterDeviceMatchingCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context);
void IOHIDManagerRegisterDeviceRemovalCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context);

// Null when the service has gone or is not a HID one; otherwise the caller owns the device.
IOHIDDeviceRef IOHIDDeviceCreate(CFAllocatorRef allocator, io_service_t service);
// Only lends the number: the device holds the reference, so a caller that needs the number for
// longer calls IOObjectRetain.
io_service_t IOHIDDeviceGetService(IOHIDDeviceRef device);
CFTypeRef IOHIDDeviceGetProperty(IOHIDDeviceRef device, CFStringRef key);
IOReturn IOHIDDeviceOpen(IOHIDDeviceRef device, IOOptionBits options);
IOReturn IOHIDDeviceClose(IOHIDDeviceRef device, IOOptionBits options);
IOReturn IOHIDDeviceSetReport(IOHIDDeviceRef device, IOHIDReportType type, CFIndex reportId, const std::uint8_t* report,
                              CFIndex length);
// `length` goes in as the buffer's capacity and comes out as the number of bytes copied, on
// success only.
IOReturn IOHIDDeviceGetReport(IOHIDDeviceRef device, IOHIDReportType type, CFIndex reportId, std::uint8_t* report,
                              CFIndex* length);
// A device hears nothing of what happened before it was scheduled, its own removal included.
void IOHIDDeviceScheduleWithRunLoop(IOHIDDeviceRef device, CFRunLoopRef loop, CFStringRef mode);
void IOHIDDeviceUnscheduleFromRunLoop(IOHIDDeviceRef device, CFRunLoopRef loop, CFStringRef mode);
void IOHIDDeviceRegisterRemovalCallback(IOHIDDeviceRef device, IOHIDCallback callback, void* context);
// The buffer stays the caller's and is written at each delivery, so it must outlive the
// registration. A later call replaces the callback, context, buffer and capacity together.
void IOHIDDeviceRegisterInputReportCallback(IOHIDDeviceRef device, std::uint8_t* buffer, CFIndex capacity,
                                            IOHIDReportCallback callback, void* context);
// Null when no element matches.
CFArrayRef IOHIDDeviceCopyMatchingElements(IOHIDDeviceRef device, CFDictionaryRef matching, IOOptionBits options);

std::uint32_t IOHIDElementGetReportID(IOHIDElementRef element);
}
#pragma GCC visibility pop
