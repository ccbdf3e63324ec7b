#include <cctype>
#include <stdexcept>

#include <gmock/gmock.h>

#include "jov/base/platform.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;

std::vector<unsigned short> split(const std::string& text, bool hex = false) {
    std::vector<unsigned short> parts = {99};
    const auto count = Platform::string_to_version(text, parts, hex);
    EXPECT_EQ(count, parts.size());
    return parts;
}

std::string printed(const char* format, ...) {
    std::string text = "stale";
    va_list args;
    va_start(args, format);
    Platform::vformat(text, format, args);
    va_end(args);
    return text;
}

TEST(Platform, SplitsVersionsAtPoints) {
    EXPECT_THAT(split("..1..2."), ElementsAre(1, 2));
    EXPECT_THAT(split(""), ElementsAre());
    EXPECT_THAT(split("1.70000. 3rc"), ElementsAre(1, 4464, 3));
    EXPECT_THAT(split("10.fF", true), ElementsAre(16, 255));
    EXPECT_THROW(split("1.x"), std::invalid_argument);
    EXPECT_THROW(split("2147483648"), std::out_of_range);
}

TEST(Platform, ComparesVersionsInOneBaseWithMissingPartsAsZero) {
    const struct {
        const char* a;
        const char* b;
        int difference;
    } cases[] = {
        {"2.0", "10.0", -8}, {"1.0.0", "1", 0},  {"1.2", "1.2.1", -1},
        {"1.A", "1.9", 1},   {"1.10", "1.f", 1}, {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::compare_versions(c.a, c.b), c.difference) << c.a << " against " << c.b;
        EXPECT_EQ(Platform::compare_versions(c.b, c.a), -c.difference) << c.b << " against " << c.a;
    }
}

TEST(Platform, ChecksumsGiveTheirCheckValues) {
    EXPECT_EQ(Platform::calc_crc32("123456789", 9), 0xCBF43926);
    EXPECT_EQ(Platform::calc_crc16("123456789", 9), 0x31C3);
    EXPECT_EQ(Platform::calc_crc8("123456789", 9), 0xFB);
    EXPECT_EQ(Platform::calc_crc32("\xFF", 1), 0xFF000000);
    EXPECT_EQ(Platform::calc_crc16("\xFF", 1), 0x1EF0);
    EXPECT_EQ(Platform::calc_crc8("\xFF", 1), 0);
    EXPECT_EQ(Platform::calc_crc32(nullptr, 0), 0U);
    EXPECT_EQ(Platform::calc_crc16(nullptr, 0), 0);
    EXPECT_EQ(Platform::calc_crc8(nullptr, 0), 0xFF);
}

TEST(Platform, FormatsTextsOfAnyLength) {
    const std::string long_text(5000, 'x');
    EXPECT_EQ(printed("%d %s.", 42, long_text.c_str()), "42 " + long_text + ".");
    EXPECT_EQ(printed("%s", ""), "");
}

TEST(Platform, NarrowsUnitsUpToAZeroOrTheCount) {
    const std::uint16_t units[] = {'A', 0x0142, 0, 'C'};
    EXPECT_EQ(Platform::u16_array_to_stringt(units, 4), "AB");
    EXPECT_EQ(Platform::u16_array_to_stringt(units, 1), "A");
}

TEST(Platform, ClassesBytesAsTheCLocaleDoes) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text = {'a', static_cast<char>(byte)};
        EXPECT_EQ(Platform::isalnum(static_cast<unsigned char>(byte)), std::isalnum(byte) != 0) << byte;
        EXPECT_EQ(Platform::is_printable(text), std::isprint(byte) != 0) << byte;
    }
    EXPECT_TRUE(Platform::is_printable(""));
    EXPECT_TRUE(is_printable_char(L'~'));
    EXPECT_FALSE(is_printable_char(L'\t'));
    EXPECT_TRUE(Platform::is_case_insensitive_equal("aZ1", "Az1"));
    EXPECT_FALSE(Platform::is_case_insensitive_equal("[", "{"));
    EXPECT_FALSE(Platform::is_case_insensitive_equal("a", "ab"));
}

}  // namespace
}  // namespace vorn::jov::test
