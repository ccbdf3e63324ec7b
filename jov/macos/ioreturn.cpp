#include <algorithm>
#include <iterator>

#include <IOKit/usb/IOUSBLib.h>

#include "jov/base/format_logger.h"
#include "jov/macos/hid_io.h"

namespace vorn::jov {
namespace {

// kUSBHostReturnPipeStalled, whose header differs between the system's SDKs.
constexpr auto kHostPipeStalled = static_cast<IOReturn>(0xE0005000);

using line_t = fmt::format_string<std::uint32_t>;
using level_t = void (FormatLogger::*)(line_t, std::uint32_t&&) const;

constexpr level_t kDebug = &FormatLogger::debug<std::uint32_t>;
constexpr level_t kInfo = &FormatLogger::info<std::uint32_t>;
constexpr level_t kWarning = &FormatLogger::warning<std::uint32_t>;
constexpr level_t kError = &FormatLogger::error<std::uint32_t>;

struct known_code_t {
    IOReturn code;
    result_e result;
    level_t level;
    const char* line;
};

constexpr known_code_t kKnownCodes[] = {
    {kIOReturnBadArgument, result_e::DeviceRemoved, kWarning,
     "PDeviceIO:: encountered unexpected device error: kIOReturnBadArgument({:#08x}), remove device"},
    {kIOReturnUnsupported, result_e::IoError, kWarning,
     "PDeviceIO:: got kIOReturnUnsupported ({:#08x}), return IoError - device does not support this operation"},
    {kIOReturnTimeout, result_e::IoTimedOut, kDebug, "PDeviceIO:: got kIOReturnTimeout ({:#08x}), return timeout"},
    {kIOReturnOffline, result_e::DeviceRemoved, kWarning,
     "PDeviceIO:: encountered unexpected device error: kIOReturnOffline ({:#08x}), remove device"},
    {kIOReturnNotReady, result_e::IoError, kDebug, "PDeviceIO:: got kIOReturnNotReady ({:#08x}), return IoError"},
    {kIOReturnNotAttached, result_e::DeviceRemoved, kWarning,
     "PDeviceIO:: encountered unexpected device error: kIOReturnNotAttached ({:#08x}), remove device"},
    {kIOReturnNotPermitted, result_e::DeviceRemoved, kWarning,
     "PDeviceIO:: encountered unexpected device error: kIOReturnNotPermitted({:#08x}), remove device"},
    {kIOReturnNotResponding, result_e::DeviceRemoved, kWarning,
     "PDeviceIO:: encountered unexpected device error: kIOReturnNotResponding({:#08x}), remove device"},
    {kIOUSBPipeStalled, result_e::IoPipeStalled, kInfo,
     "PDeviceIO:: got kIOUSBPipeStalled ({:#08x}), return IoPipeStalled"},
    {kIOUSBTransactionTimeout, result_e::IoTimedOut, kDebug,
     "PDeviceIO:: got kIOUSBTransactionTimeout ({:#08x}), return timeout"},
    {kIOUSBConfigNotFound, result_e::IoError, kError, "PDeviceIO:: got kIOUSBConfigNotFound ({:#08x}), return IoError"},
    {kHostPipeStalled, result_e::IoPipeStalled, kError, "PDeviceIO:: got kUSBHostReturnPipeStalled ({:#08x})"},
    {MACH_SEND_INVALID_DEST, result_e::DeviceRemoved, kInfo,
     "PDeviceIO:: got MACH_SEND_INVALID_DEST, treat it as removal"},
};

}  // namespace

result_e PDeviceIO::ioreturn_to_result(IOReturn code, std::atomic<bool>& removed) {
    if (code == kIOReturnSuccess) {
        return result_e::Success;
    }
    const auto* known = std::find_if(std::begin(kKnownCodes), std::end(kKnownCodes),
                                     [&](const known_code_t& row) { return row.code == code; });
    if (known == std::end(kKnownCodes)) {
        format_logger.critical("PDeviceIO:: unexpected errno code {:#08x} - fix in source code",
                               macos::code_bits(code));
        return result_e::IoError;
    }
    if (known->result == result_e::DeviceRemoved) {
        removed = true;
    }
    (format_logger.*known->level)(fmt::runtime(known->line), macos::code_bits(code));
    return known->result;
}

}  // namespace vorn::jov
