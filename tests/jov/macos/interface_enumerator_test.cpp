/*
 * Checks how the macOS enumerator finds HID and video interfaces, both in single listings and
 * while it tracks devices that come and go. Simulated devices are plugged and unplugged, and the
 * enumerator reports each change to a collecting listener. Tracking runs on a thread of its own,
 * so tests wait on the listener's journal, whereas a listing has delivered its interfaces by the
 * time it returns. Failed system calls, restarts and concurrent listings are staged with
 * interceptions. The last tests check how device properties become ids and usages, and when two
 * interfaces count as one device.
 */
#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "jov/macos/device_interface.h"
#include "simulator/Camera.h"
#include "simulator/Headset.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using telk::standin::Properties;
using telk::standin::Property;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class MacosEnumerator : public LayerTest {
protected:
    // The device is present only during this call, so each scan starts without the one before. The
    // returned interfaces outlive it and show what was read while it was there.
    static interface_list_t scan_hid(Properties properties) {
        Connection device({.location = 1, .hid = {{.properties = std::move(properties)}}});
        device.Plug();
        return scan();
    }

    const std::shared_ptr<CollectingListener> listener_ = std::make_shared<CollectingListener>();
    macos::InterfaceEnumerator enumerator_;
};

TEST_F(MacosEnumerator, ReportsDevicesUnderOneIdAsTheyComeAndGo) {
    simulator::Headset headset;
    simulator::Camera camera;
    // Both devices are present before tracking starts, so this also checks that a start reports
    // what it finds already there.
    enumerator_.start(listener_);
    ASSERT_TRUE(listener_->events.WaitFor("+", 2));
    const auto added = listener_->events.Take();
    ASSERT_THAT(added, ElementsAre(MatchesRegex("\\+usb:[0-9]+"), MatchesRegex("\\+hid:0x[0-9a-f]+")));
    EXPECT_TRUE(log_->Has("[macos_enum]: === UP/U: 0xffff:0x0001"));

    camera.Unplug();
    headset.Unplug();
    ASSERT_TRUE(listener_->events.WaitFor("-", 3));  // The third is the headset's USB device, which was never reported.
    // Removals may come in any order and include the extra one, so this looks for the two known
    // ids, with the plus sign cut off and a minus put in front.
    EXPECT_THAT(listener_->events.Take(), testing::IsSupersetOf({"-" + added[0].substr(1), "-" + added[1].substr(1)}));

    // Each needs the notification to have been armed again.
    for (std::size_t round = 1; round <= 2; ++round) {
        camera.Plug();
        // The journal is not emptied inside the loop, so the count grows with the rounds: round 2
        // needs a second arrival.
        ASSERT_TRUE(listener_->events.WaitFor("+usb:", round));
        camera.Unplug();
        ASSERT_TRUE(listener_->events.WaitFor("-usb:", round));
    }
}

TEST_F(MacosEnumerator, StartsAgainAfterAFailedStartAndAfterAStop) {
    const simulator::Headset headset;
    // Each of these calls is a separate step in setting up tracking, and a failure in one must
    // leave the enumerator ready for another start.
    for (const char* call : {"CFRunLoopGetCurrent", "IONotificationPortCreate", "IONotificationPortGetRunLoopSource"}) {
        std::atomic<bool> failed = false;
        const Interception failure(call, [&] {
            failed = true;
            return kIOReturnError;
        });
        enumerator_.start(listener_);
        // The step is tried on the tracking thread. Without this wait, the stop could come before
        // the failure had happened.
        EXPECT_TRUE(Eventually([&] { return failed.load(); }));
        enumerator_.stop();
        EXPECT_THAT(listener_->events.All(), IsEmpty()) << call;
    }
    // Each start reports the headset anew; what was found before the stop does not count as known.
    for (std::size_t round = 1; round <= 2; ++round) {
        enumerator_.start(listener_);
        ASSERT_TRUE(listener_->events.WaitFor("+hid:", round));
        enumerator_.stop();
    }
    // One arrival for each start, and none left over from the failed ones.
    EXPECT_EQ(listener_->events.Count("+"), 2);
}

