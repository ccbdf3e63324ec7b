#pragma once

// The stand-in's return codes. Their values are the system's, because log lines print them.

using kern_return_t = int;
using IOReturn = kern_return_t;

inline constexpr IOReturn kIOReturnSuccess = 0;
// The literal is too large for a signed 32-bit int, so the cast wraps it: 0xE00002BC becomes
// -536870212. All the failures here are therefore negative, and a log line shows the familiar form
// only when it prints them as unsigned hex.
inline constexpr auto kIOReturnError = static_cast<IOReturn>(0xE00002BC);
inline constexpr auto kIOReturnNoDevice = static_cast<IOReturn>(0xE00002C0);
inline constexpr auto kIOReturnNotPrivileged = static_cast<IOReturn>(0xE00002C1);
inline constexpr auto kIOReturnBadArgument = static_cast<IOReturn>(0xE00002C2);
inline constexpr auto kIOReturnExclusiveAccess = static_cast<IOReturn>(0xE00002C5);
inline constexpr auto kIOReturnUnsupported = static_cast<IOReturn>(0xE00002C7);
inline constexpr auto kIOReturnNotOpen = static_cast<IOReturn>(0xE00002CD);
inline constexpr auto kIOReturnTimeout = static_cast<IOReturn>(0xE00002D6);
inline constexpr auto kIOReturnOffline = static_cast<IOReturn>(0xE00002D7);
inline constexpr auto kIOReturnNotReady = static_cast<IOReturn>(0xE00002D8);
inline constexpr auto kIOReturnNotAttached = static_cast<IOReturn>(0xE00002D9);
inline constexpr auto kIOReturnNotPermitted = static_cast<IOReturn>(0xE00002E2);
inline constexpr auto kIOReturnAborted = static_cast<IOReturn>(0xE00002EB);
inline constexpr auto kIOReturnNotResponding = static_cast<IOReturn>(0xE00002ED);
