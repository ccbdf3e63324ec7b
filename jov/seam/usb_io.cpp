#include "jov/seam/usb_io.h"

#include <algorithm>

#include "jov/base/format_logger.h"

namespace vorn::jov {
namespace {

constexpr int kDirectionShift = 7;
constexpr int kRequestTypeShift = 5;

// Every descriptor begins with its length and its type.
constexpr std::size_t kLengthOffset = 0;
constexpr std::size_t kTypeOffset = 1;

constexpr std::uint8_t kInterfaceType = 4;
constexpr std::size_t kInterfaceLength = 9;
constexpr std::size_t kNumberOffset = 2;
constexpr std::size_t kClassOffset = 5;
constexpr std::size_t kSubclassOffset = 6;
constexpr std::size_t kProtocolOffset = 7;

}  // namespace

uint8_t USBIO::get_request_type(const setup_packet_t& setup) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(setup.direction) << kDirectionShift |
                                     static_cast<unsigned>(setup.type) << kRequestTypeShift |
                                     static_cast<unsigned>(setup.recipient));
}

result_e USBIO::find_interface_number(const std::vector<std::uint8_t>& configuration, interface_class_e interface_class,
                                      interface_subclass_e interface_subclass,
                                      std::optional<std::initializer_list<std::uint8_t>> protocols,
                                      std::uint8_t& number) {
    // The walk only visits places with room for a whole interface descriptor, whatever the lengths claim.
    for (std::size_t offset = 0; offset + kInterfaceLength <= configuration.size();) {
        const std::uint8_t* descriptor = &configuration[offset];
        const std::size_t length = descriptor[kLengthOffset];
        const bool is_interface = descriptor[kTypeOffset] == kInterfaceType;
        if (length == 0 || (is_interface && length != kInterfaceLength)) {
            return result_e::IoBadDescriptor;
        }

        if (is_interface && descriptor[kClassOffset] == static_cast<std::uint8_t>(interface_class) &&
            descriptor[kSubclassOffset] == static_cast<std::uint8_t>(interface_subclass)) {
            const std::uint8_t protocol = descriptor[kProtocolOffset];
            if (protocols && std::find(protocols->begin(), protocols->end(), protocol) == protocols->end()) {
                format_logger.error(
                    "USBIO::find_interface_number: USB interface found, but unsupported protocol version ({})",
                    protocol);
                return result_e::IoBadDescriptor;
            }
            number = descriptor[kNumberOffset];
            return result_e::Success;
        }
        offset += length;
    }
    return result_e::IoNoInterface;
}

}  // namespace vorn::jov
