/*
 * Checks how interfaces are grouped into devices, and when a device is announced, kept through a
 * reboot or removed. The factory here builds ScriptedDevices that share one FakeAudioDevice, so a
 * test can compare the listener's events with the calls made to the audio side. In these tests the
 * letter of an interface id stands for the device: "a1" and "a2" belong together, "b1" does not.
 * Plugging only queues work, so tests wait for an event or call settle() before they read a
 * journal.
 */
#include <algorithm>
#include <future>

#include "jov/tables/device_ids.h"
#include "tests/jov/enumeration/enumerator_fixture.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

class ScriptedFactory : public DeviceFactoryForEnumerator {
public:
    explicit ScriptedFactory(std::shared_ptr<AudioDevice> audio) : audio_(std::move(audio)) {}

    std::shared_ptr<CDevice> create_device(const std::weak_ptr<EnumerationDeviceInterface>& enumerator,
                                           const hardware_id_t& id, device_connection_e connection) override {
        auto device = std::make_shared<ScriptedDevice>(enumerator, id, device_family_e::Dummy,
                                                       CDevice::ConstructionFlags::None, connection);
        // Attached before the enumerator gets the device, so that even its first endpoint finds an
        // audio side.
        device->set_audio_device(audio_);
        return device;
    }

private:
    const std::shared_ptr<AudioDevice> audio_;
};

// A microphone that a Bluetooth service reports.
class BluetoothEndpoint : public FakeInterface,
                          public bt_interface_t,
                          public audio_endpoint_interface_t,
                          public enumerator_interface_t {
public:
    using FakeInterface::FakeInterface;

    // The interface id makes the name unique, so the journal of audio calls tells the endpoints
    // apart: "a1" gives "mic a1".
    std::string get_endpoint() const override { return "mic " + get_id(); }
    std::string get_enumerator_name() const override { return "bluetooth"; }
};

class InterfaceGrouping : public EnumeratorFixture {
protected:
    // The base constructor has already made an enumerator with the default factory; this replaces
    // it. The audio device is a member of this class and is therefore ready before this body runs,
    // though it is declared last.
    InterfaceGrouping() { start(DeviceEnumerator::default_configuration); }

    // Needs a new enumerator each time, because an enumerator takes only one filter in its life.
    void start(DeviceEnumerator::configuration_t configuration) {
        create(std::make_unique<ScriptedFactory>(audio_), configuration);
        enumerator_->start_device_tracking(filter());
    }

    std::shared_ptr<ScriptedDevice> plug_first_device() {
        os_->plug("a1", product(0x1000));
        EXPECT_TRUE(events_.WaitFor("components 1000"));
        // Takes the start-up events out, so that tests compare only what follows. The device
        // returned is the first this listener ever saw, so this works once per test.
        events_.Take();
        return listener_->device<ScriptedDevice>();
    }

    static std::shared_ptr<CDevice> child_of(const std::shared_ptr<CDevice>& parent) {
        // Only builds the child. Listeners hear of it when a parent adds it.
        return std::make_shared<ScriptedDevice>(parent->get_shared_enumerator(), parent, product(0x2000),
                                                device_family_e::Dummy, device_connection_e::BluetoothViaDongle);
    }

    const std::shared_ptr<FakeAudioDevice> audio_ = std::make_shared<FakeAudioDevice>();
};

