/*
 * Checks how a scan turns USB devices into interface objects: cameras into video, recovery devices
 * into legacy DFU, each with its ids and strings. Devices come ready-made from the simulator or
 * are put together from interface classes and raw descriptor bytes, then plugged in and scanned.
 * Failures are injected by intercepting a system call or through the device's control request
 * handler. They fall into two groups: a device whose configuration cannot be read is left out,
 * while one that only lacks a path, id or string is still reported, with that detail empty or
 * zero.
 */
#include "simulator/Camera.h"
#include "simulator/DfuDevice.h"
#include "simulator/Headset.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using telk::standin::SetupPacket;
using telk::standin::UsbDevice;
using testing::IsEmpty;

constexpr simulator::InterfaceClass kDfu{0xFE, 0x01};
constexpr simulator::InterfaceClass kVideo{0x0E, 0x01};

class UsbDiscovery : public LayerTest {
protected:
    static UsbDevice device_with(const std::vector<simulator::InterfaceClass>& interfaces) {
        return simulator::DescribeUsbDevice({.vendorId = 1}, interfaces).usb.value();
    }

    // The device is plugged in for this one scan and gone on return. The interfaces outlive it, so
    // callers can only look at what the scan has already read, such as the hardware id.
    static interface_list_t scan_usb(UsbDevice usb) {
        Connection device({.location = 1, .usb = std::move(usb)});
        device.Plug();
        return scan();
    }
};

TEST_F(UsbDiscovery, ReportsCamerasAndDfuDevicesWithTheirIdentities) {
    const simulator::Headset headset;
    const simulator::Camera camera({.serial = "C1"});
    const simulator::DfuDevice dfu;
    const auto found = scan();
    // Stops the test on a wrong count, since the lines below index the list. The HID interface
    // comes first although the three devices are of different kinds.
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[0]->is<hid_interface_t>());
    EXPECT_TRUE(found[1]->is<video_interface_t>());
    EXPECT_TRUE(found[2]->is<legacy_dfu_interface_t>());
    EXPECT_FALSE(found[1]->belongs_to_same_device(*found[2]));

    const hardware_id_t& id = found[1]->get_hardware_id();
    EXPECT_EQ(id.usb_id, (usb_id_t{0xFFF0, 0x7100, 0x0100}));
    EXPECT_EQ(id.manufacturer + "/" + id.product + "/" + id.serial, "TELK/Simulated Camera/C1");
}

TEST_F(UsbDiscovery, ReportsADeviceWithEverythingAsVideoAndHidOfOneDevice) {
    const simulator::Identity identity{.vendorId = 1, .location = 7};
    auto description = simulator::DescribeUsbDevice(identity, {kDfu, kVideo, simulator::kHidClass});
    // The HID side is described apart from the USB side, and the same identity ties the two
    // together. The 2 is the position of the HID class in the list above. Three classes give two
    // results, as DFU is dropped next to video.
    description.hid = {simulator::DescribeHidInterface(identity, {}, 2)};
    Connection device(description);
    device.Plug();

    const auto found = scan();
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[1]->is<video_interface_t>());
    EXPECT_TRUE(found[0]->belongs_to_same_device(*found[1]));
    EXPECT_TRUE(log_->Has("we only add video"));
}

TEST_F(UsbDiscovery, AsksThePreFilterBeforeReadingTheConfiguration) {
    const simulator::Camera camera;
    const auto listener = std::make_shared<CollectingListener>();
    // Uses an enumerator of its own because the filter has to be set before the enumeration.
    macos::InterfaceEnumerator enumerator;
    enumerator.set_filter([](const hardware_id_t& id) { return id.usb_id.pid != 0x7100; });
    enumerator.enumerate_interfaces(listener);
    EXPECT_THAT(listener->take(), IsEmpty());
    EXPECT_TRUE(log_->Has("filtered out device with vid=0xfff0, pid=0x7100"));
    // The configuration of a rejected device is never asked for, which this missing line shows.
    EXPECT_FALSE(log_->Has("get_configuration_descriptor"));
}

