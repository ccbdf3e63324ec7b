/*
 * Follows a device from initialisation through lookups, reboots, maintenance and shutdown to its
 * removal. ScriptedDevice lets a test replace steps of an enumeration, and the events that the
 * device raises collect in the enumerator's journal, where their order is checked. Take empties
 * that journal, so later checks see only what came after. Where work runs on another thread, the
 * tests wait for a log line, an event or a future.
 */
#include <future>
#include <stdexcept>

#include "tests/jov/device/device_fixture.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;
using DeviceLifeCycle = DeviceFixture;
using expectation_e = CDevice::fwu_reboot_expectation_e;

TEST_F(DeviceLifeCycle, AFailingQueryDecidesTheStateAndWhatIsReported) {
    struct case_t {
        result_e thrown, accessible;
        const char* event;
    };
    // The event is expected between the two that every case raises, and nullptr means nothing
    // extra. DeviceUnsupported is the odd one: it leaves the device as DeviceNotResponding and
    // raises a state change.
    const case_t cases[] = {
        {result_e::DeviceRemoved, result_e::Success, nullptr},
        {result_e::DeviceIsInChargingOnly, result_e::Success, nullptr},
        {result_e::DeviceIsInaccessible, result_e::DeviceIsInaccessible, "DeviceDetailsAvailable"},
        {result_e::DeviceNotResponding, result_e::DeviceNotResponding, "DeviceDetailsAvailable"},
        {result_e::FirmwareIncompatibleWithWeb, result_e::FirmwareIncompatibleWithWeb, "DeviceDetailsAvailable"},
        {result_e::DeviceUnsupported, result_e::DeviceNotResponding, "DeviceStateChanged NotResponding"},
    };
    for (const case_t& c : cases) {
        const auto device = make_device();
        device->on_initialize_io = [c] { throw jov_exception(c.thrown, "failed"); };
        // The step before it has thrown by then, so the query must not run.
        device->on_query_details = [] { ADD_FAILURE() << "queried without I/O"; };
        device->init(CDevice::sync_mode_e::Sync);

        std::vector<std::string> expected = {"DeviceAdded", "DeviceComponentsAvailable Definitive"};
        if (c.event != nullptr) {
            expected.insert(expected.begin() + 1, c.event);
        }
        EXPECT_EQ(enumerator_->events.Take(), expected);
        EXPECT_EQ(device->is_device_accessible(), c.accessible);

        // The I/O fails the same way again, but the state stays what it was, so no state event may
        // follow.
        device->on_enumeration();
        EXPECT_THAT(enumerator_->events.Take(), testing::Not(testing::Contains(StartsWith("DeviceStateChanged"))));
    }

    const auto device = make_device();
    device->on_query_details = [] { throw std::runtime_error("odd"); };
    device->on_enumeration();
    EXPECT_THAT(enumerator_->events.All(), ElementsAre("DeviceComponentsAvailable Definitive"));
    EXPECT_TRUE(log_->Has("Unexpected exception while completing query_details task: odd"));
}

TEST_F(DeviceLifeCycle, RemovalCutsALookUpShortAndIsTheLastWord) {
    const auto device = make_device();
    device->on_query_details = [&] { device->create_dfu_interface(); };
    device->init(CDevice::sync_mode_e::Async);
    // Removal must meet a lookup that is already retrying; the absence of the line for 30/30 then
    // shows that it was cut short.
    ASSERT_TRUE(log_->WaitFor("retrying [1/30]"));

    device->remove();
    EXPECT_FALSE(log_->Has("retrying [30/30]"));
    EXPECT_EQ(device->get_device_state(), device_state_e::Removed);
    EXPECT_EQ(enumerator_->events.Take().back(), "DeviceRemoved");

    device->shutdown();
    device->init(CDevice::sync_mode_e::Sync);
    device->enter_maintenance();
    EXPECT_THAT(enumerator_->events.All(), ElementsAre());
    // Neither a thread nor a task may still hold the device.
    EXPECT_EQ(device.use_count(), 1);
}