TEST_F(MacosEnumerator, FindsOneSideWhenTheOtherCannotBeWatchedOrListed) {
    const simulator::Headset headset;
    const simulator::Camera camera;
    {
        // Without the HID list the scan still succeeds and returns the camera alone.
        const Interception no_hid_list("IOHIDManagerCopyDevices");
        const auto found = scan();
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0]->is<video_interface_t>());
    }

    // From here to the end of the test the USB side can be neither watched nor listed, which
    // leaves the headset's HID interface.
    const Interception no_notification("IOServiceAddMatchingNotification");
    const Interception no_list("IOServiceGetMatchingServices");

    enumerator_.start(listener_);
    ASSERT_TRUE(listener_->events.WaitFor("+hid:"));
    enumerator_.stop();
    EXPECT_FALSE(listener_->events.Has("usb:"));
    // Two registrations are tried and both are refused, yet tracking goes on.
    EXPECT_EQ(log_->Count("could not register for matching [0xe00002bc]"), 2);

    EXPECT_EQ(scan().size(), 1);
    EXPECT_TRUE(log_->Has("could not get matching services [0xe00002bc]"));
}

TEST_F(MacosEnumerator, ThrowsWithoutAHidManager) {
    // Failing to list one side is tolerated, but without a manager the scan throws and the camera
    // side is not listed either.
    const Interception failure("IOHIDManagerCreate");
    EXPECT_EQ(thrown_by(scan), "10000 InterfaceEnumerator: could not create IOHIDManager");
}

TEST_F(MacosEnumerator, StopsWhileDevicesComeAndGo) {
    simulator::Headset headset;
    simulator::Camera camera;
    // While the enumerator tracks, the devices change again once it has heard the headset come back. A plugger that
    // ran ahead of it would keep it draining its notifications forever, as no real device comes and goes that fast.
    std::atomic<unsigned> phase = 0;  // Odd while the enumerator tracks.
    std::atomic<bool> done = false;
    std::thread plugger([&] {
        while (!done) {
            // Read before the devices change, so that a start or stop in the meantime ends the
            // wait below at once.
            const unsigned seen = phase;
            // Counted before the headset goes, so the wait needs an arrival that was reported
            // after this point. While the enumerator does not track, nothing would be reported,
            // and the wait lasts until the phase changes.
            const std::size_t heard = listener_->events.Count("+hid:");
            headset.Unplug();
            camera.Unplug();
            headset.Plug();
            camera.Plug();
            // Once the enumerator is told to stop, one more change goes on during the stop.
            EXPECT_TRUE(Eventually(
                [&] { return done || phase != seen || (seen % 2 == 1 && listener_->events.Count("+hid:") > heard); }));
        }
    });
    for (int round = 0; round < 3; ++round) {
        // The phase turns odd before the start and even before the stop. The second step releases
        // the plugger, whose next change then falls into the stop.
        ++phase;
        enumerator_.start(listener_);
        // Several removals have to be heard, so the stop comes in the middle of steady traffic and
        // not right after the start.
        EXPECT_TRUE(listener_->events.WaitFor("-hid:", 5));
        ++phase;
        enumerator_.stop();
        listener_->events.Take();
    }
    // Set before joining, as the plugger leaves its loop only when it sees this.
    done = true;
    plugger.join();
}

