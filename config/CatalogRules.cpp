// Fails the build when the catalogue breaks a rule that the library relies on.

#include <array>
#include <cstdint>

#include "config/DeviceCatalog.h"

namespace telk::catalog {
namespace {

// Whether no id occurs twice, within one list or across them.
template <typename... Lists>
constexpr bool AreDistinct(const Lists&... lists) {
    // A bit per id: comparing every pair would exceed the compilers' limits on constant evaluation.
    std::array<std::uint64_t, 0x10000 / 64> seen{};
    for (const ProductIds* list : {&lists...}) {
        for (const std::uint16_t id : *list) {
            const std::uint64_t bit = std::uint64_t{1} << (id % 64);
            if ((seen[id / 64] & bit) != 0) {
                return false;
            }
            seen[id / 64] |= bit;
        }
    }
    return true;
}

constexpr bool IsSubset(const ProductIds& part, const ProductIds& whole) {
    for (const std::uint16_t id : part) {
        if (!whole.Contains(id)) {
            return false;
        }
    }
    return true;
}

static_assert(kVendorId != 0 && kHubBoardVendorId != 0,
              "Device catalogue: a vendor id is 0, which would match the devices of every vendor");

static_assert(kBusylightId != 0 && !IsRecoveryId(kBusylightId) && !kWithoutCallControl.Contains(kBusylightId),
              "Device catalogue: kBusylightId is 0, a recovery-mode id or in kWithoutCallControl");

static_assert(AreDistinct(kQtil, kCxnt, kTovan, kRtx, kCx31993, kOtherChips),
              "Device catalogue: the report-id lists overlap (kQtil, kCxnt, kTovan, kRtx, kCx31993, kOtherChips)");

static_assert(IsSubset(kAudioViaOffHook, kRtx), "Device catalogue: kAudioViaOffHook holds an id that is not in kRtx");

static_assert(AreDistinct(kHeadsets, kSpeakerphones, kBusylights, kCameras, kDongles, kMicrophones, kDacs,
                          kExtensionCables, kTrueWirelessEarbuds),
              "Device catalogue: a product id is given a role twice");

static_assert(AreDistinct(kReleased, kUnreleased, kPelkanReleased, kPelkanUnreleased, kJovDevices) &&
                  AreDistinct(kHubBoards),
              "Device catalogue: a product id occurs twice in the lists of the device filters");

}  // namespace
}  // namespace telk::catalog
