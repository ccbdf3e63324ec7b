/*
 * Exercises the raw USB channel that a legacy DFU interface creates: opening, claiming, control
 * requests, reading the configuration, clearing stalls and resetting. A test scans for the
 * simulated device, opens it, and then unplugs it or intercepts a named system call to make one
 * step fail. Outcomes are checked through result codes, exception texts, log lines and the blocks
 * the device received. The order of calls matters: after a failed claim or a reset, the same
 * object answers IoNoInterface, and a fresh scan is needed to see what became of the device.
 */
#include <functional>

#include "simulator/Description.h"
#include "simulator/DfuDevice.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using enum result_e;
using testing::ElementsAre;

constexpr USBIO::setup_packet_t kDownload{USBIO::direction_e::HostToDevice, USBIO::request_type_e::Class,
                                          USBIO::recipient_e::Interface, 1};
constexpr USBIO::setup_packet_t kGetStatus{USBIO::direction_e::DeviceToHost, USBIO::request_type_e::Class,
                                           USBIO::recipient_e::Interface, 3};

class RawUsbIo : public LayerTest {
protected:
    static std::unique_ptr<USBIO> open() { return scan_one()->as<legacy_dfu_interface_t>().create_io(); }

    // The input buffer starts as 0xEE, so that bytes the transfer did not write can be told from
    // zeros the device sent. The count stays in a member for the test to read after the call.
    result_e request(USBIO& io, const USBIO::setup_packet_t& setup, const Bytes& out, std::size_t in_size = 0) {
        in_.assign(in_size, 0xEE);
        return io.control_request(setup, out.data(), out.size(), in_.data(), in_size, transferred_);
    }

    Bytes in_;
    std::size_t transferred_ = 0;
};

TEST_F(RawUsbIo, TransfersAsMuchAsTheLargerBufferHolds) {
    simulator::DfuDevice device;
    const auto io = open();
    EXPECT_FALSE(log_->Has("opened USB device"));

    EXPECT_EQ(request(*io, kDownload, {}), Success);
    // The larger buffer sets the length: two bytes out with room for three in go out as three, the
    // last one zero.
    EXPECT_EQ(request(*io, kDownload, {1, 2}, 3), Success);
    // A control transfer carries its length in 16 bits, so 65535 is the most that fits. One byte
    // more is refused in either direction, and the blocks taken below show that nothing was sent
    // for it.
    EXPECT_EQ(request(*io, kDownload, Bytes(65535, 7)), Success);
    EXPECT_EQ(request(*io, kDownload, Bytes(65536)), InvalidParameter);
    EXPECT_EQ(request(*io, kGetStatus, {}, 65536), InvalidParameter);
    EXPECT_THAT(device.TakeBlocks(), ElementsAre(Bytes{}, Bytes{1, 2, 0}, Bytes(65535, 7)));

    // The status is six bytes long, so the seventh byte keeps its 0xEE.
    EXPECT_EQ(request(*io, kGetStatus, {}, 7), Success);
    EXPECT_EQ(in_, (Bytes{0, 0, 0, 0, 5, 0, 0xEE}));
    EXPECT_EQ(request(*io, kGetStatus, Bytes(6), 2), Success);
    EXPECT_EQ(request(*io, {}, {}, 2), IoPipeStalled);
    // The 6 comes from the request before the stalled one, whose own length was only 2. It also
    // exceeds the 2 bytes of input room that request had, so the count is no measure of how much
    // of the input buffer is valid.
    EXPECT_EQ(transferred_, 6);

    // Clearing the stall needs the interface claimed, as on macOS.
    EXPECT_EQ(io->clear_pipe_stall(), IoError);
    EXPECT_TRUE(log_->Has("PDeviceIO:: unexpected errno code 0xe00002cd - fix in source code"));
    EXPECT_TRUE(log_->Has("PUSBIO::clear_pipe_stall: failed (0xe00002cd)"));
    EXPECT_EQ(io->claim_interface(0), Success);
    EXPECT_EQ(io->clear_pipe_stall(), Success);
}

