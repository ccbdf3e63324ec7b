/*
 * Pins down the catalogue's ID lists: how a ProductIds literal expands, how long each list is, and
 * that lists giving a role or an alias name released products only.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#include "config/DefaultCatalog.h"

namespace telk::catalog {
namespace {

using testing::ElementsAre;

template <typename... Lists>
std::vector<std::size_t> SizesOf(const Lists&... lists) {
    // Braces forbid narrowing, so this compiles only for lists whose size() fits std::size_t.
    return {lists.size()...};
}

TEST(ProductIds, ExpandsItsItemsInTheOrderWritten) {
    // Range includes both ends, and WithRecovery follows each ID with the same ID plus 0x8000, so
    // 0x20 brings 0x8020.
    constexpr ProductIds kIds = {0x30, Range(0x10, 0x12), WithRecovery(0x20, 0x21), 0xFFFF};

    EXPECT_EQ(std::vector(kIds.begin(), kIds.end()),
              (std::vector<std::uint16_t>{0x30, 0x10, 0x11, 0x12, 0x20, 0x8020, 0x21, 0x8021, 0xFFFF}));
    EXPECT_TRUE(kIds.Contains(0x30));
    EXPECT_TRUE(kIds.Contains(0xFFFF));
    EXPECT_FALSE(kIds.Contains(0x13));
    EXPECT_FALSE(kIds.Contains(0));
}

TEST(DefaultCatalog, IsAsLargeAsTheMakersProductLine) {
    // Adding or removing a product means changing its figure here too, which exposes an entry lost
    // or doubled by accident.
    EXPECT_THAT(SizesOf(kQtil, kCxnt, kTovan, kRtx, kCx31993, kOtherChips), ElementsAre(123, 48, 15, 25, 37, 9));
    EXPECT_THAT(SizesOf(kAudioViaOffHook, kWithoutCallControl), ElementsAre(13, 4));
    EXPECT_THAT(SizesOf(kHeadsets, kSpeakerphones, kDongles, kCameras, kDacs), ElementsAre(35, 15, 11, 3, 0));
    EXPECT_THAT(SizesOf(kReleased, kUnreleased, kPelkanReleased, kPelkanUnreleased, kHubBoards, kJovDevices),
                ElementsAre(240, 2, 8, 8, 3, 1));
    EXPECT_EQ(std::count_if(kReleased.begin(), kReleased.end(), IsRecoveryId), 56);
}

TEST(DefaultCatalog, GivesRolesAndAliasesOnlyToReleasedProducts) {
    std::vector<ProductIds> lists = {kHeadsets, kSpeakerphones, kBusylights,      kCameras,
                                     kDongles,  kMicrophones,   kExtensionCables, kTrueWirelessEarbuds};
    // The groups hold lists of their own, so they are appended and checked like the roles.
    lists.insert(lists.end(), kSameDeviceGroups.begin(), kSameDeviceGroups.end());

    for (const ProductIds& list : lists) {
        for (const std::uint16_t id : list) {
            EXPECT_TRUE(kReleased.Contains(id) || kPelkanReleased.Contains(id)) << std::hex << id;
        }
    }
}

}  // namespace
}  // namespace telk::catalog