TEST_F(DeviceLifeCycle, ShutdownEndsARebootWaitTheAudioTheUpdateAndTheIo) {
    struct Updater : FirmwareUpdater {
        void sync() override { ++syncs; }
        int syncs = 0;
    };
    const auto updater = std::make_shared<Updater>();
    const auto audio = std::make_shared<FakeAudioDevice>();
    const auto port = std::make_shared<FakePort>();
    const auto device = make_device();
    device->set_firmware_updater(updater);
    device->set_audio_device(audio);
    device->get_device_io_broker()->add_io(std::make_unique<FakeIO>(port));
    auto wait =
        std::async(std::launch::async, [&] { return failure_of([&] { device->wait_for_settings_reboot(1h); }); });

    device->shutdown();
    // Comes back long before the hour is over, because shutdown cancels the wait.
    EXPECT_THAT(wait.get(), StartsWith("DeviceDidNotReturn: ReturnedDeviceState::wait_for_return: Wait was cancelled"));
    EXPECT_EQ(updater->syncs, 2);
    EXPECT_THAT(audio->calls.All(), ElementsAre("stop"));
    EXPECT_EQ(port->open_count, 0);
}

TEST_F(DeviceLifeCycle, ARebootThatFailsThrowsUnlessThatWasExpected) {
    const auto device = make_device();
    const auto wait = [&](expectation_e expectation) {
        // The text "no exception" means that the wait returned false; when it throws, the inner
        // check is not reached.
        return failure_of([&] { EXPECT_FALSE(device->wait_for_fwu_reboot(1ms, expectation)); });
    };
    EXPECT_EQ(wait(expectation_e::MayNotReturn), "no exception");
    EXPECT_EQ(wait(expectation_e::MayNotReboot),
              "DeviceDidNotReturn: Device did not reappear within the 1ms timeout after a planned reboot");

    // From here the enumerator has a HID entry, which turns the outcomes round: a missing reboot
    // is now the failure, unless it was expected.
    enumerator_->add_hid({});
    EXPECT_EQ(wait(expectation_e::MayNotReboot), "no exception");
    EXPECT_THAT(wait(expectation_e::MayNotReturn), StartsWith("DeviceNotRebooted"));
}

TEST_F(DeviceLifeCycle, ADeviceThatIsExpectedBackIsSuspendedAndNotRemoved) {
    const auto device = make_device();
    device->init(CDevice::sync_mode_e::Sync);
    // The pending reboot is what makes suspend_or_remove pause the device and not remove it.
    device->request_reboot(reboot_kind_e::Settings);
    device->suspend_or_remove();
    EXPECT_TRUE(log_->Has("Enumeration paused"));
    EXPECT_EQ(device->get_device_state(), device_state_e::Normal);
}

TEST_F(DeviceLifeCycle, MaintenanceIsAnnouncedOnceAndLeftQuietly) {
    const auto device = make_device();
    device->enter_maintenance();
    device->enter_maintenance();
    EXPECT_EQ(device->is_device_accessible(), result_e::DeviceBusy);
    device->leave_maintenance();
    EXPECT_EQ(device->get_device_state(), device_state_e::Normal);
    EXPECT_THAT(enumerator_->events.All(), ElementsAre("DeviceStateChanged Maintenance"));
    EXPECT_TRUE(log_->Has("already in maintenance mode"));
}

TEST_F(DeviceLifeCycle, ComponentsAreIncompleteUntilTheTimeoutOrTheDeviceSaysOtherwise) {
    const auto device = make_device();
    // An hour cannot run out here, so the first change counts as incomplete. Once the components
    // are declared definitive, a later change keeps that status.
    device->set_definite_component_timeout(1h);
    device->notify_components_have_changed();
    device->notify_components_are_definitive();
    device->notify_components_have_changed();
    EXPECT_THAT(enumerator_->events.Take(),
                ElementsAre("DeviceComponentsAvailable Incomplete", "DeviceComponentsAvailable Definitive",
                            "DeviceComponentsAvailable Definitive"));

    // This time the status comes without a call to notify_components_are_definitive. The journal
    // is empty after Take, so the awaited event must be a new one.
    device->set_definite_component_timeout(1ms);
    device->get_device_thread()->start(device);
    EXPECT_TRUE(enumerator_->events.WaitFor("DeviceComponentsAvailable Definitive"));
}

}  // namespace
}  // namespace vorn::jov::test