// A start after a stop makes a new HID manager while another thread lists the devices, which waits inside its copy of
// the manager's devices until the start has either gone on to track or stopped to wait for it. They meet through
// relaxed flags, which order nothing: only the enumerator's own locking may keep the two apart.
TEST_F(MacosEnumerator, ListsTheDevicesWhileARestartReplacesTheHidManager) {
    const simulator::Headset headset;
    enumerator_.start(listener_);
    ASSERT_TRUE(listener_->events.WaitFor("+hid:"));
    enumerator_.stop();
    listener_->events.Take();

    constexpr auto relaxed = std::memory_order_relaxed;
    std::atomic<bool> copying = false;
    std::atomic<pid_t> made_by = 0;  // The thread that made the new manager, once it has.
    std::atomic<bool> tracking = false;
    // Holds back the new manager until the listing thread is inside its copy, then notes the
    // thread and lets the real call run. If listing had to wait for this call to end, the
    // expectation would fail.
    const Interception make("IOHIDManagerCreate", [&]() -> std::optional<IOReturn> {
        EXPECT_TRUE(Eventually([&] { return copying.load(relaxed); }));
        made_by.store(gettid(), relaxed);
        return std::nullopt;
    });
    // Ends the wait when the restart has reached its run loop, or when the thread that made the
    // manager is asleep, as it is while blocked on a lock. Zero means that no thread has been
    // noted yet.
    const Interception copy("IOHIDManagerCopyDevices", [&]() -> std::optional<IOReturn> {
        copying.store(true, relaxed);
        EXPECT_TRUE(Eventually([&] {
            return tracking.load(relaxed) ||
                   (made_by.load(relaxed) != 0 && telk::test::IsAsleep(made_by.load(relaxed)));
        }));
        return std::nullopt;
    });
    // The first pass over the run loop shows that the restart has got past replacing the manager.
    const Interception run("CFRunLoopRunInMode", [&]() -> std::optional<IOReturn> {
        tracking.store(true, relaxed);
        return std::nullopt;
    });
    // Started with all three interceptions in place, since the calls they watch may come at once
    // on the tracking thread.
    enumerator_.start(listener_);
    const auto lister = std::make_shared<CollectingListener>();
    // The listing has a thread of its own, and waiting for its result means that it is over before
    // the events are counted.
    std::async(std::launch::async, [&] { enumerator_.enumerate_interfaces(lister); }).get();

    // Found once by the list and once by the tracking, whichever listener was in place.
    EXPECT_TRUE(Eventually([&] { return lister->events.Count("+hid:") + listener_->events.Count("+hid:") == 2; }));
    enumerator_.stop();
}

// An enumerator that does not track has a HID manager that hears of no device that comes or goes.
TEST_F(MacosEnumerator, ListsTheDevicesPresentBeforeTrackingStartsAndAfterItStops) {
    const auto hid_device = [](std::uint32_t location) {
        return telk::standin::DeviceDescription{.location = location, .hid = {{.properties = {{"VendorID", {1}}}}}};
    };
    // Uses a new listener for each listing, so arrivals reported by tracking do not mix with the
    // names returned.
    const auto names = [](macos::InterfaceEnumerator& enumerator) {
        const auto lister = std::make_shared<CollectingListener>();
        enumerator.enumerate_interfaces(lister);
        std::vector<std::string> found;
        for (const auto& os_interface : lister->take()) {
            found.push_back(os_interface->get_name());
        }
        return found;
    };
    Connection first(hid_device(1));
    Connection second(hid_device(2));
    Connection third(hid_device(3));
    first.Plug();
    // Made while the first device is present. The listing below must name the second, so it cannot
    // rest on what was there at construction.
    macos::InterfaceEnumerator enumerator;
    first.Unplug();
    second.Plug();
    EXPECT_THAT(names(enumerator), ElementsAre("IOService:/Simulated/Device@2/Hid@0"));

    enumerator.start(listener_);
    ASSERT_TRUE(listener_->events.WaitFor("+hid:"));
    // Listing during tracking gives the device again, although tracking has already reported it to
    // the other listener.
    EXPECT_THAT(names(enumerator), ElementsAre("IOService:/Simulated/Device@2/Hid@0"));
    enumerator.stop();
    // The devices change after the stop, so a list kept from tracking would still name device 2.
    second.Unplug();
    third.Plug();
    EXPECT_THAT(names(enumerator), ElementsAre("IOService:/Simulated/Device@3/Hid@0"));
}