// Fails only the nth call, or every call for 0.
Interception::Handler failing(int nth) {
    // The counter belongs to the lambda, so each handler starts from zero. For nth = 2 the first
    // call gives nullopt and goes through, the second fails, and later ones go through again.
    return [nth, calls = 0]() mutable {
        return nth == 0 || ++calls == nth ? std::optional(kIOReturnError) : std::nullopt;
    };
}

TEST_F(RawUsbIo, ConfiguresADeviceOrSaysWhyItCannotBeOpened) {
    const simulator::DfuDevice device({.configured = false});
    const auto found = scan_one();
    const std::string no_configuration = "1006 USBIO: could not get or set USB device configuration";
    const std::string no_interface = "1006 PUSBIO: could not get USB raw interface";
    // The first plug-in and client are those of the device, the second those of its interface.
    const struct {
        const char* call;
        int nth;
        std::string failure;
        const char* line;
    } cases[] = {
        {"IOCreatePlugInInterfaceForService", 1, no_configuration, "could not create user client plugin for device"},
        {"QueryInterface", 1, no_configuration, "could not create USB interface for device"},
        {"GetConfiguration", 0, no_configuration, "failed to get configuration (0xe00002bc)"},
        {"USBDeviceOpen", 0, no_configuration, "failed to open device (0xe00002bc)"},
        {"SetConfiguration", 0, no_configuration, "failed to set configuration (0xe00002bc)"},
        {"CreateInterfaceIterator", 0, no_interface, "could not get IF iterator for interface 0x0"},
        {"IORegistryEntryCreateCFProperty", 0, no_interface, "no interface matching criteria found (if = 0x00)"},
        {"IOCreatePlugInInterfaceForService", 2, no_interface, "could not create plugin interface for interface"},
        {"QueryInterface", 2, no_interface, "could not create USB interface for interface"},
    };
    for (const auto& [call, nth, failure, line] : cases) {
        const Interception interception(call, failing(nth));
        EXPECT_EQ(thrown_by([&] { found->as<legacy_dfu_interface_t>().create_io(); }), failure) << call << nth;
        EXPECT_TRUE(log_->Has(line)) << call << nth;
        // One scan serves all rows, and its service is the one object that may remain. A plug-in
        // or interface kept by a half-finished opening would add a further name here.
        EXPECT_THAT(telk::standin::LiveObjects(), ElementsAre("io_service_t")) << call << nth;
    }
    EXPECT_EQ(request(*open(), kGetStatus, {}, 6), Success);
    // The count covers the whole test. The CreateInterfaceIterator row is the first to get as far
    // as configuring the device; the rows after it and the successful opening find the
    // configuration in place.
    EXPECT_EQ(log_->Count("configuration set to 1"), 1);
}

TEST_F(RawUsbIo, SurvivesUnpluggingDuringOpen) {
    simulator::DfuDevice device({.configured = false});
    const std::pair<const char*, const char*> cases[] = {
        {"IOCreatePlugInInterfaceForService", "1006 USBIO: could not get or set USB device configuration"},
        {"USBDeviceOpen", "1006 USBIO: could not get or set USB device configuration"},
        {"CreateInterfaceIterator", "1006 PUSBIO: could not get USB raw interface"},
        {"IORegistryEntryCreateCFProperty", "1006 PUSBIO: could not get USB raw interface"},
    };
    for (const auto& [call, failure] : cases) {
        // Scanned anew each round, as the device was unplugged in the one before, and ahead of the
        // interception, so that the cable is pulled during the opening and not during the scan.
        const auto found = scan_one();
        const Interception unplug(call, [&] {
            device.Unplug();
            // With nullopt the intercepted call still runs, now against a device that has gone.
            return std::nullopt;
        });
        EXPECT_EQ(thrown_by([&] { found->as<legacy_dfu_interface_t>().create_io(); }), failure) << call;
        device.Plug();
    }
}

