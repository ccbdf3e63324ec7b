/*
 * Turns the version numbers that the chip families report into one value that can be printed and
 * compared. A factory method stores the family, up to five components with the most significant
 * first, and the function that prints them. Two versions are compared by their stored components,
 * so factories that share a family must store them in the same form. Comparison with a text uses
 * the printed form instead.
 */
#include "jov/base/firmware_version.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/base/platform.h"

namespace vorn::jov {
namespace {

// Takes count bits from bit lowest upwards: bits(0x1234, 4, 8) gives 0x23. The count must stay
// below the width of 1U, since a shift by the full width is undefined.
std::uint32_t bits(std::uint32_t value, int lowest, int count) {
    return (value >> lowest) & ((1U << count) - 1);
}

// Keeps out signs, spaces and further points. from_chars alone would stop at the first such
// character after a digit and still report success.
bool is_number(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Expects digits only. A value above 65535 gives no result rather than a truncated number.
std::optional<std::uint16_t> to_u16(std::string_view digits) {
    std::uint16_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

FirmwareVersion::FirmwareVersion(device_family_e family, const components_t& components, formatter_t formatter)
    : components_(components), formatter_(formatter), family_(family) {}

FirmwareVersion FirmwareVersion::ulv(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    return {device_family_e::Ulv, {a, b, c}, dec3_formatter};
}

FirmwareVersion FirmwareVersion::rtx(std::uint16_t packed) {
    // The high byte comes first: 0x0123 is stored as 1 and 0x23 and prints as 123.
    return {device_family_e::Rtx, {bits(packed, 8, 8), bits(packed, 0, 8)}, rtx_formatter};
}

FirmwareVersion FirmwareVersion::rtx(std::uint8_t a, std::uint8_t b) {
    return {device_family_e::Rtx, {a, b}, rtx_formatter};
}

FirmwareVersion FirmwareVersion::cxnt(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    return {device_family_e::Cxnt, {a, b, c, d}, cxnt_formatter};
}

FirmwareVersion FirmwareVersion::cxnt_31993(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    return {device_family_e::Cxnt31993, {a, b, c, d}, cxnt_31993_formatter};
}

FirmwareVersion FirmwareVersion::cxnt_20805(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    return {device_family_e::Cxnt20805, {a, b, c, d}, cxnt_20805_formatter};
}

FirmwareVersion FirmwareVersion::cxnt_as33970_bootloader(std::uint16_t a, std::uint16_t b, std::uint16_t c,
                                                         std::uint16_t d, std::uint16_t e) {
    return {device_family_e::CxntAs33970Bootloader, {a, b, c, d, e}, cxnt_as33970_bootloader_formatter};
}

FirmwareVersion FirmwareVersion::tovan(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    // The values are plain numbers. As BCD they show their decimal digits in hex3_formatter, so 12
    // is stored as 0x12 and prints as 12, and they compare correctly with versions from
    // tovan_bcd(), which have the same family.
    return {device_family_e::Tovan, {to_bcd(a), to_bcd(b), to_bcd(c)}, hex3_formatter};
}

FirmwareVersion FirmwareVersion::tovan_bcd(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    // The values are BCD already; another to_bcd() would turn 0x12, which is 18, into 0x18.
    return {device_family_e::Tovan, {a, b, c}, hex3_formatter};
}

FirmwareVersion FirmwareVersion::qtil(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    return {device_family_e::Qtil, {a, b, c}, dec3_formatter};
}

FirmwareVersion FirmwareVersion::tovan_cmdparser(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    return {device_family_e::TovanCmdparser, {a, b, c}, dec3_formatter};
}

FirmwareVersion FirmwareVersion::qtil_cmdparser(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    return {device_family_e::QtilCmdparser, {a, b, c}, dec3_formatter};
}

FirmwareVersion FirmwareVersion::zuvo(std::uint16_t packed) {
    // Splits into 4, 8 and 4 bits: 0x1234 prints as 1.23.4.
    return {device_family_e::Zuvo, {bits(packed, 12, 4), bits(packed, 4, 8), bits(packed, 0, 4)}, hex3_formatter};
}

FirmwareVersion FirmwareVersion::usb_bcd(std::uint16_t release) {
    // Splits into 8, 4 and 4 bits: 0x1234 prints as 12.3.4.
    return {device_family_e::UsbBcd, {bits(release, 8, 8), bits(release, 4, 4), bits(release, 0, 4)}, hex3_formatter};
}

FirmwareVersion FirmwareVersion::ykush(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    return {device_family_e::Ykush, {a, b, c}, dec3_formatter};
}

FirmwareVersion FirmwareVersion::nxp(std::uint16_t major, std::uint16_t minor) {
    return {device_family_e::Nxp, {major, minor}, nxp_formatter};
}

FirmwareVersion FirmwareVersion::nxp(const std::string& text) {
    const auto point = text.find('.');
    const std::string major_text = text.substr(0, point);
    // Without a point, point + 1 would wrap to 0 and read 3 as 3.3, so the minor part is left
    // empty and is rejected below. In 3.7.1 it is 7.1, which fails for its point.
    const std::string minor_text = point == std::string::npos ? "" : text.substr(point + 1);
    if (!is_number(major_text) || !is_number(minor_text)) {
        format_logger.error(
            "FirmwareVersion::nxp: firmware version '{}' is not valid, continue with an empty firmware version", text);
        return {};
    }
    const auto major = to_u16(major_text);
    if (!major) {
        format_logger.error(
            "FirmwareVersion::nxp: firmware major version '{}' is invalid, continue with an empty firmware version",
            major_text);
        return {};
    }
    const auto minor = to_u16(minor_text);
    if (!minor) {
        format_logger.error(
            "FirmwareVersion::nxp: firmware minor version '{}' is invalid, continue with an empty firmware version",
            minor_text);
        return {};
    }
    return nxp(*major, *minor);
}

std::uint32_t FirmwareVersion::to_bcd(std::uint16_t value) {
    std::uint32_t bcd = 0;
    // Each decimal digit gets four bits, lowest first: 123 grows from 0x3 to 0x23 to 0x123. Five
    // digits need 20 bits, hence the wider result.
    for (std::uint32_t rest = value, shift = 0; rest != 0; rest /= 10, shift += 4) {
        bcd |= (rest % 10) << shift;
    }
    return bcd;
}

int FirmwareVersion::compare(const FirmwareVersion& other) const {
    // This comes before the validity checks, so two empty versions are equal and at most one side
    // is empty further down.
    if (family_ == other.family_) {
        if (components_ == other.components_) {
            return 0;
        }
        // The arrays compare element by element as numbers, so 1.10.0 is newer than 1.9.5.
        return components_ < other.components_ ? -1 : 1;
    }
    if (!is_valid()) {
        return -1;
    }
    if (!other.is_valid()) {
        return 1;
    }
    throw jov_exception(
        result_e::InvalidParameter,
        fmt::format(
            "FirmwareVersion:: cannot compare firmware version between two different family of devices ({} vs {})",
            family_, other.family_));
}

int FirmwareVersion::compare(const std::string& text) const {
    // An empty version is older than any text, even an empty one.
    return is_valid() ? Platform::compare_versions(to_string(), text) : -1;
}

std::string FirmwareVersion::dec3_formatter(const components_t& c) {
    return fmt::format("{}.{}.{}", c[0], c[1], c[2]);
}

std::string FirmwareVersion::hex3_formatter(const components_t& c) {
    return fmt::format("{:x}.{:x}.{:x}", c[0], c[1], c[2]);
}

std::string FirmwareVersion::rtx_formatter(const components_t& c) {
    // The second byte keeps its leading zero: 1 and 5 print as 105, which 15 would confuse with a
    // single number.
    return fmt::format("{:x}{:02x}", c[0], c[1]);
}

std::string FirmwareVersion::cxnt_formatter(const components_t& c) {
    // Only the first three parts are padded and in upper case: 1, 10, 2 and 31 print as
    // 01.0A.02.1f.
    return fmt::format("{:02X}.{:02X}.{:02X}.{:x}", c[0], c[1], c[2], c[3]);
}

std::string FirmwareVersion::cxnt_31993_formatter(const components_t& c) {
    return fmt::format("{}.{}.{}.{:x}", c[0], c[1], c[2], c[3]);
}

std::string FirmwareVersion::cxnt_20805_formatter(const components_t& c) {
    return fmt::format("{}.{}.{}.{}", c[0], c[1], c[2], c[3]);
}

std::string FirmwareVersion::cxnt_as33970_bootloader_formatter(const components_t& c) {
    return fmt::format("{}.{}.{}.{}.{}", c[0], c[1], c[2], c[3], c[4]);
}

std::string FirmwareVersion::nxp_formatter(const components_t& c) {
    return fmt::format("{}.{}", c[0], c[1]);
}

// Gives the empty version a formatter to call, so to_string() needs no null check.
std::string FirmwareVersion::no_version_formatter(const components_t& /*c*/) {
    return {};
}

}  // namespace vorn::jov
