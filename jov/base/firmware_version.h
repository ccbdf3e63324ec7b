#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "jov/base/number_formatter.h"

namespace vorn::jov {

// A firmware version in the numbering of one chip family. A plain value.
class FirmwareVersion {
public:
    enum class device_family_e : std::int32_t {
        Ulv = 0,
        Rtx = 1,
        Cxnt = 2,
        Cxnt31993 = 3,
        Cxnt20805 = 4,
        CxntAs33970Bootloader = 5,
        Tovan = 6,
        Qtil = 7,
        TovanCmdparser = 8,
        QtilCmdparser = 9,
        Zuvo = 10,
        UsbBcd = 11,
        NoVersion = 12,
        Ykush = 13,
        Nxp = 14,
    };

    // The empty version: its text is empty and it is older than any other.
    FirmwareVersion() = default;

    // Each takes the values as its family reports them.
    static FirmwareVersion ulv(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion rtx(std::uint16_t packed);
    static FirmwareVersion rtx(std::uint8_t a, std::uint8_t b);
    static FirmwareVersion cxnt(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);
    static FirmwareVersion cxnt_31993(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);
    static FirmwareVersion cxnt_20805(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);
    static FirmwareVersion cxnt_as33970_bootloader(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d,
                                                   std::uint16_t e);
    static FirmwareVersion tovan(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion tovan_bcd(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion qtil(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion tovan_cmdparser(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion qtil_cmdparser(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    static FirmwareVersion zuvo(std::uint16_t packed);
    static FirmwareVersion usb_bcd(std::uint16_t release);
    static FirmwareVersion ykush(std::uint8_t a, std::uint8_t b, std::uint8_t c);
    static FirmwareVersion nxp(std::uint16_t major, std::uint16_t minor);
    // From a text such as 3.7. Any other text is logged and gives the empty version.
    static FirmwareVersion nxp(const std::string& text);

    // The decimal digits as hexadecimal ones: 123 gives 0x123.
    static std::uint32_t to_bcd(std::uint16_t value);

    std::string to_string() const { return formatter_(components_); }
    bool is_valid() const { return family_ != device_family_e::NoVersion; }

    // Negative, 0 or positive as this version is the older, the same or the newer. Throws jov_exception for valid
    // versions of two families, and so do the operators.
    int compare(const FirmwareVersion& other) const;
    // Compares this version's text as Platform::compare_versions does.
    int compare(const std::string& text) const;

    bool operator==(const FirmwareVersion& other) const { return compare(other) == 0; }
    std::strong_ordering operator<=>(const FirmwareVersion& other) const { return compare(other) <=> 0; }

private:
    // Most significant first. All versions of a family use the same number of them, and the rest are 0.
    using components_t = std::array<std::uint32_t, 5>;
    using formatter_t = std::string (*)(const components_t&);

    FirmwareVersion(device_family_e family, const components_t& components, formatter_t formatter);

    static std::string dec3_formatter(const components_t& c);
    static std::string hex3_formatter(const components_t& c);
    static std::string rtx_formatter(const components_t& c);
    static std::string cxnt_formatter(const components_t& c);
    static std::string cxnt_31993_formatter(const components_t& c);
    static std::string cxnt_20805_formatter(const components_t& c);
    static std::string cxnt_as33970_bootloader_formatter(const components_t& c);
    static std::string nxp_formatter(const components_t& c);
    static std::string no_version_formatter(const components_t& c);

    components_t components_{};
    formatter_t formatter_ = no_version_formatter;
    device_family_e family_ = device_family_e::NoVersion;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::FirmwareVersion::device_family_e>
    : vorn::jov::NumberFormatter<vorn::jov::FirmwareVersion::device_family_e> {};
