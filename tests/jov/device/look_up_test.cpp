/*
 * Exercises how a device finds one of its own interfaces or audio endpoints, and how it waits when
 * they are not there yet. Tests put interfaces into the fixture's enumerator, build a device over
 * it and ask for an I/O object; open counts, exception texts and log lines then tell which
 * interface was taken and how often the search was repeated. A call that has to wait for something
 * the test adds later runs through std::async, and the test thread adds it only after a log line
 * has shown that the wait has begun.
 */
#include <future>

#include "tests/jov/device/device_fixture.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;
using InterfaceLookUp = DeviceFixture;
using AudioEndpoints = DeviceFixture;

// Has the three rare capabilities, and tells which was asked for by failing to open it.
class BrokenInterface : public FakeInterface,
                        public legacy_dfu_interface_t,
                        public com_interface_t,
                        public video_interface_t {
public:
    using FakeInterface::FakeInterface;

    std::unique_ptr<USBIO> create_io() override { throw jov_exception(result_e::IoError, "dfu"); }
    std::unique_ptr<IVideoSettings> create_settings() override { throw jov_exception(result_e::IoError, "video"); }
    // The rate becomes the message, which also shows that the argument arrives: 9600 gives
    // "IoError: 9600".
    std::unique_ptr<RawDeviceIO> create_com_io(unsigned long baud_rate) override {
        throw jov_exception(result_e::IoError, std::to_string(baud_rate));
    }
};

TEST_F(InterfaceLookUp, OpensOnlyTheFirstInterfaceThatFits) {
    const auto other = enumerator_->add_hid({{0xFF00, 2}});
    // Added before the interface that should win and with the same usage, but it is no HID
    // interface. The look-ups by usage have to pass it over, and the usage count below leaves it
    // out: 1 + 2 + 1 = 4.
    enumerator_->add(std::make_unique<BrokenInterface>("a", product(1, {{0xFF00, 1}})));
    const auto first = enumerator_->add_hid({{0x0B, 5}, {0xFF00, 1}});
    const auto second = enumerator_->add_hid({{0xFF00, 1}});
    const auto device = make_device();

    const auto raw = device->create_raw_interface_by_usage({0xFF00, 1});
    const auto hid = device->create_hid_interface_by_usage({0xFF00, 1});
    // The raw and the HID call both open this interface, hence 2. The sum of 0 covers a wrong
    // usage id (2 instead of 1) and a later interface that would also fit.
    EXPECT_EQ(first->open_count, 2);
    EXPECT_EQ(other->open_count + second->open_count, 0);
    EXPECT_EQ(failure_of([&] { device->create_dfu_interface(); }), "IoError: dfu");
    EXPECT_EQ(failure_of([&] { device->create_com_port_interface(9600); }), "IoError: 9600");
    EXPECT_EQ(failure_of([&] { device->create_video_settings_interface(); }), "IoError: video");
    // An interface that is found but fails to open must pass its error on at once; only a missing
    // one is worth a retry.
    EXPECT_FALSE(log_->Has("retrying"));
    EXPECT_EQ(device->get_hid_usages().size(), 4U);
    EXPECT_TRUE(device->can_be_default_comm_device());
}

TEST_F(InterfaceLookUp, FindsAnInterfaceThatArrivesLate) {
    const auto device = make_device();
    auto channel = std::async(std::launch::async, [&] { return device->create_callcontrol_interface(); });
    // Adding the interface before this line is logged could let the first attempt succeed, and the
    // retry would go untested.
    ASSERT_TRUE(log_->WaitFor("I/O interface is not yet there failed with false, retrying [1/30] after 100ms"));
    enumerator_->add_hid({kCallControlUsage});
    EXPECT_NE(channel.get(), nullptr);
}

TEST_F(InterfaceLookUp, GivesUpAfterThirtyRetries) {
    EXPECT_EQ(failure_of([&] {
                  make_device()->create_raw_interface_by_usage({0xFF00, 1});
              }),
              "DeviceIsInaccessible: Could not find RAW I/O interface matching usage page 0xff00:0x0001");
    // The thirty retries follow a first attempt that failed, as the log numbers them from [1/30].
    EXPECT_EQ(log_->Count("retrying"), 30U);
}

TEST_F(AudioEndpoints, AreWaitedForOnADeviceWithAudio) {
    const auto device = make_device();
    // The old text shows that the call clears its output even when it fails.
    std::string text = "stale";
    EXPECT_EQ(device->get_audio_endpoint_name(audio_endpoint_e::Capture, text), result_e::FeatureUnsupported);
    EXPECT_EQ(text, "");

    device->set_audio_device(std::make_shared<FakeAudioDevice>());
    auto result =
        std::async(std::launch::async, [&] { return device->get_audio_endpoint_id(audio_endpoint_e::Capture, text); });
    ASSERT_TRUE(log_->WaitFor("Waiting for audio endpoint name"));
    device->on_adding_audio_endpoint("mic");
    EXPECT_EQ(result.get(), result_e::Success);
    EXPECT_EQ(text, "mic-id");

    // FakeAudioDevice knows nothing but a capture endpoint, so this call waits until its time runs
    // out. With an audio device attached the answer is EndpointNotFound, not FeatureUnsupported as
    // above.
    EXPECT_EQ(device->get_audio_endpoint_name(audio_endpoint_e::Render, text), result_e::EndpointNotFound);
    EXPECT_TRUE(log_->Has("Timeout waiting for audio endpoint of type 'Render'"));
}

TEST_F(AudioEndpoints, RaiseEventsThroughTheWorkerWhileTheDeviceLives) {
    const auto audio = std::make_shared<FakeAudioDevice>();
    auto device = make_device();
    device->set_audio_device(audio);
    device->on_adding_audio_endpoint("mic");
    const enumerator_event_t event(DeviceListener::device_notification_e::TalkWhileMuted);

    audio->raise_event(event);
    // The device thread is not running yet, so the event must be kept, and must not be delivered
    // on the thread that raised it. Starting the thread then hands it out.
    EXPECT_THAT(enumerator_->events.All(), ElementsAre());
    device->get_device_thread()->start(device);
    EXPECT_TRUE(enumerator_->events.WaitFor("DeviceNotification"));

    device->remove();
    // The audio device still holds the callback after the device is gone. Raising the event once
    // more shows that the callback copes with an expired device and merely logs.
    device.reset();
    audio->raise_event(event);
    EXPECT_TRUE(log_->Has("device 'Headset 40' not present to process audio event"));
}

}  // namespace
}  // namespace vorn::jov::test
