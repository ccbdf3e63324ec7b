#pragma once

// The stand-in's registry of services and its notifications.

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOReturn.h>

#pragma GCC visibility push(default)
extern "C" {

using mach_port_t = unsigned int;
using IOOptionBits = UInt32;

// A service keeps its handle for as long as the process holds a reference to it, and gets another one afterwards.
using io_object_t = mach_port_t;
using io_iterator_t = io_object_t;
using io_registry_entry_t = io_object_t;
using io_service_t = io_object_t;

using io_name_t = char[128];
using io_string_t = char[512];

inline constexpr io_object_t IO_OBJECT_NULL = 0;
inline constexpr kern_return_t MACH_SEND_INVALID_DEST = 0x10000003;

// The only main port is the null one, which stands for the default. As on macOS 11, the name that later systems give
// it is declared but not defined, so a process that reads it crashes.
inline constexpr mach_port_t MACH_PORT_NULL = 0;
extern const mach_port_t kIOMainPortDefault __attribute__((weak));

#define kIOServicePlane "IOService"
#define kIOFirstMatchNotification "IOServiceFirstMatch"
#define kIOTerminatedNotification "IOServiceTerminate"

kern_return_t IOObjectRetain(io_object_t object);
kern_return_t IOObjectRelease(io_object_t object);

// The caller owns what it gets. The null object marks the end, and arms a notification's iterator.
io_object_t IOIteratorNext(io_iterator_t iterator);

// A service that is gone has no path.
kern_return_t IORegistryEntryGetPath(io_registry_entry_t entry, const io_name_t plane, io_string_t path);
io_registry_entry_t IORegistryEntryFromPath(mach_port_t mainPort, const io_string_t path);
CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key, CFAllocatorRef allocator,
                                          IOOptionBits options);

using IONotificationPortRef = struct OpaqueIONotificationPort*;
using IOServiceMatchingCallback = void (*)(void* context, io_iterator_t iterator);

IONotificationPortRef IONotificationPortCreate(mach_port_t mainPort);
void IONotificationPortDestroy(IONotificationPortRef port);
CFRunLoopSourceRef IONotificationPortGetRunLoopSource(IONotificationPortRef port);

CFMutableDictionaryRef IOServiceMatching(const char* className);

// Both take over the caller's reference to the dictionary, also when they fail.
kern_return_t IOServiceGetMatchingServices(mach_port_t mainPort, CFDictionaryRef matching, io_iterator_t* iterator);
kern_return_t IOServiceAddMatchingNotification(IONotificationPortRef port, const io_name_t type,
                                               CFDictionaryRef matching, IOServiceMatchingCallback callback,
                                               void* context, io_iterator_t* iterator);
}
#pragma GCC visibility pop
