#pragma once

// The stand-in's CoreFoundation: the values and run loops that the library uses, under the system's names.
//
// What a Create or Copy call returns belongs to the caller; what a Get call returns does not. A call that would crash
// on macOS, with a null, dead or mistyped reference, aborts with a message.

#include <cstdint>

#pragma GCC visibility push(default)
extern "C" {

using Boolean = unsigned char;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using SInt8 = std::int8_t;
using SInt32 = std::int32_t;

using CFIndex = long;
using CFTypeID = unsigned long;
using CFTimeInterval = double;

using CFTypeRef = const void*;
using CFAllocatorRef = const struct OpaqueCFAllocator*;
using CFArrayRef = const struct OpaqueCFArray*;
using CFDataRef = const struct OpaqueCFData*;
using CFDictionaryRef = const struct OpaqueCFDictionary*;
using CFMutableDictionaryRef = struct OpaqueCFDictionary*;
using CFNumberRef = const struct OpaqueCFNumber*;
using CFSetRef = const struct OpaqueCFSet*;
using CFStringRef = const struct OpaqueCFString*;
using CFUUIDRef = const struct OpaqueCFUUID*;
using CFRunLoopRef = struct OpaqueCFRunLoop*;
using CFRunLoopSourceRef = struct OpaqueCFRunLoopSource*;

inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);

struct CFRange {
    CFIndex location;
    CFIndex length;
};

constexpr CFRange CFRangeMake(CFIndex location, CFIndex length) {
    return {location, length};
}

using CFStringEncoding = UInt32;
inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

// The same text always gives the same string, which is never destroyed.
CFStringRef CFStandInConstantString(const char* text);
#define CFSTR(text) CFStandInConstantString("" text)

CFTypeID CFStringGetTypeID();
// Lengths and ranges count UTF-16 units.
CFIndex CFStringGetLength(CFStringRef string);
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean externalRepresentation, UInt8* buffer, CFIndex capacity, CFIndex* used);

enum CFNumberType : CFIndex { kCFNumberSInt8Type = 1, kCFNumberSInt32Type = 3, kCFNumberIntType = 9 };

CFTypeID CFNumberGetTypeID();
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value);
// Answers false when the number had to be cut to fit.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

CFTypeID CFDataGetTypeID();
CFIndex CFDataGetLength(CFDataRef data);
const UInt8* CFDataGetBytePtr(CFDataRef data);

CFTypeID CFArrayGetTypeID();
CFIndex CFArrayGetCount(CFArrayRef array);
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

CFIndex CFSetGetCount(CFSetRef set);
void CFSetGetValues(CFSetRef set, const void** values);

// Every dictionary has strings for keys and retains its values.
struct CFDictionaryKeyCallBacks {
    CFIndex version;
};
struct CFDictionaryValueCallBacks {
    CFIndex version;
};
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CFTypeID CFDictionaryGetTypeID();
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);

struct CFUUIDBytes {
    UInt8 bytes[16];
};

// The same number always gives the same identifier, which is never destroyed.
CFUUIDRef CFStandInConstantUUID(UInt8 number);
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);

// There is no other mode.
using CFRunLoopMode = CFStringRef;
extern const CFRunLoopMode kCFRunLoopDefaultMode;

enum CFRunLoopRunResult : SInt32 {
    kCFRunLoopRunFinished = 1,
    kCFRunLoopRunStopped = 2,
    kCFRunLoopRunTimedOut = 3,
    kCFRunLoopRunHandledSource = 4,
};

struct CFRunLoopSourceContext {
    CFIndex version;
    void* info;
    void (*perform)(void* info);
};

// The loop ends with its thread unless somebody retains it.
CFRunLoopRef CFRunLoopGetCurrent();
CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Has no effect on a loop that is not running.
void CFRunLoopStop(CFRunLoopRef loop);
void CFRunLoopWakeUp(CFRunLoopRef loop);
void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode);
void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode);

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef allocator, CFIndex order, CFRunLoopSourceContext* context);
// Does not wake the loop.
void CFRunLoopSourceSignal(CFRunLoopSourceRef source);
}
#pragma GCC visibility pop
