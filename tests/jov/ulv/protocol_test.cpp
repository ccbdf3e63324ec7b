#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "jov/ulv/protocol.h"
#include "tests/jov/base/captured_log.h"
#include "tests/jov/device/scripted_device.h"
#include "tests/jov/ulv/fake_busylight.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using namespace ulv;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr ColorRGB kFirst{1, 2, 3};
constexpr ColorRGB kSecond{4, 5, 6};

class UlvProtocol : public testing::Test {
protected:
    UlvProtocol() { port_->times_out_at_once = true; }

    void answer_with(const std::vector<bytes_t>& replies) {
        port_->on_write = [this, replies](const bytes_t&, std::size_t&) {
            for (const bytes_t& reply : replies) {
                port_->push(reply);
            }
            return result_e::Success;
        };
    }

    result_e set_volume() { return protocol_.ringvolume(SetVolume::Request(Volume::Level3)); }

    CapturedLog log_;
    const std::shared_ptr<FakePort> port_ = std::make_shared<FakePort>();
    Protocol protocol_{std::make_shared<FakeIO>(port_)};
};

TEST_F(UlvProtocol, WritesEachRequestAsTheDeviceExpectsIt) {
    act_as_busylight(*port_);
    std::string serial;
    std::uint32_t checksum = 0;
    TransmitData::Request::block_t block{0xAA};
    block.back() = 0xBB;

    protocol_.get_device_serial_number(serial);
    protocol_.show_leds({kFirst, kSecond, LEDOperation::Flash, 0x01020304, 20ms, 65535ms});
    protocol_.play_ringtone({Ringtone::Tone2, PlayMode::Continuous, 0x0102ms});
    protocol_.transmit_firmware_block(TransmitData::Request(DataType{2}));
    protocol_.transmit_firmware_block({DataType{2}, block});
    protocol_.data_checksum({DataType{2}, 0x0A0B0C0D}, checksum);
    protocol_.update_firmware();

    EXPECT_THAT(port_->written.All(),
                ElementsAre("01 03 01", "01 12 02 01 02 03 04 05 06 02 04 03 02 01 14 00 ff ff", "01 09 04 01 01 02 01",
                            "01 04 05 02", testing::MatchesRegex("01 40 05 02 aa( 00){58} bb"),
                            "01 08 06 02 0d 0c 0b 0a", "01 03 07"));
    EXPECT_THAT(log_->All(), ElementsAre());
}

TEST_F(UlvProtocol, ClampsTimesThatAReportCannotHold) {
    act_as_busylight(*port_);
    protocol_.show_leds({kFirst, kSecond, LEDOperation::Flash, 0, 10ms, 65536ms});
    protocol_.show_leds({kFirst, kSecond, LEDOperation::Breath, 0x100000000ms});
    protocol_.show_leds({kFirst, kSecond, LEDOperation::Breath, -1ms});
    protocol_.play_ringtone({Ringtone::Tone1, PlayMode::Continuous, 0x100000000ms});
    protocol_.play_ringtone({Ringtone::Tone1, PlayMode::Continuous, -1ms});

    EXPECT_THAT(port_->written.All(),
                ElementsAre("01 12 02 01 02 03 04 05 06 02 00 00 00 00 14 00 ff ff",
                            "01 12 02 01 02 03 04 05 06 03 00 00 00 00 ff ff ff ff", "01 12 02 01 02 03 04 05 06 03",
                            "01 09 04 00 01 ff ff ff ff", "01 09 04 00 01"));
    EXPECT_THAT(log_->All(),
                ElementsAre(HasSubstr("off time exceeds limit: 65535 ms"), HasSubstr("on time must be >= 20 ms"),
                            HasSubstr("breath duration exceeds limit: 4294967295 ms"), HasSubstr("must be positive"),
                            HasSubstr("Ringtone duration exceeds limit"), HasSubstr("must be positive")));
}

TEST_F(UlvProtocol, GivesEachKindOfReplyItsCodeAndLine) {
    using call_t = std::function<result_e()>;
    const call_t leds = [&] { return protocol_.show_leds({kFirst, kFirst, LEDOperation::On}); };
    const call_t ring = [&] { return protocol_.play_ringtone({Ringtone::Tone1, PlayMode::Stop}); };
    const call_t volume = [&] { return set_volume(); };
    const call_t block = [&] { return protocol_.transmit_firmware_block(TransmitData::Request(DataType{1})); };
    const call_t upgrade = [&] { return protocol_.update_firmware(); };
    const auto after_foreign = [](std::size_t count) {
        std::vector<bytes_t> replies(count, report({1, 4, 2}));
        replies.push_back(report({1, 5, 8, 3, 0}));
        return replies;
    };

    struct case_t {
        call_t call;
        std::vector<bytes_t> replies;
        int code;
        const char* line;
    };
    const case_t cases[] = {
        {leds, {report({1, 4, 2, 1})}, 3003, "Device reports mode unsupported by device"},
        {leds, {report({1, 4, 2, 9})}, 3003, "Set LED light failed: unknown error"},
        {leds, {report({})}, 3010, "Invalid reply packet received"},
        {ring, {report({1, 4, 4, 1})}, 3003, "Ringtone is invalid"},
        {ring, {report({1, 4, 4, 2})}, 3003, "Device reports unsupported mode"},
        {volume, {report({1, 5, 8, 3, 1})}, 3003, "Set Volume: returned unexpected error"},
        {volume, {report({1, 3, 8})}, 3010, "Set Volume: Invalid packet received"},
        {volume, {}, 4001, "send_command failed with code IoTimedOut"},
        {volume, {bytes_t{1, 5, 8}, report({1, 5, 8})}, 0, "failed to read all bytes"},
        {volume, after_foreign(24), 0, "CommandUnexpectedPacket cnt 24"},
        {volume, after_foreign(25), 3011, "CommandUnexpectedPacket cnt 25"},
        {block, {bytes_t(64, 0xFF)}, 1128, "TransmitData: Unexpected reply received"},
        {upgrade, {report({1, 4, 2})}, 1128, "UpgradeFirmware: Unexpected reply received"},
        {upgrade, {bytes_t{1}, report({1, 4, 7})}, 3011, "CommandUnexpectedPacket cnt 1"},
    };
    for (const case_t& c : cases) {
        log_->Take();
        answer_with(c.replies);
        EXPECT_EQ(static_cast<int>(c.call()), c.code) << c.line;
        EXPECT_TRUE(log_->Has(c.line)) << c.line;
        EXPECT_EQ(port_->last_read_timeout, 30s);
    }
}

