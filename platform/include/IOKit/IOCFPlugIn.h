#pragma once

// The stand-in's plug-ins. A plug-in or user client is a pointer to a pointer to its function table, and is itself the
// first argument of each function.

#include <IOKit/IOKitLib.h>

#pragma GCC visibility push(default)
extern "C" {

using HRESULT = SInt32;
using ULONG = UInt32;
using LPVOID = void*;
using REFIID = CFUUIDBytes;

inline constexpr HRESULT S_OK = 0;
inline constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x80000004);

#define kIOCFPlugInInterfaceID CFStandInConstantUUID(1)

struct IOCFPlugInInterface {
    HRESULT (*QueryInterface)(void* self, REFIID id, LPVOID* client);
    ULONG (*Release)(void* self);
};

kern_return_t IOCreatePlugInInterfaceForService(io_service_t service, CFUUIDRef pluginType, CFUUIDRef interfaceType,
                                                IOCFPlugInInterface*** plugin, SInt32* score);
}
#pragma GCC visibility pop