TEST_F(MacosEnumerator, ReadsTheIdentityOfAHidDevice) {
    // The values are chosen to be cut. The product name has a null byte after three characters and
    // ends there, and the location is given as 64 bits because 0xFA120000 does not fit a signed
    // 32-bit number.
    const auto found = scan_hid({{"Manufacturer", {"Ørsted 🎧"}},
                                 {"Product", {std::string("Cut\0here", 8)}},
                                 {"SerialNumber", {"S1"}},
                                 {"VendorID", {0x1FFF0}},
                                 {"ProductID", {0x1234}},
                                 {"VersionNumber", {0x0203}},
                                 {"LocationID", {std::int64_t{0xFA120000}}},
                                 {"MaxInputReportSize", {0x10040}},
                                 {"MaxOutputReportSize", {32}},
                                 {"MaxFeatureReportSize", {8}}});
    ASSERT_EQ(found.size(), 1);
    const hardware_id_t& id = found[0]->query_hardware_id();
    // Ids keep their low 16 bits: 0x1FFF0 becomes 0xFFF0.
    EXPECT_EQ(id.usb_id, (usb_id_t{0xFFF0, 0x1234, 0x0203}));
    EXPECT_EQ(id.manufacturer, "Ørsted 🎧");
    EXPECT_EQ(id.product, "Cut");
    // The input size is cut in the same way: 0x10040 becomes 0x0040, which is 64.
    EXPECT_TRUE(log_->Has("serial: 'S1', location: 0xfa120000 sizes: 64,32,8"));
    EXPECT_TRUE(log_->Has("HID interface 0xfff0:0x1234:0x0203"));
}

TEST_F(MacosEnumerator, TakesPropertiesOfTheWrongTypeAsAbsent) {
    // An unusable entry still yields a usage, with zero for each part that cannot be read. The
    // first gives {0, 0}, the second keeps its usage 5, and the third has its page cut from
    // 0x1FF00 to 0xFF00.
    const std::vector<Property> pairs{{"no dictionary"},
                                      {Properties{{"DeviceUsagePage", {"no number"}}, {"DeviceUsage", {5}}}},
                                      {Properties{{"DeviceUsagePage", {0x1FF00}}}}};
    // The vendor id is text and reads as 0, but the product id 1 is enough for the device to be
    // reported.
    auto found = scan_hid({{"Product", {7}}, {"VendorID", {"7"}}, {"ProductID", {1}}, {"DeviceUsagePairs", {pairs}}});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->get_hardware_id().product, "");
    EXPECT_EQ(found[0]->get_hardware_id().usb_id, (usb_id_t{0, 1, 0}));
    EXPECT_THAT(found[0]->as<hid_interface_t>().get_usages(),
                ElementsAre(usage_t{0, 0}, usage_t{0, 5}, usage_t{0xFF00, 0}));

    // Here the list of pairs itself has the wrong type, which gives no usages at all instead of
    // zeros.
    found = scan_hid({{"VendorID", {1}}, {"SerialNumber", {""}}, {"DeviceUsagePairs", {Bytes{1}}}});
    ASSERT_EQ(found.size(), 1);
    EXPECT_THAT(found[0]->as<hid_interface_t>().get_usages(), IsEmpty());

    // With both ids zero the device is left out.
    EXPECT_THAT(scan_hid({}), IsEmpty());
    EXPECT_TRUE(log_->Has("HID device has vid=0x0000, pid=0x0000, ignoring"));
}

TEST(MacosInterface, BelongsToADeviceByItsNameOrItsLocation) {
    // Equal names or equal locations are enough, but an empty name and a zero location count as
    // unknown and match nothing: two empty names at location 0 differ, while at location 5 they
    // are the same device.
    const struct {
        const char* names[2];
        std::uint32_t locations[2];
        bool same;
    } cases[] = {
        {{"a", "b"}, {5, 5}, true},  {{"a", "b"}, {5, 6}, false}, {{"a", "a"}, {0, 0}, true},
        {{"a", "b"}, {0, 0}, false}, {{"", ""}, {0, 0}, false},   {{"", ""}, {5, 5}, true},
    };
    for (const auto& [names, locations, same] : cases) {
        // The last arguments differ in each pair, so they cannot be what makes two interfaces
        // match.
        const macos::MacOSDeviceInterface one(names[0], locations[0], {}, "1");
        const macos::MacOSDeviceInterface other(names[1], locations[1], {}, "2");
        EXPECT_EQ(one.belongs_to_same_device(other), same) << names[1] << locations[1];
    }
}

}  // namespace
}  // namespace vorn::jov::test