TEST_F(RawUsbIo, FindsItsInterfaceByANumberAlone) {
    const std::string absent = "1006 PUSBIO: could not get USB raw interface";
    const struct {
        std::uint8_t number;
        telk::standin::Property property;
        std::string failure;
    } cases[] = {
        {200, {200}, ""},  // Above 127, which a signed byte cannot hold.
        {0, {"0"}, absent},
        {0, {Bytes{0}}, absent},
    };
    for (const auto& [number, property, failure] : cases) {
        auto description = simulator::DescribeUsbDevice({.vendorId = 1}, {{0xFE, 0x01}});
        telk::standin::UsbDevice& usb = description.usb.value();
        // The number is written in two places. The configuration starts with a descriptor of 9
        // bytes, and the interface number is byte 2 of the interface descriptor after it; the
        // registry property is set separately below. In the failing rows the property is a text or
        // raw bytes, and no interface is matched.
        usb.configurations.at(0).at(9 + 2) = number;
        usb.interfaces.at(0)["bInterfaceNumber"] = property;
        Connection device(description);
        device.Plug();

        EXPECT_EQ(thrown_by([&] {
                      const auto io = open();
                      EXPECT_EQ(io->get_interface_number(), number);
                      EXPECT_EQ(io->claim_interface(number), Success);
                  }),
                  failure)
            << +number;
    }
}

TEST_F(RawUsbIo, ClaimsItsInterfaceOnceAndLosesItWhenThatFails) {
    const simulator::DfuDevice device;
    const auto owner = open();
    const auto rival = open();
    EXPECT_EQ(owner->claim_interface(0), Success);
    EXPECT_EQ(thrown_by([&] { owner->claim_interface(0); }), "1000 USBIO interface already opened");
    EXPECT_EQ(thrown_by([&] { rival->claim_interface(0); }), "1006 Could not open USB interface");
    // The second try does not throw again: the failed claim has cost the rival its interface, so
    // retrying on the same object cannot succeed.
    EXPECT_EQ(rival->claim_interface(0), IoNoInterface);
}

// Handing the device back to the system's drivers needs a privileged process, which a host is not.
TEST_F(RawUsbIo, ResetIsRefusedToAHostAndStillDropsTheInterface) {
    const simulator::DfuDevice device;
    const auto before = scan_one();
    const auto io = open();
    io->claim_interface(0);
    EXPECT_EQ(io->reset_device(), IoError);
    EXPECT_TRUE(log_->Has("PDeviceIO:: unexpected errno code 0xe00002c1 - fix in source code"));
    EXPECT_TRUE(log_->Has("PUSBIO::reset_device: reenumerate failed (0xe00002c1)"));

    // The interface is given up even though the reset itself failed, so the object is of no more
    // use for requests. The unchanged id below shows that the device never went away.
    EXPECT_EQ(request(*io, kGetStatus, {}, 6), IoNoInterface);
    EXPECT_EQ(io->clear_pipe_stall(), IoNoInterface);
    EXPECT_EQ(io->claim_interface(0), IoNoInterface);
    EXPECT_EQ(scan_one()->get_id(), before->get_id());
}

// A process that root runs, or that holds the entitlement, has the device handed back: it goes, and comes back as a
// new device.
TEST_F(RawUsbIo, ResetByAPrivilegedProcessBringsTheDeviceBackAsANewOne) {
    const simulator::DfuDevice device;
    const auto before = scan_one();
    const auto io = open();
    io->claim_interface(0);
    {
        const telk::standin::Privilege privileged;
        // Empties the log, so that the two lines expected below are all that the reset wrote.
        log_->Take();
        EXPECT_EQ(io->reset_device(), Success);
    }
    EXPECT_THAT(log_->Take(), ElementsAre("info []: PUSBIO::reset_device: release interface and reset the device",
                                          "info []: PUSBIO::reset_device: reenumerate (release) succeeded"));

    EXPECT_EQ(request(*io, kGetStatus, {}, 6), IoNoInterface);
    EXPECT_EQ(io->clear_pipe_stall(), IoNoInterface);
    EXPECT_EQ(io->claim_interface(0), IoNoInterface);
    // The interface number can still be read after the interface is gone, unlike the calls above
    // that need it.
    EXPECT_EQ(io->get_interface_number(), 0);
    EXPECT_NE(scan_one()->get_id(), before->get_id());
}

