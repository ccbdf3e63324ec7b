#include <fmt/format.h>
#include <gtest/gtest.h>

#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

TEST(EnumFormatter, PrintsTheNameWithoutASpecification) {
    EXPECT_EQ(fmt::format("{}", result_e{4002}), "IoAborted");
    EXPECT_EQ(fmt::format("[{:}]", result_e{4002}), "[IoAborted]");
    EXPECT_EQ(fmt::format("{} {}", device_state_e{5}, device_status_e{3}), "Busy InACall");
    EXPECT_EQ(fmt::format("{} {} {} {}", device_family_e{400}, device_connection_e{5}, audio_endpoint_e{1},
                          video_feature_e{45}),
              "Ulv DECT Capture ResetAllSettings");
    EXPECT_EQ(fmt::format("{}", device_family_e{700}), "(unknown value 700/0x2bc)");
}

TEST(EnumFormatter, PrintsTheNumberUnderAnySpecification) {
    EXPECT_EQ(fmt::format("{0:d}|{0:#x}|{0:>8}|{0}", result_e::IoAborted), "4002|0xfa2|    4002|IoAborted");
    EXPECT_EQ(fmt::format("{:d}", result_e{-1}), "-1");
    EXPECT_EQ(fmt::format("{:#x}", video_feature_e{0xFFFF}), "0xffff");
}

TEST(EnumFormatter, RejectsASpecificationThatNoIntegerTakes) {
    EXPECT_THROW(static_cast<void>(fmt::format(fmt::runtime("{:s}"), result_e::Success)), fmt::format_error);
}

}  // namespace
}  // namespace vorn::jov
