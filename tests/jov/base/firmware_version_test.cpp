/*
 * Checks how FirmwareVersion builds, prints and compares the versions of different device
 * families. A version compares with its own family and with the empty version, which is below the
 * others; comparing two families throws. A text that can't be read as a version is logged and
 * gives the empty version.
 */
#include <utility>

#include <gmock/gmock.h>

#include "jov/base/exception.h"
#include "jov/base/firmware_version.h"
#include "tests/jov/base/captured_log.h"

namespace vorn::jov::test {
namespace {

using V = FirmwareVersion;

TEST(FirmwareVersion, EachFamilyHasItsTextAndComparesOnlyWithItself) {
    const struct {
        V version;
        const char* text;
        int family;
    } cases[] = {
        {V::ulv(1, 20, 7), "1.20.7", 0},
        {V::rtx(0x0A05), "a05", 1},
        {V::rtx(1, 0x23), "123", 1},
        {V::cxnt(1, 2, 0x1C, 0xAB), "01.02.1C.ab", 2},
        {V::cxnt_31993(10, 11, 12, 13), "10.11.12.d", 3},
        {V::cxnt_20805(10, 11, 12, 13), "10.11.12.13", 4},
        {V::cxnt_as33970_bootloader(10, 11, 12, 13, 14), "10.11.12.13.14", 5},
        {V::tovan(0, 23, 65535), "0.23.65535", 6},
        {V::tovan_bcd(1, 0x23, 4), "1.23.4", 6},
        {V::qtil(10, 11, 12), "10.11.12", 7},
        {V::tovan_cmdparser(10, 11, 12), "10.11.12", 8},
        {V::qtil_cmdparser(10, 11, 12), "10.11.12", 9},
        {V::zuvo(0x1234), "1.23.4", 10},
        {V::usb_bcd(0x1234), "12.3.4", 11},
        {V::ykush(10, 11, 255), "10.11.255", 13},
        {V::nxp("03.65535"), "3.65535", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.version.to_string(), c.text);
        EXPECT_TRUE(c.version.is_valid());
        EXPECT_TRUE(c.version > V() && V() < c.version);

        // A ulv version is the usual opponent, but one of its own family would compare without an
        // exception, so the ulv row gets a qtil version.
        const bool is_ulv = c.family == 0;
        try {
            c.version.compare(is_ulv ? V::qtil(1, 2, 3) : V::ulv(1, 2, 3));
            ADD_FAILURE() << "compared across families";
        } catch (const jov_exception& error) {
            EXPECT_EQ(error.code(), result_e::InvalidParameter);
            EXPECT_THAT(error.what(), testing::EndsWith(fmt::format("devices ({} vs {})", c.family, is_ulv ? 7 : 0)));
        }
    }
}

TEST(FirmwareVersion, ComparesNumberByNumber) {
    EXPECT_EQ(V::ulv(1, 10, 0).compare(V::ulv(1, 9, 9)), 1);
    // 40000 doesn't fit a signed 16-bit number; read as one, it would be negative and the order
    // would turn round.
    EXPECT_EQ(V::ulv(1, 2, 3).compare(V::ulv(1, 2, 40000)), -1);
    EXPECT_TRUE(V::tovan(1, 23, 4) == V::tovan_bcd(1, 0x23, 4));
    // Decimal 23 is 0x17, so this is not the version 0x0123.
    EXPECT_TRUE(V::rtx(0x0123) != V::rtx(1, 23));
    // As numbers 10 is above 9, although as text "1.10" would sort before "1.9".
    EXPECT_GT(V::ulv(1, 10, 0).compare("1.9"), 0);
    EXPECT_EQ(V::ulv(1, 10, 0).compare("1.10"), 0);
}

TEST(FirmwareVersion, TheEmptyVersionEqualsOnlyItself) {
    EXPECT_EQ(V().to_string(), "");
    EXPECT_FALSE(V().is_valid());
    EXPECT_TRUE(V() == V());
    // Empty is not the same as 0.0.0 but lies below it.
    EXPECT_TRUE(V() < V::ulv(0, 0, 0));
    // The result is -1 even for a text that is no version.
    EXPECT_EQ(V().compare("not a version"), -1);
}

TEST(FirmwareVersion, ABadNxpTextIsLoggedAndGivesTheEmptyVersion) {
    const CapturedLog log;
    const std::pair<const char*, const char*> cases[] = {
        {"3", "version '3' is not valid"},
        {"3.", "version '3.' is not valid"},
        {"3.7.1", "version '3.7.1' is not valid"},
        {"-3.7", "version '-3.7' is not valid"},
        {"99999999999999999999.1", "major version '99999999999999999999' is invalid"},
        {"1.65536", "minor version '65536' is invalid"},
    };
    for (const auto& [text, complaint] : cases) {
        EXPECT_FALSE(V::nxp(text).is_valid()) << text;
        EXPECT_THAT(
            log->Take(),
            testing::ElementsAre(fmt::format(
                "error []: FirmwareVersion::nxp: firmware {}, continue with an empty firmware version", complaint)));
    }
}

}  // namespace
}  // namespace vorn::jov::test