TEST_F(InterfaceGrouping, MakesOneDeviceInWhateverOrderTheInterfacesComeAndGo) {
    // next_permutation reaches all six orders only when it starts from the sorted one.
    std::string order = "123";
    std::size_t round = 0;
    do {
        for (const char which : order) {
            // The first interface is no HID interface, so three interfaces give only two HID
            // usages: {1, 1} from the second and call control from the third.
            if (which == '1') {
                os_->plug<FakeInterface>("a1", product(0x1000));
            } else {
                os_->plug(std::string("a") + which,
                          product(0x1000, {which == '2' ? usage_t{1, 1} : kCallControlUsage}));
            }
        }
        settle();
        // Waits for the components line of this round. Rounds count from 1 and the listener's
        // devices from 0, hence the index one lower.
        ASSERT_TRUE(events_.WaitFor("components", ++round)) << order;
        EXPECT_EQ(listener_->device(round - 1)->get_hid_usages().size(), 2U);

        for (const char which : order) {
            // Lets the previous unplug take effect. While one interface is left the device must
            // stay, so the count is still that of the earlier rounds; only the third unplug raises
            // it.
            settle();
            EXPECT_EQ(events_.Count("removed"), round - 1);
            os_->unplug(std::string("a") + which);
        }
        ASSERT_TRUE(events_.WaitFor("removed", round));
        EXPECT_EQ(events_.Count("added"), round);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(InterfaceGrouping, KeepsTwinsApartAndCountsOnlyMonitoredInterfaces) {
    // Not monitored and never unplugged, it must not keep the device alive once a1 is gone.
    os_->plug<FakeInterface>("a0", product(0x5000), false);
    plug_first_device();
    // The hardware id equals that of a1; only the interface id keeps the two devices apart.
    os_->plug("b1", product(0x1000));
    ASSERT_TRUE(events_.WaitFor("components 1000"));

    // An id that was never plugged in must change nothing.
    os_->unplug("nobody");
    os_->unplug("a1");
    settle();
    EXPECT_EQ(listener_->device(0)->get_device_state(), device_state_e::Removed);
    EXPECT_EQ(listener_->device(1)->get_device_state(), device_state_e::Normal);
}

TEST_F(InterfaceGrouping, TellsADeviceOfItsAudioEndpointsAndDropsThemWithTheirEnumerator) {
    os_->plug<BluetoothEndpoint>("a1", product(0x1000), false);
    os_->plug<BluetoothEndpoint>("a2", product(0x1000));
    os_->plug<BluetoothEndpoint>("a3", product(0x1000));
    os_->unplug("a2");
    // Runs as a task to keep its place behind the plugs. No endpoint reports this name, so nothing
    // may be dropped.
    os_->add_task([this] { os_->remove_enumerator("other"); });
    settle();
    ASSERT_TRUE(events_.WaitFor("components 1000"));
    EXPECT_EQ(listener_->device()->get_device_connection(), device_connection_e::BluetoothClassic);
    EXPECT_THAT(audio_->calls.Take(), ElementsAre("add mic a1", "add mic a2", "add mic a3", "remove mic a2"));

    // Both endpoints that are left report this name, so one call takes away a1 and a3, and the
    // device with them.
    os_->add_task([this] { os_->remove_enumerator("bluetooth"); });
    ASSERT_TRUE(events_.WaitFor("removed 1000"));
    EXPECT_THAT(audio_->calls.All(), ElementsAre("remove mic a1", "remove mic a3"));
}

TEST_F(InterfaceGrouping, ARebootingDeviceComesBackAsTheSameObject) {
    const auto device = plug_first_device();
    device->request_reboot(reboot_kind_e::FirmwareUpdate);
    // The wait blocks until the device is back, so it needs its own thread while this one unplugs
    // and plugs.
    auto returned = std::async(std::launch::async, [&] {
        return device->wait_for_fwu_reboot(telk::test::kPatience, CDevice::fwu_reboot_expectation_e::MustReturn);
    });
    ASSERT_TRUE(events_.WaitFor("DeviceRebootingForUpdate"));

    // The reboot has been announced, so the loss of the last interface is part of it and the list
    // below has no "removed".
    os_->unplug("a1");
    os_->plug<FakeInterface>("b0", product(0x1001), false);
    // The device returns with another interface id and product id, and the old object takes them
    // over. Hence the second line says 1001, and there is no "added".
    os_->plug("b1", product(0x1001, {kCallControlUsage}));
    EXPECT_TRUE(returned.get());
    EXPECT_THAT(events_.All(),
                ElementsAre("notification 1000 DeviceRebootingForUpdate", "notification 1001 DeviceRebootedForUpdate"));
    // Only the usage of b1 is left; those of a1 went with it.
    EXPECT_EQ(device->get_hid_usages().size(), 1U);
}

TEST_F(InterfaceGrouping, ARebootingDeviceThatStaysAwayIsRemoved) {
    const auto device = plug_first_device();
    device->request_reboot(reboot_kind_e::Settings);
    os_->unplug("a1");
    settle();
    // The device is gone but still awaited, so its listeners are told nothing yet.
    EXPECT_THAT(events_.All(), ElementsAre());

    // The device never returns, so a short wait is enough to fail. Only this failure gives the
    // device up and brings the removal.
    EXPECT_THAT(failure_of([&] { device->wait_for_settings_reboot(1ms); }), StartsWith("DeviceDidNotReturn"));
    EXPECT_TRUE(events_.WaitFor("removed 1000"));
}

TEST_F(InterfaceGrouping, ANestedDeviceStaysUntilItsParentRemovesIt) {
    const auto parent = plug_first_device();
    const auto child = child_of(parent);
    parent->add_nested_device(child);
    // Adding the same child again must do nothing; the list below has a single set of events.
    parent->add_nested_device(child);
    // Read without waiting, so add_nested_device() has to report before it returns. The same holds
    // for the removal below.
    EXPECT_THAT(events_.Take(), ElementsAre("added 2000", StartsWith("details"), StartsWith("components")));

    os_->unplug("a1");
    settle();
    // Unplugging the parent reports only the parent. The child follows when it is taken out
    // explicitly, even though the parent has already been removed.
    parent->remove_nested_device(child);
    EXPECT_THAT(events_.All(), ElementsAre("removed 1000", "removed 2000"));
}

TEST_F(InterfaceGrouping, NestedDevicesCanBeSwitchedOff) {
    // The configuration is fixed when an enumerator is created, so the one from the constructor
    // has to be replaced.
    start({.nested_enumeration_disabled = 1});
    const auto parent = plug_first_device();
    const auto child = child_of(parent);
    parent->add_nested_device(child);
    parent->remove_nested_device(child);
    EXPECT_THAT(events_.All(), ElementsAre());
    // One line for the refused add and one for the refused removal.
    EXPECT_EQ(log_->Count("as nested enumeration is disabled"), 2U);
}

TEST(HubBoard, IsKnownByTheVendorOfItsEntryOrOfItsOneUsage) {
    const auto is_board = [](const InterfaceMap::device_entry_t& entry, std::uint16_t vid, std::list<usage_t> usages) {
        FakeHidInterface hid("a", {{vid, 1, 0}, std::move(usages), "", "", ""});
        InterfaceMap::interface_added_result_t result;
        return InterfaceMap::is_ykush_device(entry, hid, result);
    };
    constexpr std::uint16_t kBoardVendor = device_ids::ykush::vendor_id;
    // With an empty entry the interface decides: it needs the board's vendor, and a second usage
    // rules it out. An entry that already has the vendor is enough alone, even for an interface of
    // vendor 0x1234 without usages.
    EXPECT_TRUE(is_board({}, kBoardVendor, {{0xFF00, 1}}));
    EXPECT_FALSE(is_board({}, kBoardVendor, {{0xFF00, 1}, {1, 1}}));
    EXPECT_FALSE(is_board({}, 0x1234, {{0xFF00, 1}}));
    EXPECT_TRUE(is_board({.hardware_id = hardware_id_t({kBoardVendor, 1, 0}, {}, "", "", "")}, 0x1234, {}));
}

}  // namespace
}  // namespace vorn::jov::test
