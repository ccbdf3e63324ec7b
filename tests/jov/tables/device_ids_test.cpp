#include <cstdint>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "config/DeviceCatalog.h"
#include "jov/tables/device_id_filters.h"
#include "jov/tables/device_ids.h"

// These tests take their ids from the catalogue, so they hold for a maker's catalogue too.
namespace vorn::jov {
namespace {

namespace catalog = telk::catalog;
namespace filters = device_id_filters;

std::vector<usb_id_t> usb_ids(std::uint16_t vid, const catalog::ProductIds& pids) {
    std::vector<usb_id_t> ids;
    for (const std::uint16_t pid : pids) {
        ids.push_back({vid, pid, 0});
    }
    return ids;
}

TEST(HardwareIdLists, HoldOneEntryPerProductThatMatchesOnlyItsIds) {
    struct case_t {
        const std::list<hardware_id_t>& list;
        std::vector<usb_id_t> products;
    };
    const case_t cases[] = {
        {filters::VornConnect::hardware_id_list(), usb_ids(catalog::kVendorId, catalog::kReleased)},
        {filters::VornConnect::Unreleased::hardware_id_list(), usb_ids(catalog::kVendorId, catalog::kUnreleased)},
        {filters::Pelkan::hardware_id_list(), usb_ids(catalog::kVendorId, catalog::kPelkanReleased)},
        {filters::Pelkan::Unreleased::hardware_id_list(), usb_ids(catalog::kVendorId, catalog::kPelkanUnreleased)},
        {filters::YkushBoard::hardware_id_list(), usb_ids(catalog::kHubBoardVendorId, catalog::kHubBoards)},
        {filters::JovDevices::hardware_id_list(), usb_ids(catalog::kVendorId, catalog::kJovDevices)},
    };

    for (const auto& [list, products] : cases) {
        ASSERT_EQ(list.size(), products.size());
        auto entry = list.begin();
        for (const usb_id_t& product : products) {
            hardware_id_t device({product.vid, product.pid, 0x0123}, {{0xFF00, 1}}, "Maker", "Product", "Serial");
            EXPECT_TRUE(entry->match(device)) << product.to_string();
            device.usb_id.pid ^= catalog::kRecoveryBit;
            EXPECT_FALSE(entry->match(device)) << product.to_string();
            ++entry;
        }
    }
}

TEST(SameDeviceList, KeepsTheGroupsInTheirOrder) {
    std::vector<std::vector<usb_id_t>> expected;
    for (const catalog::ProductIds& group : catalog::kSameDeviceGroups) {
        expected.push_back(usb_ids(catalog::kVendorId, group));
    }

    EXPECT_EQ(filters::same_device_list(), expected);
}

TEST(DeviceRole, FollowsTheListThatHoldsTheProduct) {
    // In the order of device_role_e, from 1.
    const catalog::ProductIds lists[] = {catalog::kHeadsets, catalog::kSpeakerphones,   catalog::kBusylights,
                                         catalog::kCameras,  catalog::kDongles,         catalog::kMicrophones,
                                         catalog::kDacs,     catalog::kExtensionCables, catalog::kTrueWirelessEarbuds};

    std::int32_t role = 1;
    for (const catalog::ProductIds& list : lists) {
        for (const std::uint16_t pid : list) {
            EXPECT_EQ(device_role(pid), device_role_e{role}) << std::hex << pid;
        }
        ++role;
    }
    EXPECT_EQ(device_role(0), device_role_e::Unknown);
}

}  // namespace
}  // namespace vorn::jov
