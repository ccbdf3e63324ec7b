#include <algorithm>
#include <array>

#include "jov/base/format_logger.h"
#include "jov/base/platform.h"
#include "jov/macos/hid_io.h"
#include "jov/macos/interface_enumerator.h"
#include "jov/tables/formatters.h"

namespace vorn::jov::macos {
namespace {

constexpr std::size_t kTotalLengthOffset = 2;
constexpr std::size_t kConfigurationValueOffset = 5;

constexpr UInt8 kStandardRequestToHost = 0x80;
constexpr UInt8 kGetDescriptor = 6;
constexpr UInt16 kStringDescriptor = 0x0300;
constexpr UInt16 kEnglish = 0x0409;

// A string descriptor in 16-bit units. The first holds its length in the low byte and its type in the high one.
using string_descriptor_t = std::array<std::uint16_t, 64>;

// The characters that have both arrived and are claimed by the descriptor's length.
std::size_t count_characters(const string_descriptor_t& descriptor, std::size_t transferred) {
    const std::size_t claimed = descriptor[0] & 0xFF;
    const std::size_t units = std::min({transferred, claimed, sizeof descriptor}) / 2;
    return units == 0 ? 0 : units - 1;
}

}  // namespace

result_e InterfaceEnumerator::get_configuration_descriptor(IOUSBDeviceStruct942** device, std::atomic<bool>& removed,
                                                           std::vector<std::uint8_t>& descriptor) {
    const auto ask = [&](auto entry, auto... args) {
        return PDeviceIO::ioreturn_to_result(call(device, entry, args...), removed);
    };

    UInt8 current = 0;
    if (const result_e result = ask(&IOUSBDeviceStruct942::GetConfiguration, &current); result != result_e::Success) {
        format_logger.error("get_configuration_descriptor: could not get current config ({})", result);
        return result;
    }
    format_logger.debug("get_configuration_descriptor: current config = {}", current);

    UInt8 count = 0;
    if (const result_e result = ask(&IOUSBDeviceStruct942::GetNumberOfConfigurations, &count);
        result != result_e::Success) {
        format_logger.error("get_configuration_descriptor: could not get number of configurations ({})", result);
        return result;
    }
    format_logger.debug("get_configuration_descriptor: total number of configs = {}", count);

    for (UInt8 index = 0; index < count; ++index) {
        IOUSBConfigurationDescriptorPtr found = nullptr;
        if (const result_e result = ask(&IOUSBDeviceStruct942::GetConfigurationDescriptorPtr, index, &found);
            result != result_e::Success) {
            format_logger.error(
                "get_configuration_descriptor: could not get configuration descriptor for config={}, res={}", index,
                result);
            return result;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(found);
        const std::uint8_t value = bytes[kConfigurationValueOffset];
        if (value == current || current == 0) {
            descriptor.assign(bytes, bytes + (bytes[kTotalLengthOffset] | bytes[kTotalLengthOffset + 1] << 8));
            return result_e::Success;
        }
        format_logger.info(
            "get_configuration_descriptor: config #{}, bConfiguration = {:#02x} does not match current {:#02x}", index,
            value, current);
    }
    format_logger.error("get_configuration_descriptor: no configuration found ({}/{})", current, count);
    return result_e::IoBadDescriptor;
}

result_e InterfaceEnumerator::get_usb_string_descriptor(IOUSBDeviceStruct942** device, std::uint8_t index,
                                                        std::string& text) {
    if (index == 0) {
        text.clear();
        return result_e::Success;
    }

    string_descriptor_t descriptor{};
    IOUSBDevRequest request{.bmRequestType = kStandardRequestToHost,
                            .bRequest = kGetDescriptor,
                            .wValue = static_cast<UInt16>(kStringDescriptor | index),
                            .wIndex = kEnglish,
                            .wLength = sizeof descriptor,
                            .pData = descriptor.data()};
    std::atomic<bool> removed = false;
    const result_e result =
        PDeviceIO::ioreturn_to_result(call(device, &IOUSBDeviceStruct942::DeviceRequest, &request), removed);
    if (result != result_e::Success) {
        format_logger.error("InterfaceEnumerator::get_usb_string_descriptor: failed res={}", result);
        return result;
    }

    const std::size_t count = count_characters(descriptor, request.wLenDone);
    if (count == 0) {
        format_logger.info("InterfaceEnumerator::get_usb_string_descriptor: empty or too short response");
        return result_e::IoBadDescriptor;
    }
    text = Platform::u16_array_to_stringt(&descriptor[1], count);
    format_logger.debug("InterfaceEnumerator::get_usb_string_descriptor: count = {}, str='{}'", count, text);
    return result_e::Success;
}

}  // namespace vorn::jov::macos
