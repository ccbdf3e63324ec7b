/*
 * Checks how a device is identified: by its instance id, its product and vendor ids, its serial
 * number and its wireless addresses. Devices are built from made-up hardware ids and asked for
 * what they derive from them, while internal_device_details_t is also tested by itself. The last
 * test compares identities to decide whether a device that appears is the one that left.
 */
#include "tests/jov/device/device_fixture.h"

namespace vorn::jov::test {
namespace {

using DeviceIdentity = DeviceFixture;
using DeviceDetails = DeviceFixture;

constexpr bdaddr_t kAddress{{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};

TEST_F(DeviceIdentity, InstanceIdNamesParentConnectionProductAndSerial) {
    const auto id_of = [&](device_connection_e connection, const char* serial) {
        const auto device = make_device(product(1, {}, serial), connection);
        // The address is set in every case, yet it shows only for classic Bluetooth without a
        // serial.
        device->get_details().set_bd_addr(kAddress);
        return device->get_instance_id();
    };
    EXPECT_EQ(id_of(device_connection_e::USB, "A1_x"), "usb\\Headset_40#A1_x");
    EXPECT_EQ(id_of(device_connection_e::USB, ""), "usb\\Headset_40#");
    EXPECT_EQ(id_of(device_connection_e::BluetoothClassic, ""), "bt\\Headset_40#12:34:56:78:9a:bc");
    EXPECT_EQ(id_of(device_connection_e::BluetoothLowEnergy, "S"), "ble\\Headset_40#S");
    EXPECT_EQ(id_of(device_connection_e::Unknown, "S"), "unknown\\Headset_40#S");

    auto parent = make_device({{}, {}, "", "Dongle  A", "S1"});
    const ScriptedDevice child(enumerator_, parent, product(1, {}, "S2"), device_family_e::Qtil,
                               device_connection_e::BluetoothViaDongle);
    // Each space becomes one underscore, so the two in the parent's name give two.
    EXPECT_EQ(child.get_instance_id(), "usb\\Dongle__A#S1\\btd\\Headset_40#S2");
    // The child does not keep its parent alive, and its id follows the parent's end, so the prefix
    // vanishes.
    parent.reset();
    EXPECT_EQ(child.get_instance_id(), "btd\\Headset_40#S2");
}

TEST_F(DeviceIdentity, ProductTablesHoldForTheMakersVendorIdOnly) {
    hardware_id_t id = product(0x4010);
    EXPECT_EQ(make_device(id)->get_device_role(), device_role_e::Dongle);
    EXPECT_EQ(make_device(id)->get_device_capabilities(), (device_capabilities_t{true, true, false, true}));
    EXPECT_FALSE(make_device(product(0x4000))->get_device_capabilities().audio_via_offhook);
    // Only the vendor changes; the product id is still 0x4010.
    id.usb_id.vid = 0x1234;
    EXPECT_EQ(make_device(id)->get_device_role(), device_role_e::Unknown);
    EXPECT_FALSE(make_device(id)->get_device_capabilities().audio_via_offhook);
}

TEST_F(DeviceIdentity, IsCompletedFromItsNames) {
    hardware_id_t id({}, {}, "Halvenmark A/S", "Sample Headset 20 Duo", "");
    CDevice::complete_hardware_id(id);
    EXPECT_EQ(id.usb_id, (usb_id_t{device_ids::vendor_id, 0x1001, 0}));

    // The USB id stays as it is here, even with vendor 0, while the empty manufacturer is filled
    // in.
    id = {{0, 7, 0}, {}, "", "Sample Headset 10", ""};
    CDevice::complete_hardware_id(id);
    EXPECT_EQ(id.usb_id, (usb_id_t{0, 7, 0}));
    EXPECT_EQ(id.manufacturer, "VORN");
}

TEST_F(DeviceIdentity, ASerialHasSixteenPlainCharactersAndIsNoPlaceholder) {
    const auto device = make_device();
    // The second serial has seven leading zeros and passes; below, one with eight does not.
    for (const char* serial : {kSerial, "0000000-abcdefgh"}) {
        EXPECT_TRUE(device->validate_serial_number(serial)) << serial;
    }
    for (const char* serial : {"", "A1B2C3D4E5", "00000000ABCDEFGH", "ABCDEF0123456789", "A1B2C3D4E5F6G7_8"}) {
        EXPECT_FALSE(device->validate_serial_number(serial)) << serial;
    }
    EXPECT_EQ(log_->Count("mismatch"), 1U);

    EXPECT_THAT(CDevice::generate_random_device_serial(64), testing::MatchesRegex("R[0-9]{63}"));
    EXPECT_EQ(CDevice::generate_random_device_serial(0), "");
}

TEST_F(DeviceDetails, TheFirstValidSerialBecomesTheDeviceId) {
    struct case_t {
        std::uint16_t vid;
        const char *hardware, *protocol, *chosen, *hardware_after;
    };
    // For the maker's vendor id a serial is cut at the underscore before it is checked, so HARD_X
    // passes as HARD. For another vendor its six characters fail the length check, and the
    // protocol serial is used. _X is cut to nothing and bad has three characters, so that case
    // ends without a serial.
    const case_t cases[] = {
        {device_ids::vendor_id, "HARD", "PROT", "HARD", "HARD"},
        {device_ids::vendor_id, "HARD_X", "PROT", "HARD", "HARD_X"},
        {0x1234, "HARD_X", "PROT", "PROT", "HARD_X"},
        {device_ids::vendor_id, "_X", "bad", "", "_X"},
        {device_ids::vendor_id, "A\x01\xFE", "PROT", "PROT", ""},
    };
    for (const case_t& c : cases) {
        internal_device_details_t details({{c.vid, 1, 0}, {}, "", "", c.hardware});
        details.set_protocol_serial(c.protocol, [](const std::string& serial) { return serial.size() == 4; });
        EXPECT_EQ(details.get_device_details().serial_number, c.chosen) << c.hardware;
        EXPECT_EQ(details.get_device_id(), c.chosen);
        EXPECT_EQ(details.get_hardware_serial(), c.hardware_after);
    }
    EXPECT_TRUE(log_->Has("Discarding hardware serial number as it contains non-printable character(s): 41,01,fe"));
}

TEST_F(DeviceDetails, AnAddressStandsInForAMissingSerial) {
    internal_device_details_t details(product(1, {}, ""));
    details.set_dect_addr({{1, 2, 3, 4, 5}});
    EXPECT_EQ(details.get_device_id(), "1-2-3-4-5");
    EXPECT_EQ(details.get_device_details().wireless_address, "1-2-3-4-5");

    details.set_bd_addr(kAddress);
    details.set_product_guid(std::string(36, 'a'));
    details.set_product_guid(std::string(35, 'b'));
    const device_details_t snapshot = details.get_device_details();
    // The Bluetooth address has replaced the DECT one and is written in decimal groups: 0x78 is
    // 120, 0x9ABC is 39612, 0x56 is 86 and 0x1234 is 4660.
    EXPECT_EQ(snapshot.device_id, "120-39612-86-4660");
    EXPECT_EQ(snapshot.wireless_address, "12:34:56:78:9a:bc");
    // The later GUID of 35 characters was ignored.
    EXPECT_EQ(snapshot.product_guid, std::string(36, 'a'));
}

TEST_F(DeviceIdentity, AReturningDeviceIsKnownBySerialOrFailingThatByProduct) {
    struct case_t {
        std::uint16_t own_pid, pid;
        std::string serial;
        bool same;
    };
    // The device itself has kSerial. A valid serial decides alone: with the suffix _2 it matches
    // across product ids, and a different one fails on an equal product. An invalid or empty
    // serial leaves it to the product ids, where 0xB0F0 is accepted for both 0x3008 and 0x300B.
    const case_t cases[] = {
        {0x1000, 0x2000, std::string(kSerial) + "_2", true},
        {0x1000, 0x1000, "Z1B2C3D4E5F6G7H8", false},
        {0x1000, 0x1000, "bad", true},
        {0x1000, 0x1001, "", false},
        {0x3008, 0xB0F0, "", true},
        {0x300B, 0xB0F0, "", true},
        {0x3008, 0x300A, "", false},
    };
    for (const case_t& c : cases) {
        // Starts as 0, which is neither expected value, so a call that sets nothing fails.
        CDevice::returned_device_status_t status{};
        make_device(product(c.own_pid))->detect_returned_device(product(c.pid, {}, c.serial), status);
        EXPECT_EQ(static_cast<int>(status), c.same ? 2 : 1) << c.own_pid << " " << c.pid;
    }
}

}  // namespace
}  // namespace vorn::jov::test
