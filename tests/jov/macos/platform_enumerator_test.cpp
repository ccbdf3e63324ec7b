/*
 * Runs the device library from its public enumerator down to simulated devices plugged in under
 * the macOS layer. A listener records devices when their details arrive and when they go; the
 * tests poll that record, open a call control or busylight interface on the device, and compare
 * the library's results with what the simulator saw. The fixture tracks devices from before the
 * test body until after it. The teardown and exit tests build their own enumerators instead,
 * because there the moment of stopping, or never stopping, is what is tested.
 */
#include <cstdlib>
#include <future>
#include <thread>

#include "jov/api/device_enumerator.h"
#include "simulator/Busylight.h"
#include "simulator/Headset.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;

using device_ptr = std::shared_ptr<Device>;

// Notes the devices whose details are known, and those that go.
class DeviceCollector : public DeviceListener {
public:
    void device_details_available(device_ptr device, const device_details_t& /*details*/) override {
        ready.Add(device);
    }
    void device_removed(device_ptr device) override { removed.Add(device); }

    void device_added(device_ptr) override {}
    void device_components_available(device_ptr, const std::vector<component_info_t>&, component_status_e) override {}
    void device_state_changed(device_ptr, device_state_e) override {}
    void device_status_changed(device_ptr, device_status_e) override {}
    void device_settings_changed(device_ptr, const std::list<device_setting_t>&) override {}
    void device_connections_changed(device_ptr) override {}
    void device_notification(device_ptr, device_notification_e) override {}
    void os_notification(const os_notification_t&) override {}
    void tracking_started() override {}
    void tracking_stopped() override {}

    simulator::Recorder<device_ptr> ready;
    simulator::Recorder<device_ptr> removed;
};

// The whole device library over the macOS layer.
class PlatformEnumerator : public LayerTest {
protected:
    // The listener is added before tracking starts, so that a device found at once is not missed.
    PlatformEnumerator() {
        enumerator_->add_listener(devices_);
        enumerator_->start_device_tracking(nullptr);
    }

    // Runs while both members still exist. A test may have stopped tracking already, as the
    // busylight one does, so the two calls must bear being made twice.
    ~PlatformEnumerator() override {
        enumerator_->stop_device_tracking();
        enumerator_->sync();
    }

    // Taking the record empties it, so each round of a loop waits for its own device. After a
    // timeout the test goes on, and at() throws on the empty list.
    device_ptr wait_for_device() {
        EXPECT_TRUE(Eventually([&] { return !devices_->ready.All().empty(); }));
        return devices_->ready.Take().at(0);
    }

    const std::shared_ptr<DeviceCollector> devices_ = std::make_shared<DeviceCollector>();
    const std::shared_ptr<DeviceEnumerator> enumerator_ =
        DeviceEnumerator::create_platform_enumerator(DeviceEnumerator::default_configuration);
};

TEST_F(PlatformEnumerator, RingsEachKindOfHeadsetAndHearsItUntilItIsUnplugged) {
    const simulator::HeadsetOptions kinds[] = {
        {},
        {.productId = 0x4000, .inputReportId = 4, .outputReportId = 5, .describesReportIds = false},
        {.productId = 0x3000, .inputReportId = 5, .outputReportId = 5, .shifted = true},
        {.productId = 0x6100, .inputReportId = 7, .outputReportId = 8},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.productId);
        simulator::Headset headset(kind);
        const device_ptr device = wait_for_device();
        const auto channel = device->create_callcontrol_interface();

        // The payload arrives as the single byte 0x89 for each kind, whatever report ID carries
        // it.
        EXPECT_EQ(channel->send({0x89}, CallControl::kNoTimeout), result_e::Success);
        EXPECT_THAT(headset.Outputs(), ElementsAre(0x89));

        CallControl::Input input;
        headset.SetHook(true);
        EXPECT_EQ(channel->receive(input, telk::test::kPatience), result_e::Success);
        EXPECT_EQ(input.bits, 0x01);

        // Without a timeout, only the removal can end this read; if it were not woken, get() below
        // would hang.
        auto reader = start_blocked([&] { return channel->receive(input, CallControl::kNoTimeout); });
        headset.Unplug();
        EXPECT_EQ(reader.get(), result_e::DeviceRemoved);
        // The listener hears of the removal separately from the reader, hence the polling. It must
        // name the same object that was reported ready.
        EXPECT_TRUE(Eventually([&] { return devices_->removed.Last() == device; }));
    }
}