TEST_F(UlvProtocol, DropsLateRepliesExceptInTheMiddleOfAFirmwareTransfer) {
    act_as_busylight(*port_);
    port_->push(report({1, 5, 8, 0, 1}));
    port_->push(report({1, 5, 8, 0, 1}));
    EXPECT_EQ(set_volume(), result_e::Success);
    EXPECT_THAT(log_->All(), ElementsAre(HasSubstr("ULV empty recv buffer cnt: 2 ")));

    answer_with({});
    port_->push(report({1, 8, 5}));
    port_->push(report({1, 8, 6, 0, 0x78, 0x56, 0x34, 0x12}));
    std::uint32_t checksum = 0;
    EXPECT_EQ(protocol_.transmit_firmware_block(TransmitData::Request(DataType{0xFF})), result_e::Success);
    EXPECT_EQ(protocol_.data_checksum({DataType{1}, 0}, checksum), result_e::Success);
    EXPECT_EQ(checksum, 0x12345678U);
}

TEST_F(UlvProtocol, GoesAheadWithTheRequestWhenTheDeviceNeverStaysQuiet) {
    act_as_busylight(*port_);
    port_->chatter = report({1, 4, 0x7F});
    port_->chatter_left = 1'000'000;
    EXPECT_EQ(set_volume(), result_e::Success);
    EXPECT_THAT(log_->All(), ElementsAre(HasSubstr("ULV empty recv buffer cnt: 4096 "),
                                         HasSubstr("warning []: ULV device keeps sending")));
    EXPECT_EQ(port_->chatter_left.load(), 1'000'000U - 4096U);
}

TEST_F(UlvProtocol, ReadsSerialAndVersionFromTheDeviceInformation) {
    std::string serial = "before";
    FirmwareVersion version;
    EXPECT_EQ(protocol_.get_device_serial_number(serial), result_e::IoTimedOut);
    EXPECT_EQ(serial, "before");

    for (const std::uint8_t layout : bytes_t{2, 3}) {
        bytes_t reply = device_info("ABCDEFGHIJKLMNOPQRST");
        reply[12] = layout;
        reply[29] = layout == 3 ? 1 : 0;
        answer_with({report({1, 4, 2}), reply});
        EXPECT_EQ(protocol_.get_device_serial_number(serial), result_e::Success);
        EXPECT_EQ(protocol_.get_device_firmware_version(version), result_e::Success);
        EXPECT_EQ(serial, "ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(version.to_string(), "1.2.7");
        EXPECT_EQ(log_->Count("ULV device received an invalid command"), layout == 3 ? 2U : 0U);
    }
}

TEST_F(UlvProtocol, ReportsAShortWriteAndADeviceThatVanishes) {
    port_->on_write = [](const bytes_t&, std::size_t& sent) {
        sent = 63;
        return result_e::Success;
    };
    EXPECT_EQ(set_volume(), result_e::CommandUnexpectedPacket);

    port_->on_write = [](const bytes_t&, std::size_t&) { return result_e::DeviceRemoved; };
    EXPECT_EQ(failure_of([&] { set_volume(); }), "DeviceRemoved: Failed to send ULV device request");

    port_->on_write = [&](const bytes_t&, std::size_t&) {
        port_->unplug();
        return result_e::Success;
    };
    EXPECT_EQ(failure_of([&] { set_volume(); }), "DeviceRemoved: Failed to receive ULV device response");
    EXPECT_EQ(set_volume(), result_e::DeviceRemoved);
}

TEST(BinaryStreams, StopAtTheEndOfTheirBuffer) {
    bytes_t buffer(3);
    BinaryOStream out(buffer.data(), buffer.size());
    out.put(std::uint16_t{0x0102});
    EXPECT_THROW(out.put(std::uint16_t{0xFFFF}), ulv_request_exception);
    EXPECT_THAT(buffer, ElementsAre(2, 1, 0));

    std::uint32_t number = 0;
    EXPECT_THROW(BinaryIStream(buffer.data(), buffer.size()).get(number), ulv_request_exception);
}

TEST_F(UlvProtocol, AQueryAndACommandFromTwoThreadsDoNotDropEachOthersReplies) {
    act_as_busylight(*port_);
    port_->on_write = [answer = port_->on_write](const bytes_t& request, std::size_t& sent) {
        const result_e result = answer(request, sent);
        std::this_thread::sleep_for(2ms);  // Leaves the reply lying where another exchange would find it.
        return result;
    };

    for (int round = 0; round < 20; ++round) {
        std::string serial;
        auto query = std::async(std::launch::async, [&] { return protocol_.get_device_serial_number(serial); });
        ASSERT_EQ(set_volume(), result_e::Success);
        ASSERT_EQ(query.get(), result_e::Success);
    }
}

}  // namespace
}  // namespace vorn::jov::test
