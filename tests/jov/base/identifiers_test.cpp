#include <gmock/gmock.h>

#include "jov/base/hardware_id.h"
#include "jov/base/wireless_address.h"

namespace vorn::jov::test {
namespace {

TEST(Identifiers, HaveFixedTextForms) {
    constexpr usb_id_t kUsbId{0x1234, 0x0042, 0};
    EXPECT_EQ(kUsbId.to_string(), "0x1234:0x0042:0x0000");
    EXPECT_EQ((usage_t{0xFF00, 1}.to_string()), "0xff00:0x0001");

    const bdaddr_t bluetooth{{0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}};
    EXPECT_EQ(bluetooth.to_string(), "12:34:56:78:9a:bc");
    EXPECT_EQ(bluetooth.to_fallback_string(), "120-39612-86-4660");
    EXPECT_EQ(bluetooth.to_obfuscated_string(), "12:34:**:**:**:bc");
    EXPECT_EQ(bluetooth.to_obfuscated_fallback_string(), "120-**-4660");
    EXPECT_EQ(bdaddr_t{}.to_string(), "00:00:00:00:00:00");

    const dect_addr_t dect{{0xff, 0, 7, 0x0a, 0x63}};
    EXPECT_EQ(dect.to_string(), "255-0-7-10-99");
    EXPECT_EQ(dect.to_obfuscated_string(), "0x00ff-0x0000-**-**-0x0063");
}

hardware_id_t id(usb_id_t usb_id, std::list<usage_t> usages = {}, const char* product = "", const char* serial = "") {
    return {usb_id, std::move(usages), "", product, serial};
}

TEST(HardwareId, TheFirstRuleThatAppliesDecidesAMatch) {
    const struct {
        const char* name;
        hardware_id_t pattern;
        hardware_id_t identity;
        bool matches;
    } cases[] = {
        {"SerialOverridesAll", id({1}, {}, "X", "A1"), id({2}, {}, "Y", "A1"), true},
        {"SerialCaseCounts", id({1}, {}, "X", "A1"), id({1}, {}, "X", "a1"), false},
        {"SerialMissing", id({1}, {}, "", "A1"), id({1}), false},
        {"ProductOverridesIds", id({1}, {}, "X"), id({2}, {}, "X"), true},
        {"ProductDiffers", id({1}, {}, "X"), id({1}, {}, "Y"), false},
        {"NoProductFallsBackToIds", id({1}, {}, "X"), id({1}), true},
        {"VendorAlone", id({1}), id({1, 2, 3}, {{4, 5}}, "X", "A1"), true},
        {"VendorDiffers", id({1}), id({2}), false},
        {"ProductIdDiffers", id({1, 2}), id({1, 3}), false},
        {"ReleaseDiffers", id({1, 2, 3}), id({1, 2, 4}), false},
        {"ZeroInTheIdentityIsNoWildcard", id({1, 2}), id({1, 0}), false},
        {"NoUsagesYet", id({1}, {{0xFFFF, 1}}), id({1}), true},
        {"OneCommonUsage", id({1}, {{9, 9}, {0xFFFF, 1}}), id({1}, {{0xFF00, 1}, {0xFFFF, 1}}), true},
        {"PageAndUsageMustMeetInOneEntry", id({1}, {{0xFFFF, 1}}), id({1}, {{0xFF00, 1}, {0xFFFF, 2}}), false},
        {"WildcardUsage", id({1}, {{0, 0}}), id({1}, {{4, 5}}), true},
        {"ZeroUsageInTheIdentityIsNoWildcard", id({1}, {{4, 5}}), id({1}, {{0, 0}}), false},
        {"ManufacturerIsIgnored", {{1}, {}, "A", "", ""}, {{1}, {}, "B", "", ""}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pattern.match(c.identity), c.matches) << c.name;
    }
}

}  // namespace
}  // namespace vorn::jov::test
