#include <gtest/gtest.h>

#include "jov/seam/usb_io.h"
#include "tests/jov/base/captured_log.h"

namespace vorn::jov {
namespace {

using bytes_t = std::vector<uint8_t>;

constexpr uint8_t kUntouched = 0xEE;

bytes_t operator+(bytes_t left, const bytes_t& right) {
    for (const uint8_t byte : right) {
        left.push_back(byte);
    }
    return left;
}

bytes_t first(size_t count, const bytes_t& bytes) {
    return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(count)};
}

bytes_t interface(uint8_t number, uint8_t class_code, uint8_t subclass, uint8_t protocol = 0, uint8_t length = 9) {
    return {length, 4, number, 0, 1, class_code, subclass, protocol, 0};
}

const bytes_t kHeader = {9, 2, 0, 0, 2, 1, 0, 0x80, 50};
const bytes_t kEndpoint = {7, 5, 0x81, 3, 16, 0, 8};
const bytes_t kVideo = interface(2, 0x0E, 1);

result_e find_video(const bytes_t& configuration, uint8_t& number,
                    std::optional<std::initializer_list<uint8_t>> protocols = std::nullopt) {
    // A copy has no spare capacity, so the address sanitizer sees a read of even one byte too many.
    return USBIO::find_interface_number(bytes_t(configuration), USBIO::interface_class_e::Video,
                                        USBIO::interface_subclass_e::VideoControl, protocols, number);
}

TEST(UsbIo, RequestTypePacksDirectionTypeAndRecipient) {
    using direction = USBIO::direction_e;
    using type = USBIO::request_type_e;
    using recipient = USBIO::recipient_e;

    EXPECT_EQ(USBIO::get_request_type({direction::DeviceToHost, type::Class, recipient::Interface}), 0xA1);
    EXPECT_EQ(USBIO::get_request_type({direction::HostToDevice, type::Class, recipient::Interface}), 0x21);
    EXPECT_EQ(USBIO::get_request_type({direction::DeviceToHost, type::Standard, recipient::Device}), 0x80);
    EXPECT_EQ(USBIO::get_request_type({direction::HostToDevice, type::Vendor, recipient::Other}), 0x43);
}

TEST(UsbIo, FindsTheFirstMatchingInterfaceOrSaysWhyNot) {
    constexpr auto kFound = result_e::Success;
    constexpr auto kNone = result_e::IoNoInterface;
    constexpr auto kBad = result_e::IoBadDescriptor;
    const struct {
        const char* name;
        bytes_t configuration;
        result_e result;
        uint8_t number = kUntouched;
    } cases[] = {
        {"LastInTheChain", kHeader + kVideo, kFound, 2},
        {"BehindOthers", kHeader + interface(0, 0x03, 1) + kEndpoint + interface(1, 0x0E, 2) + kVideo, kFound, 2},
        {"FirstOfTwo", kHeader + interface(0, 0x0E, 1) + kVideo, kFound, 0},
        {"DamageBehindTheMatch", kHeader + kVideo + bytes_t(9, 0), kFound, 2},
        {"Empty", {}, kNone},
        {"TruncatedHeader", first(8, kHeader), kNone},
        {"TruncatedInterface", kHeader + first(8, kVideo), kNone},
        {"LookAlikeOfAnotherType", kHeader + bytes_t{9, 0x24, 2, 0, 1, 0x0E, 1, 0, 0}, kNone},
        {"LookAlikeInsideAnother", kHeader + bytes_t{11, 0x24} + kVideo, kNone},
        {"LengthBeyondTheEnd", kHeader + bytes_t{255, 0x24} + kVideo, kNone},
        {"ZeroLength", kHeader + bytes_t{0, 0x24} + kVideo, kBad},
        {"ShortInterface", kHeader + interface(2, 0x0E, 1, 0, 7), kBad},
        {"OversizedInterface", kHeader + interface(2, 0x0E, 1, 0, 200), kBad},
        {"MalformedOtherInterface", kHeader + interface(0, 0x03, 0, 0, 10) + bytes_t{0} + kVideo, kBad},
    };
    for (const auto& c : cases) {
        uint8_t number = kUntouched;
        EXPECT_EQ(find_video(c.configuration, number), c.result) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST(UsbIo, WalksADescriptorLongerThanItsLengthFieldCouldSay) {
    bytes_t configuration = kHeader;
    while (configuration.size() <= 0xFFFF) {
        configuration = std::move(configuration) + kEndpoint;
    }
    uint8_t number = kUntouched;
    EXPECT_EQ(find_video(configuration + kVideo, number), result_e::Success);
    EXPECT_EQ(number, 2);
}

TEST(UsbIo, ProtocolOfTheFirstMatchDecides) {
    const test::CapturedLog log;
    const bytes_t configuration = kHeader + interface(1, 0x0E, 1, 5) + interface(2, 0x0E, 1, 6);
    uint8_t number = kUntouched;

    EXPECT_EQ(find_video(configuration, number, std::initializer_list<uint8_t>{6}), result_e::IoBadDescriptor);
    EXPECT_EQ(find_video(configuration, number, std::initializer_list<uint8_t>{}), result_e::IoBadDescriptor);
    EXPECT_EQ(number, kUntouched);
    EXPECT_EQ(log->Count("USB interface found, but unsupported protocol version (5)"), 2U);

    EXPECT_EQ(find_video(configuration, number, std::initializer_list<uint8_t>{4, 5}), result_e::Success);
    EXPECT_EQ(number, 1);
}

}  // namespace
}  // namespace vorn::jov
