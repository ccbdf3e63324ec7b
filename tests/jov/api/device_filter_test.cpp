/*
 * Checks which device identities the library's filters let through: filters made from patterns,
 * the built-in ones chosen by type, and the one for call control. The built-in filters are run
 * over the library's own id lists, and the result is summed up as a short text of list names. The
 * call control filter is checked by its verdict together with the single log line that gives the
 * reason, so a right answer by the wrong rule fails too.
 */
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "config/DeviceCatalog.h"
#include "jov/api/built_in_filters.h"
#include "jov/api/device_filter.h"
#include "jov/base/exception.h"
#include "jov/tables/device_id_filters.h"
#include "tests/jov/base/captured_log.h"

namespace vorn::jov {
namespace {

namespace catalog = telk::catalog;
using testing::ElementsAre;
using testing::EndsWith;
using type_e = DeviceFilter::type_e;

constexpr uint16_t kMaker = catalog::kVendorId;
// Flipping one bit gives a vendor id that differs from kMaker whatever its value.
constexpr uint16_t kOtherVendor = kMaker ^ 1;

// Serves both as a pattern and as a device. In a pattern, a product id of 0 and an empty usage
// list leave those points open, as the first test shows.
hardware_id_t identity(uint16_t vid, uint16_t pid, std::list<usage_t> usages = {}) {
    return {{vid, pid, 0}, std::move(usages), "", "", ""};
}

// The names of the lists that the filter passes whole. A list that it passes in part has a question mark.
std::string lists_passed_by(const DeviceFilter& filter) {
    namespace lists = device_id_filters;
    const std::pair<const char*, const std::list<hardware_id_t>&> all[] = {
        {"vorn", lists::VornConnect::hardware_id_list()},
        {"vorn-next", lists::VornConnect::Unreleased::hardware_id_list()},
        {"pelkan", lists::Pelkan::hardware_id_list()},
        {"pelkan-next", lists::Pelkan::Unreleased::hardware_id_list()},
        {"ykush", lists::YkushBoard::hardware_id_list()},
        {"jov", lists::JovDevices::hardware_id_list()},
    };
    std::string names;
    for (const auto& [name, ids] : all) {
        size_t passed = 0;
        for (hardware_id_t id : ids) {
            // id is a copy, given a release number and a product name as a connected device has
            // them. An entry passes only if the filter doesn't hold these against it.
            id.usb_id.bcd = 0x0102;
            id.product = "Some product";
            passed += filter.match(id) ? 1 : 0;
        }
        // A list with no match is left out. With two of three entries matched, "vorn" would appear
        // as "vorn?".
        if (passed > 0) {
            names += fmt::format("{}{}{}", names.empty() ? "" : " ", name, passed == ids.size() ? "" : "?");
        }
    }
    return names;
}

TEST(DeviceFilter, ListPassesWhatAnyOfItsPatternsMatches) {
    const auto vendor = DeviceFilter::get_device_filter(identity(kMaker, 0));
    EXPECT_TRUE(vendor->match(identity(kMaker, 7, {{0x000C, 1}})));
    EXPECT_FALSE(vendor->match(identity(kOtherVendor, 7)));

    const auto usages = DeviceFilter::get_device_filter(
        std::list{identity(kMaker, 0, {{0xFFFF, 1}}), identity(kMaker, 0, {{0xFF00, 1}})});
    // A device that reports no usages passes a pattern that asks for one; only a device with other
    // usages is turned away, as in the third check.
    EXPECT_TRUE(usages->match(identity(kMaker, 7)));
    EXPECT_TRUE(usages->match(identity(kMaker, 7, {{0xFF00, 1}})));
    EXPECT_FALSE(usages->match(identity(kMaker, 7, {{0x000C, 1}})));

    // No patterns means no match, even for an identity of zeros.
    EXPECT_FALSE(DeviceFilter::get_device_filter(std::list<hardware_id_t>{})->match(identity(0, 0)));
}

TEST(DeviceFilter, PatchVersionZeroCountsUnreleasedProductsAsReleased) {
    const struct {
        int type;
        const char* released;
        const char* patch_zero;
    } cases[] = {
        {0, "vorn pelkan ykush jov", "vorn vorn-next pelkan pelkan-next ykush jov"},
        {1, "vorn", "vorn vorn-next"},
        {3, "pelkan", "pelkan pelkan-next"},
        {4, "vorn-next pelkan-next", ""},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<type_e>(c.type);
        EXPECT_EQ(lists_passed_by(*DeviceFilter::get_device_filter(type)), c.released) << c.type;
        EXPECT_EQ(lists_passed_by(*make_built_in_filter(type, 0)), c.patch_zero) << c.type;
    }
}

TEST(DeviceFilter, CallControlFilterIsDecidedByTheFirstRuleThatApplies) {
    // Ids come from the catalog's sets, which must not be empty, so the test follows changes to
    // the catalog.
    const uint16_t headset = *catalog::kHeadsets.begin();
    const uint16_t recovering = headset | 0x8000;
    const uint16_t camera = *catalog::kWithoutCallControl.begin();
    const auto pid = [](uint16_t id, const char* verdict) { return fmt::format("PID {:#06x} {}", id, verdict); };
    const std::string passes = pid(headset, "matches call control usage pages and passes filter");
    const struct {
        hardware_id_t id;
        bool expected;
        std::string line;
    } cases[] = {
        {identity(kOtherVendor, catalog::kBusylightId), false, fmt::format("VID {:#06x} is ignored", kOtherVendor)},
        {identity(kMaker, camera, {{0xFFFF, 1}}), false, pid(camera, "doesn't support call control")},
        {identity(kMaker, catalog::kBusylightId, {{0xFF00, 1}}), true, "although it doesn't support call control"},
        {identity(kMaker, recovering), false, pid(recovering, "is in recovery and should not appear in call control")},
        {identity(kMaker, headset), true, "no usage pages yet, assume device supports call control"},
        {identity(kMaker, headset, {{0x000C, 1}, {0xFFFF, 1}}), true, passes},
        {identity(kMaker, headset, {{0xFF58, 1}}), true, passes},
        {identity(kMaker, headset, {{0xFF00, 1}, {0xFFFF, 2}}), false,
         pid(headset, "does not match call control usage pages and is filtered out")},
    };
    const test::CapturedLog log;
    const auto filter = DeviceFilter::get_device_filter(static_cast<type_e>(2));
    for (const auto& c : cases) {
        // Leaves room for exactly one line per match, which is what ElementsAre demands below.
        log->Take();
        EXPECT_EQ(filter->match(c.id), c.expected) << c.line;
        EXPECT_THAT(log->All(), ElementsAre(EndsWith(c.line)));
    }
}

TEST(DeviceFilter, UnknownTypeIsRefused) {
    const test::CapturedLog log;
    try {
        // No filter has this number. The exception carries only a general text, so the number
        // itself is looked for in the log.
        DeviceFilter::get_device_filter(static_cast<type_e>(5));
        FAIL() << "no exception";
    } catch (const jov_exception& error) {
        EXPECT_EQ(error.code(), result_e::InvalidParameter);
        EXPECT_STREQ(error.what(), "Unknown enumeration value");
    }
    EXPECT_TRUE(log->Has("DeviceFilter::get_device_filter: unknown filter type, 5"));
}

}  // namespace
}  // namespace vorn::jov
