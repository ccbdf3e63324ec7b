#pragma once

// The maker's USB ids. The values in this file are made up and match no real product.
//
// To build for real devices, copy this file, fill it in and configure with -DTELK_DEVICE_CATALOG=<your copy>. Keep
// every name. A list may be empty or hold up to 512 ids, written as any mix of
//
//     0x1234                         one product id
//     Range(0x1000, 0x100F)          consecutive ids, both ends included
//     WithRecovery(0x1234)           an id and its recovery-mode id (the id plus 0x8000)
//     WithRecovery(0x1000, 0x100F)   the same for consecutive ids
//
// The build fails with a message when a rule stated below is broken.

#include <array>
#include <cstdint>

#include "config/ProductIds.h"

namespace telk::catalog {

// The maker's vendor id. All product ids below belong to it, except those of the hub boards.
inline constexpr std::uint16_t kVendorId = 0xFFF0;

// The one product that is driven as a busylight. It is no recovery-mode id, and is not in kWithoutCallControl.
inline constexpr std::uint16_t kBusylightId = 0x7000;

// Products whose call-control report ids are known, by chip family. No id is in two of these six lists. Any other
// product still works if its HID descriptor gives the report ids.
//
// Input report 2, output report 2:
inline constexpr ProductIds kQtil = {Range(0x1000, 0x107A)};
inline constexpr ProductIds kCxnt = {Range(0x2000, 0x202F)};
inline constexpr ProductIds kCx31993 = {Range(0x5000, 0x5024)};
inline constexpr ProductIds kOtherChips = {Range(0x6000, 0x6007), 0x6010};
// Input report 5, output report 5:
inline constexpr ProductIds kTovan = {Range(0x3000, 0x300E)};
// Input report 4, output report 5:
inline constexpr ProductIds kRtx = {Range(0x4000, 0x4018)};

// Products that open their audio link only while they are off-hook. All of them are in kRtx.
inline constexpr ProductIds kAudioViaOffHook = {Range(0x400C, 0x4018)};

// Products that the call-control device filter refuses.
inline constexpr ProductIds kWithoutCallControl = {Range(0x7100, 0x7102), 0x7200};

// The role of each product. No id is in two of these nine lists; the role of a product in none is unknown.
inline constexpr ProductIds kHeadsets = {Range(0x1000, 0x100E), Range(0x2000, 0x2007), Range(0x3000, 0x3003),
                                         Range(0x4000, 0x4003), Range(0x5000, 0x5003)};
inline constexpr ProductIds kSpeakerphones = {Range(0x1020, 0x1029), Range(0x2010, 0x2014)};
inline constexpr ProductIds kBusylights = {kBusylightId};
inline constexpr ProductIds kCameras = {Range(0x7100, 0x7102)};
inline constexpr ProductIds kDongles = {Range(0x1030, 0x1037), Range(0x4010, 0x4012)};
inline constexpr ProductIds kMicrophones = {0x5010};
inline constexpr ProductIds kDacs = {};
inline constexpr ProductIds kExtensionCables = {0x7200};
inline constexpr ProductIds kTrueWirelessEarbuds = {0x1040};

// Products that can appear with a name but without a product id. One id may have several names.
inline constexpr std::array<NamedProduct, 6> kNamedProducts = {{
    {0x1000, "Sample Headset 10"},
    {0x1001, "Sample Headset 20"},
    {0x1001, "Sample Headset 20 Duo"},
    {0x1002, "Sample Headset 30"},
    {0x1020, "Sample Speakerphone"},
    {0x1040, "Sample Earbuds"},
}};

// The product lines behind the built-in device filters. No id is in two of these five lists.
//
// The maker's products:
inline constexpr ProductIds kReleased = {
    WithRecovery(0x1000, 0x1035),
    Range(0x1036, 0x1049),
    Range(0x2000, 0x202F),
    Range(0x3000, 0x300E),
    0xB0F0,  // A recovery-mode id that several products share.
    Range(0x4000, 0x4018),
    0xC0F0,  // Another one.
    Range(0x5000, 0x5010),
    kBusylightId,
    Range(0x7100, 0x7102),
    0x7200,
};
inline constexpr ProductIds kUnreleased = {WithRecovery(0x1050)};
// Products made for the partner firm Pelkan:
inline constexpr ProductIds kPelkanReleased = {WithRecovery(0x1060, 0x1061), Range(0x1062, 0x1065)};
inline constexpr ProductIds kPelkanUnreleased = {WithRecovery(0x1070, 0x1073)};
// The device library's own devices:
inline constexpr ProductIds kJovDevices = {0x7F00};

// The switchable USB hub boards, which come from an outside supplier.
inline constexpr std::uint16_t kHubBoardVendorId = 0xFFF1;
inline constexpr ProductIds kHubBoards = {Range(0x7E01, 0x7E03)};

// Groups of ids under which one physical product may come back from a reboot. An id may be in several groups.
inline constexpr std::array<ProductIds, 4> kSameDeviceGroups = {{
    {0x3008, 0x3009, 0xB0F0},
    {0x300A, 0x300B, 0xB0F0},
    {0x4008, 0x4009},
    {0x1060, 0x1061},
}};

}  // namespace telk::catalog