TEST_F(RawUsbIo, PassesOnWhyAClearOrAResetFailed) {
    const simulator::DfuDevice device;
    const auto before = scan_one();
    const auto io = open();
    {
        // The interception answers in place of the client, so no claim is needed here, and this
        // code has an entry in the table: it comes back as IoPipeStalled, not as IoError.
        const Interception stall("ClearPipeStall", kIOUSBPipeStalled);
        EXPECT_EQ(io->clear_pipe_stall(), IoPipeStalled);
    }
    // kIOReturnNotResponding is the code that counts as a removal. As the real call is never made,
    // the device keeps its id.
    const Interception gone("USBDeviceReEnumerate", kIOReturnNotResponding);
    EXPECT_EQ(io->reset_device(), DeviceRemoved);
    EXPECT_TRUE(log_->Has("PUSBIO::clear_pipe_stall: failed (0xe000404f)"));
    EXPECT_TRUE(log_->Has("PUSBIO::reset_device: reenumerate failed (0xe00002ed)"));
    EXPECT_EQ(scan_one()->get_id(), before->get_id());
}

TEST_F(RawUsbIo, LeavesARemovedDeviceAlone) {
    const simulator::DfuDevice device;
    const auto io = open();
    io->claim_interface(0);
    Bytes descriptor;
    EXPECT_EQ(io->get_configuration_descriptor(descriptor), Success);
    // One configuration descriptor of 9 bytes and one interface descriptor of 9.
    EXPECT_EQ(descriptor.size(), 18);

    {
        const Interception gone("GetConfiguration", kIOReturnNotResponding);
        EXPECT_EQ(io->get_configuration_descriptor(descriptor), DeviceRemoved);
    }
    // The request would stall if it reached the client. DeviceRemoved shows that the object
    // remembers the removal seen above and answers by itself.
    const Interception would_stall("ControlRequest", kIOUSBPipeStalled);
    EXPECT_EQ(request(*io, kGetStatus, {}, 6), DeviceRemoved);
}

// A transfer that the unplugging cuts short answers kIOReturnAborted, and every later call kIOReturnNoDevice, as the
// client has no connection to its service any more. The table names neither, so each gives its critical line and
// IoError, and the object is not marked removed: every call still goes to the client.
TEST_F(RawUsbIo, TakesTheCodesOfAnUnpluggedDeviceForUnexpectedOnes) {
    // The handler needs the connection it is itself passed to, so it goes through a pointer, which
    // must be set before the device is plugged in and can receive requests.
    Connection* cable = nullptr;
    Connection device(simulator::DescribeUsbDevice({.vendorId = 1}, {{0xFE, 0x01}}, [&](const auto&, Bytes&) {
        cable->Unplug();
        // The caller does not see this success: the cable went during the request, which therefore
        // ends as aborted.
        return kIOReturnSuccess;
    }));
    cable = &device;
    device.Plug();
    const auto io = open();
    EXPECT_EQ(io->claim_interface(0), Success);
    EXPECT_EQ(request(*io, kGetStatus, {}, 6), IoError);
    EXPECT_TRUE(log_->Has("critical []: PDeviceIO:: unexpected errno code 0xe00002eb - fix in source code"));

    Bytes descriptor;
    const struct {
        const char* name;
        std::function<result_e()> call;
        const char* line;
    } cases[] = {
        {"control_request", [&] { return request(*io, kGetStatus, {}, 6); }, nullptr},
        {"get_configuration_descriptor", [&] { return io->get_configuration_descriptor(descriptor); },
         "get_configuration_descriptor: could not get current config (IoError)"},
        {"clear_pipe_stall", [&] { return io->clear_pipe_stall(); }, "PUSBIO::clear_pipe_stall: failed (0xe00002c0)"},
        {"reset_device", [&] { return io->reset_device(); }, "PUSBIO::reset_device: reenumerate failed (0xe00002c0)"},
    };
    for (const auto& [name, call, line] : cases) {
        // Emptied for each row, so that the count of 1 means one client call made by this row.
        log_->Take();
        EXPECT_EQ(call(), IoError) << name;
        EXPECT_EQ(log_->Count("critical []: PDeviceIO:: unexpected errno code 0xe00002c0 - fix in source code"), 1)
            << name;
        EXPECT_TRUE(line == nullptr || log_->Has(line)) << name;
    }
}

}  // namespace
}  // namespace vorn::jov::test
