/*
 * Follows the enumerator from its filter to its listeners: interfaces come in, are grouped into
 * devices and are reported as events, and the filter decides which of them get that far. Tracking,
 * a single scan and a device created by hand are each tried. The expected event lists are exact,
 * so one more event or another order breaks them.
 */
#include <stdexcept>

#include "tests/jov/enumeration/enumerator_fixture.h"
#include "tests/jov/ulv/fake_busylight.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;
using Enumerator = EnumeratorFixture;
using event_e = enumerator_event_t::event_e;

TEST_F(Enumerator, TurnsInterfacesIntoAHeadsetAndABusylight) {
    const auto headset = std::make_shared<FakePort>();
    const auto light = std::make_shared<FakePort>();
    // The answers have to be ready before the light is plugged in, since the id LIGHT-0123456789
    // in its details is not among the values given to product().
    act_as_busylight(*light);
    enumerator_->start_device_tracking(filter());
    os_->plug("a1", product(0x1000, {kCallControlUsage}), headset);
    // Waiting for the last start-up event of the headset keeps the lines of the two devices from
    // mixing.
    ASSERT_TRUE(events_.WaitFor("components 1000"));
    // This interface has no usages and the next one has the busylight's; together they make one
    // device, with a single "added 7000".
    os_->plug<FakeInterface>("b1", product(0x7000, {}, ""));
    os_->plug("b2", product(0x7000, {kBusylightUsage}, ""), light);
    ASSERT_TRUE(events_.WaitFor("components 7000"));

    listener_->device(0)->create_callcontrol_interface()->send({0x09}, CallControl::kNoTimeout);
    // One byte is sent and two are written: the interface puts 02 in front.
    EXPECT_THAT(headset->written.All(), ElementsAre("02 09"));
    EXPECT_EQ(listener_->device(1)->create_busylight_interface()->set_all({}), result_e::Success);

    os_->unplug("a1");
    ASSERT_TRUE(events_.WaitFor("removed 1000"));
    enumerator_->stop_device_tracking();
    // The busylight is still plugged in when tracking stops, so its removal comes after "stopped".
    // Without this wait the journal could be read too early.
    enumerator_->sync();
    EXPECT_THAT(events_.All(),
                ElementsAre("started", "added 1000", "details 1000 A1B2C3D4E5F6G7H8", "components 1000 1 Definitive",
                            "added 7000", "details 7000 LIGHT-0123456789", "components 7000 1 Definitive",
                            "removed 1000", "stopped", "removed 7000"));
}

TEST_F(Enumerator, TakesOneFilterInItsLife) {
    const hardware_id_t stranger({0x1234, 0x42, 0}, {}, "", "", "");
    // Without a filter everything passes; the same id is refused further down, once the filter is
    // set.
    EXPECT_EQ(enumerator_->apply_device_filter(stranger), result_e::Success);
    enumerator_->start_device_tracking(filter());
    EXPECT_EQ(failure_of([&] { enumerator_->start_device_tracking(filter()); }),
              "EnumerationAlreadyStarted: Enumeration filter already set");
    // A single scan needs to set a filter as well, so it is refused even with a null one.
    EXPECT_THROW(enumerator_->enumerate(nullptr), jov_exception);

    EXPECT_FALSE(os_->passes_pre_filter(stranger));
    EXPECT_EQ(enumerator_->apply_device_filter(stranger), result_e::DeviceUnsupported);
    EXPECT_EQ(enumerator_->apply_device_filter(product(1)), result_e::Success);
}

TEST_F(Enumerator, AnEmptyFilterLetsEverythingPass) {
    enumerator_->start_device_tracking(nullptr);
    // A null filter holds nothing back, yet it uses up the one start like any other.
    EXPECT_THROW(enumerator_->start_device_tracking(nullptr), std::logic_error);
    os_->plug("a1", hardware_id_t({0x1234, 0x42, 0}, {}, "", "", ""));
    EXPECT_TRUE(events_.WaitFor("components 42"));
}

TEST_F(Enumerator, ASingleScanReturnsTheDevicesThatPass) {
    // The second falls out because its only usage, {1, 1}, is not in the filter. The others come
    // back in the order of the scan, 0x2000 before 0x1000.
    os_->present = {{"a1", product(0x2000)}, {"b1", product(0x1001, {{1, 1}})}, {"c1", product(0x1000)}};
    const auto devices = enumerator_->enumerate(filter());
    ASSERT_EQ(devices.size(), 2U);
    EXPECT_EQ(devices.front()->get_pid(), 0x2000);
    EXPECT_EQ(devices.back()->get_pid(), 0x1000);
}

TEST_F(Enumerator, HandsEachEventToEachListenerEvenAfterOneThrows) {
    const auto second = std::make_shared<RecordingListener>();
    listener_->on_event = [](const std::string&) { throw std::runtime_error("oops"); };
    enumerator_->add_listener(second);
    const auto device = enumerator_->create_device(product(0x1000), device_connection_e::USB);

    device->send_event({event_e::DeviceStateChanged, device_state_e::Busy});
    device->send_event({event_e::DeviceStatusChanged, device_status_e::InACall});
    device->send_event(enumerator_event_t(event_e::DeviceConnectionsChanged));
    device->send_event(enumerator_event_t(std::list<device_setting_t>(2)));
    // The event carries no state, so reading it throws before any listener is called. This
    // exception reaches the sender, whereas those of listeners are caught and logged, which is why
    // the log count stays at 4.
    EXPECT_THROW(device->send_event(enumerator_event_t(event_e::DeviceStateChanged)), std::bad_variant_access);
    EXPECT_EQ(log_->Count("Exception 'oops' thrown by DeviceListener callback on device [Headset 40]."), 4U);

    // From here on the first journal must stay at 4 lines while the second still gets "os". The
    // removal after remove_all_listeners() must reach neither.
    enumerator_->remove_listener(listener_);
    enumerator_->os_notification({});
    enumerator_->remove_all_listeners();
    device->remove();
    EXPECT_EQ(events_.All().size(), 4U);
    EXPECT_THAT(second->events.All(),
                ElementsAre("state 1000 Busy", "status 1000 InACall", "connections 1000", "settings 1000 2", "os"));
}

}  // namespace
}  // namespace vorn::jov::test