TEST_F(UsbDiscovery, SkipsADeviceThatCannotBeExamined) {
    const std::pair<const char*, const char*> cases[] = {
        {"IOCreatePlugInInterfaceForService", "could not create user client plugin for device"},
        {"QueryInterface", "could not create USB interface for device"},
        {"GetConfiguration", "could not get current config (DeviceRemoved)"},
        {"GetNumberOfConfigurations", "could not get number of configurations (DeviceRemoved)"},
        {"GetConfigurationDescriptorPtr", "res=DeviceRemoved, device_removed=true"},
    };
    const simulator::Camera camera;
    for (const auto& [call, line] : cases) {
        log_->Take();
        // This code is reported as DeviceRemoved, which the last three lines of the table name.
        const Interception failure(call, kIOReturnNotResponding);
        EXPECT_THAT(scan(), IsEmpty()) << call;
        EXPECT_TRUE(log_->Has(line)) << call;
    }
}

TEST_F(UsbDiscovery, ReportsADeviceWithTheDetailsThatCouldBeRead) {
    const simulator::DfuDevice device({.serial = "D1"});
    // Each row loses just the detail that its call would have given: the path, the vendor id, the
    // product id or the product name. The rest of the identity stays.
    const std::pair<const char*, const char*> cases[] = {
        {"IORegistryEntryGetPath", "0xfff0:0x9000 TELK/Simulated Recovery Device/D1 at ''"},
        {"GetDeviceVendor", "0x0000:0x9000 TELK/Simulated Recovery Device/D1 at 'IOService:"},
        {"GetDeviceProduct", "0xfff0:0x0000 TELK/Simulated Recovery Device/D1 at 'IOService:"},
        {"USBGetProductStringIndex", "0xfff0:0x9000 TELK//D1 at 'IOService:"},
    };
    for (const auto& [call, expected] : cases) {
        log_->Take();
        const Interception failure(call);
        const auto found = scan();
        ASSERT_EQ(found.size(), 1) << call;
        const hardware_id_t& id = found[0]->get_hardware_id();
        EXPECT_THAT(fmt::format("{:#06x}:{:#06x} {}/{}/{} at '{}'", id.usb_id.vid, id.usb_id.pid, id.manufacturer,
                                id.product, id.serial, found[0]->get_name()),
                    testing::StartsWith(expected));
        EXPECT_FALSE(log_->Has("failed to read")) << call;
    }
}

TEST_F(UsbDiscovery, LooksIntoTheConfigurationInUseAndNeverPastItsEnd) {
    const auto video = [](std::uint8_t value, std::uint8_t low = 18, std::uint8_t high = 0) {
        // A configuration of 18 bytes: its own 9-byte header, holding the claimed total length and
        // the configuration value, then a video interface descriptor of 9 bytes.
        return Bytes{9, 2, low, high, 1, value, 0, 0, 0, 9, 4, 0, 0, 0, 0x0E, 1, 0, 0};
    };
    const Bytes plain{9, 2, 9, 0, 0, 1, 0, 0, 0};
    const struct {
        std::vector<Bytes> configurations;
        std::uint8_t current;
        const char* line;
    } cases[] = {
        {{plain, video(2)}, 2, "has_video_interfaces=true"},
        {{plain, video(2)}, 1, "has_video_interfaces=false"},
        {{video(2), plain}, 0, "has_video_interfaces=true"},
        {{plain, video(2)}, 3, "no configuration found (3/2)"},
        {{}, 1, "no configuration found (1/0)"},
        {{video(1, 17)}, 1, "has_video_interfaces=false"},
        {{video(1, 0)}, 1, "has_video_interfaces=false"},
        {{video(1, 0xFF, 0xFF)}, 1, "has_video_interfaces=true"},
    };
    for (const auto& [configurations, current, line] : cases) {
        log_->Take();
        const auto found =
            scan_usb({.className = kIOUSBDeviceClassName, .configuration = current, .configurations = configurations});
        EXPECT_TRUE(log_->Has(line)) << line;
        // These devices have no DFU interface, so one is reported exactly when video was found.
        EXPECT_EQ(found.size(), log_->Count("has_video_interfaces=true")) << line;
    }
}

