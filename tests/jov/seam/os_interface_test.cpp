#include <utility>

#include <gtest/gtest.h>

#include "jov/seam/os_interface.h"
#include "tests/jov/seam/stub_interface.h"

namespace vorn::jov {
namespace {

struct Endpoint : StubInterface, bt_interface_t, audio_endpoint_interface_t {
    Endpoint() : StubInterface("a") {}
    std::string get_endpoint() const override { return "speaker"; }
};

TEST(OsInterface, OffersTheCapabilitiesOfItsClassAndNoOthers) {
    Endpoint endpoint;
    os_interface_t& os_interface = endpoint;

    EXPECT_TRUE(os_interface.is<bt_interface_t>());
    EXPECT_EQ(&os_interface.as<bt_interface_t>(), &endpoint);
    EXPECT_EQ(std::as_const(os_interface).as<audio_endpoint_interface_t>().get_endpoint(), "speaker");

    EXPECT_FALSE(os_interface.is<hid_interface_t>());
    try {
        os_interface.as<hid_interface_t>();
        FAIL() << "no exception";
    } catch (const jov_exception& error) {
        EXPECT_EQ(error.code(), result_e::InvalidParameter);
        EXPECT_STREQ(error.what(), "Object does not implement requested interface");
    }
}

}  // namespace
}  // namespace vorn::jov
