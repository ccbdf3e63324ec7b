#include <utility>

#include <gtest/gtest.h>

#include "jov/api/device_details.h"

namespace vorn::jov {
namespace {

TEST(DeviceDetails, MaskedSerialShowsMoreOfALongOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"ABCD", "ABCD"},
        {"ABCDE", "****BCDE"},
        {"ABCDEFGHIJKLMNO", "****LMNO"},
        {"ABCDEFGHIJKLMNOP", "ABCDEF****MNOP"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEF****QRST"},
    };
    for (const auto& [serial, masked] : cases) {
        EXPECT_EQ(device_details_t::obfuscate_serial(serial), masked);
    }
}

}  // namespace
}  // namespace vorn::jov