TEST_F(UsbDiscovery, TakesOfAStringWhatBothArrivedAndIsClaimed) {
    Bytes oversized(400, 'x');
    oversized[0] = 0xFF;
    const struct {
        Bytes answer;
        std::string text;
    } cases[] = {
        {{6, 3, 'a', 0, 'b', 1}, "ab"},
        {{8, 3, 'a', 0, 0, 0, 'c', 0}, "a"},
        {{4, 3, 'a', 0, 'b', 0}, "a"},
        {{40, 3, 'a', 0, 'b'}, "a"},
        {oversized, std::string(63, 'x')},
        {{3, 3, 'a', 0}, ""},
        {{0, 3, 'a', 0}, ""},
        {{4, 3}, ""},
        {{}, ""},
    };
    for (const auto& row : cases) {
        log_->Take();
        UsbDevice usb = device_with({kDfu});
        // Index 0 means that there is no such string, so only the product is requested and each
        // scan logs at most one failure.
        usb.manufacturerIndex = usb.serialIndex = 0;
        usb.controlRequest = [&](const SetupPacket& setup, Bytes& data) {
            // A standard request for a descriptor: type 3, a string, with index 2, in language
            // 0x0409.
            EXPECT_THAT(setup, testing::FieldsAre(0x80, 6, 0x0302, 0x0409, 128));
            data = row.answer;
            return kIOReturnSuccess;
        };
        EXPECT_EQ(scan_usb(usb).at(0)->get_hardware_id().product, row.text);
        EXPECT_EQ(log_->Count("string from device, res=IoBadDescriptor"), row.text.empty() ? 1 : 0);
    }

    const Interception failure("DeviceRequest", kIOUSBPipeStalled);
    EXPECT_EQ(scan_usb(device_with({kDfu})).size(), 1);
    // All three strings fail this time, and the device is reported all the same.
    EXPECT_EQ(log_->Count("string from device, res=IoPipeStalled"), 3);
}

// Of a device that goes while it is examined, the client answers kIOReturnNoDevice, and a request that the unplugging
// cuts short kIOReturnAborted. The table names neither, so the examination goes on as after any other failure.
TEST_F(UsbDiscovery, TakesTheCodesOfADeviceThatGoesForUnexpectedOnes) {
    const std::string no_device = "critical []: PDeviceIO:: unexpected errno code 0xe00002c0 - fix in source code";
    Connection* cable = nullptr;
    UsbDevice usb = device_with({kDfu});
    // The previous handler is captured by copy, because the assignment replaces the member it came
    // from. It fills in the answer first, and then the cable is pulled.
    usb.controlRequest = [&, strings = usb.controlRequest](const SetupPacket& setup, Bytes& data) {
        const IOReturn result = strings(setup, data);
        cable->Unplug();
        return result;
    };
    Connection device({.location = 1, .usb = usb});
    cable = &device;
    {
        device.Plug();
        const Interception unplug("GetConfiguration", [&] {
            device.Unplug();
            return std::nullopt;
        });
        EXPECT_THAT(scan(), IsEmpty());
        EXPECT_EQ(log_->Count(no_device), 1);
        EXPECT_TRUE(log_->Has("get_configuration_descriptor: could not get current config (IoError)"));
        // IoError does not count as a removal, hence device_removed=false even though the device
        // has gone.
        EXPECT_TRUE(log_->Has("failed to read device interface configuration, res=IoError, device_removed=false"));
    }

    // Gone while its first string is read, the device is still reported, without its texts.
    log_->Take();
    device.Plug();
    const auto found = scan();
    ASSERT_EQ(found.size(), 1);
    const hardware_id_t& id = found[0]->get_hardware_id();
    EXPECT_EQ(id.manufacturer + id.product + id.serial, "");
    EXPECT_TRUE(log_->Has("critical []: PDeviceIO:: unexpected errno code 0xe00002eb - fix in source code"));
    // The first string is cut short and gives the other code. The two after it ask a device that
    // has already gone, which makes three failures in all.
    EXPECT_EQ(log_->Count(no_device), 2);
    EXPECT_EQ(log_->Count("InterfaceEnumerator::get_usb_string_descriptor: failed res=IoError"), 3);
    for (const char* text : {"vendor", "product", "serial"}) {
        EXPECT_TRUE(log_->Has(fmt::format("failed to read {} string from device, res=IoError", text))) << text;
    }
}

}  // namespace
}  // namespace vorn::jov::test
