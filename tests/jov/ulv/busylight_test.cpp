#include "jov/ulv/ulv_device.h"
#include "tests/jov/device/device_fixture.h"
#include "tests/jov/ulv/fake_busylight.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;
using state_t = Busylight::busylight_state_t;

// Takes the fields as numbers, so that they may lie outside their enumerations.
state_t state(int led, int volume, int ringtone, int pattern, int ringing) {
    return {0xFF,
            0x80,
            0x01,
            static_cast<Busylight::led_pattern_e>(led),
            static_cast<Busylight::ringtone_e>(ringtone),
            static_cast<Busylight::ringing_volume_e>(volume),
            static_cast<Busylight::ringing_pattern_e>(pattern),
            static_cast<Busylight::ringing_state_e>(ringing)};
}

class BusylightDevice : public DeviceFixture {
protected:
    BusylightDevice() { act_as_busylight(*port_); }

    const std::shared_ptr<FakePort> port_ = enumerator_->add_hid({{0xFF00, 1}});
    const std::shared_ptr<UlvDevice> device_ = adopt(std::make_shared<UlvDevice>(enumerator_, product(0x7000, {}, "")));
    const std::unique_ptr<Busylight> light_ = device_->create_busylight_interface();
};

TEST_F(BusylightDevice, ShowsAStateWithThreeRequests) {
    struct case_t {
        state_t state;
        const char *leds, *volume, *ringtone;
    };
    const case_t cases[] = {
        {state(0, 0, 0, 0, 1), "", "01 04 08", "01 09 04"},
        {state(1, 1, 1, 1, 1), " 01", "01 04 08 01", "01 09 04 01"},
        {state(2, 2, 2, 0, 0), " 03 00 00 00 00 a0 86 01", "01 04 08 03", "01 09 04 02 01"},
        {state(3, 3, 3, 1, 0), " 02 a0 86 01 00 64 00 c8", "01 04 08 05", "01 09 04 03 03 01"},
        {state(4, 4, 0, 0, 0), " 02 a0 86 01 00 58 02 58 02", "01 04 08 06", "01 09 04 00 01"},
    };
    for (const case_t& c : cases) {
        EXPECT_EQ(light_->set_all(c.state), result_e::Success);
        EXPECT_THAT(port_->written.Take(),
                    ElementsAre(std::string("01 12 02 ff 80 01 ff 80 01") + c.leds, c.volume, c.ringtone));
    }
}

TEST_F(BusylightDevice, SendsNothingForAnInvalidStateAndNoMoreAfterAFailure) {
    for (const state_t& invalid : {state(5, 0, 0, 0, 0), state(0, 5, 0, 0, 0), state(0, 0, 4, 0, 0),
                                   state(0, 0, 0, 2, 1), state(0, 0, 0, 0, 2), state(-1, 0, 0, 0, 0)}) {
        EXPECT_EQ(light_->set_all(invalid), result_e::InvalidParameter);
    }
    EXPECT_THAT(port_->written.All(), ElementsAre());

    for (const int refused : {0x02, 0x08}) {
        port_->on_write = [&](const bytes_t& request, std::size_t&) {
            const std::uint8_t status = request[2] == refused ? 1 : 0;
            port_->push(report({1, 5, request[2], status, status}));
            return result_e::Success;
        };
        EXPECT_EQ(light_->set_all({}), result_e::CommandFailed);
        EXPECT_EQ(port_->written.Take().size(), refused == 0x02 ? 1U : 2U);
    }
}

TEST_F(BusylightDevice, LearnsItsSerialAndVersionAndKeepsTheInterfaceUntilRemoval) {
    device_->on_enumeration();
    light_->set_all({});
    const component_info_t component = device_->get_details().get_components().at(0);
    EXPECT_EQ(component.device_id, "LIGHT-0123456789");
    EXPECT_EQ(component.firmware_version, "1.2.7");
    EXPECT_EQ(port_->open_count, 1);

    device_->remove();
    EXPECT_EQ(port_->open_count, 0);
}

TEST_F(BusylightDevice, IsReportedEvenWithoutAnAnswerOrAValidSerial) {
    port_->times_out_at_once = true;
    port_->on_write = nullptr;
    device_->on_enumeration();
    EXPECT_TRUE(log_->Has("could not query ulv serial, error: IoTimedOut"));
    EXPECT_TRUE(log_->Has("could not query fw version, error: IoTimedOut"));

    act_as_busylight(*port_, "SHORT123");
    device_->on_enumeration();
    EXPECT_TRUE(log_->Has("ulv serial '****T123' via protocol does not pass validation"));
    EXPECT_EQ(device_->get_details().get_device_id(), "");
    EXPECT_EQ(enumerator_->events.Count("DeviceDetailsAvailable"), 2U);
}

TEST_F(BusylightDevice, OneThatVanishesInTheMiddleOfAnExchangeReportsNoDetails) {
    port_->on_write = [this](const bytes_t&, std::size_t&) {
        port_->unplug();
        return result_e::Success;
    };
    device_->on_enumeration();
    EXPECT_TRUE(
        log_->Has("info []: CDevice::execute_task: The device was removed while completing query_details "
                  "task: Failed to receive ULV device response"));
    EXPECT_THAT(enumerator_->events.All(), ElementsAre("DeviceComponentsAvailable Definitive"));
    EXPECT_EQ(device_->get_device_state(), device_state_e::Normal);

    EXPECT_EQ(light_->set_all({}), result_e::DeviceRemoved);
    EXPECT_THAT(port_->written.All(), ElementsAre("01 03 01"));
}

TEST_F(BusylightDevice, ASilentOneDoesNotHoldUpItsWorkersEndAndStaysUsable) {
    port_->on_write = nullptr;
    device_->init(CDevice::sync_mode_e::Async);
    ASSERT_TRUE(port_->written.WaitFor("01 03 01"));

    device_->get_nested_enumerator()->stop();
    EXPECT_TRUE(log_->Has("send_command failed with code IoAborted"));
    EXPECT_FALSE(enumerator_->events.Has("DeviceDetailsAvailable"));

    act_as_busylight(*port_);
    EXPECT_EQ(light_->set_all({}), result_e::Success);
}

}  // namespace
}  // namespace vorn::jov::test