TEST_F(PlatformEnumerator, DrivesABusylightThatIsStillPluggedInAtTheEnd) {
    using enum Busylight::led_pattern_e;
    simulator::Busylight light;
    const auto busylight = wait_for_device()->create_busylight_interface();

    for (const auto pattern : {Off, On, Pulse, Flash, LongFlash}) {
        EXPECT_EQ(busylight->set_all({.red = 0x12, .green = 0x34, .blue = 0x56, .led_pattern = pattern}),
                  result_e::Success);
    }
    light.SetAnswer(simulator::Busylight::Answer::AfterStrayReply);
    EXPECT_EQ(busylight->set_all({.red = 0xFF, .led_pattern = On, .ringing_state = Busylight::ringing_state_e::On}),
              result_e::Success);
    light.SetAnswer(simulator::Busylight::Answer::WithError);
    EXPECT_EQ(busylight->set_all({}), result_e::CommandFailed);

    std::vector<std::string> shown;
    for (const auto& state : light.States()) {
        shown.push_back(state.Describe());
    }
    // Seven calls leave six states: the one answered with an error is not among them.
    EXPECT_THAT(shown, ElementsAre("#123456 Off", "#123456 On", "#123456 Pulse", "#123456 Flash", "#123456 LongFlash",
                                   "#FF0000 On ringing"));

    // Tracking stops here, ahead of the fixture, because the light must still exist to be asked.
    // The busylight interface is also still held, so the device has to be closed by the stop and
    // not by its release.
    enumerator_->stop_device_tracking();
    enumerator_->sync();
    EXPECT_FALSE(light.IsOpen());
}

using PlatformEnumeratorTeardown = LayerTest;

TEST_F(PlatformEnumeratorTeardown, SurvivesAnUnplugWhileItStops) {
    simulator::Headset headset;
    for (int round = 0; round < 10; ++round) {
        const auto devices = std::make_shared<DeviceCollector>();
        const auto enumerator = DeviceEnumerator::create_platform_enumerator(DeviceEnumerator::default_configuration);
        enumerator->add_listener(devices);
        enumerator->start_device_tracking(nullptr);
        ASSERT_TRUE(Eventually([&] { return !devices->ready.All().empty(); }));
        const auto channel = devices->ready.Take().at(0)->create_callcontrol_interface();
        EXPECT_EQ(channel->send({0x89}, CallControl::kNoTimeout), result_e::Success);

        // The unplugging races with the stop, in an order that can differ from round to round. It
        // must have finished before the headset is plugged in again, or the next round could wait
        // for a device that has just gone.
        auto unplugger = std::async(std::launch::async, [&] { headset.Unplug(); });
        enumerator->stop_device_tracking();
        enumerator->sync();
        unplugger.get();
        headset.Plug();
    }
}

[[noreturn]] void exit_while_reports_flow() {
    simulator::Headset headset;
    const auto enumerator = DeviceEnumerator::create_platform_enumerator(DeviceEnumerator::default_configuration);
    enumerator->start_device_tracking(nullptr);
    const auto io = scan_one()->as<hid_interface_t>().create_hid_io();
    std::promise<void> flowing;
    std::thread presser([&] {
        flowing.set_value();
        while (true) {
            headset.PressMute();
            std::this_thread::yield();
        }
    });
    flowing.get_future().wait();
    // std::exit does not destroy local objects, so the headset, enumerator, channel and pressing
    // thread are all still in use while the process shuts down. Returning instead would destroy a
    // joinable std::thread, which terminates the process.
    std::exit(0);
}

TEST(PlatformEnumeratorDeathTest, LetsItsHostExitWithEverythingRunning) {
    EXPECT_EXIT(exit_while_reports_flow(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorn::jov::test
