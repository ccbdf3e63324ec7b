/*
 * Tests how DeviceIOBroker sends packets to a device and hands incoming ones to whoever subscribed
 * for them. The fixture connects a broker to a FakePort through a FakeIO, so a test plays the
 * device by setting on_write and pushing reports. Reports pushed during a write travel back
 * through the broker to the filter of the request and into response_. Other tests hold
 * subscriptions themselves and pop from them.
 */
#include <gmock/gmock.h>

#include "jov/device/device_io_broker.h"
#include "tests/jov/base/captured_log.h"
#include "tests/jov/device/fake_port.h"
#include "tests/jov/device/scripted_device.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using telk::test::kPatience;
using testing::ElementsAre;
using packets_t = IDeviceIOBroker::packet_list_t;
using item_t = std::variant<bytes_t, result_e>;
using reason_e = IDeviceIOBroker::multi_packet_filter_error_e;

IDeviceIOBroker::single_filter_t starts_with(std::uint8_t byte) {
    return [byte](const bytes_t& packet) { return packet.at(0) == byte; };
}

// Joins the first bytes of three packets. A packet that starts with 0 spoils the collection.
std::variant<bytes_t, reason_e> join_three(const packets_t& packets) {
    // The newest packet is judged before the count, so a 0 spoils a collection that is still too
    // short: 1 then 0 gives NoMatch, not NeedMoreData.
    if (packets.back().at(0) == 0) {
        return reason_e::NoMatch;
    }
    if (packets.size() < 3) {
        return reason_e::NeedMoreData;
    }
    return bytes_t{packets[0][0], packets[1][0], packets[2][0]};
}

class IoBroker : public testing::Test {
protected:
    IoBroker() { broker_->add_io(std::make_unique<FakeIO>(port_)); }

    void answer_with(const packets_t& packets) {
        // The reports are queued while the write is still in progress, so the answer is there
        // before the send returns.
        port_->on_write = [this, packets](const bytes_t&, std::size_t&) {
            for (const bytes_t& packet : packets) {
                port_->push(packet);
            }
            return result_e::Success;
        };
    }

    result_e request(IDeviceIOBroker::timeout_params_t params) {
        return broker_->send_request_receive_response(bytes_t{1, 2}, starts_with(7), params, response_);
    }

    CapturedLog log_;
    const std::shared_ptr<FakePort> port_ = std::make_shared<FakePort>();
    std::unique_ptr<DeviceIOBroker> broker_ = std::make_unique<DeviceIOBroker>("Ulv_3");
    bytes_t response_;
};

TEST_F(IoBroker, ARequestGetsTheResponseThatItsFilterTakes) {
    answer_with({{6}, {7, 0xAB}});
    EXPECT_EQ(request({kPatience, 1}), result_e::Success);
    EXPECT_THAT(response_, ElementsAre(7, 0xAB));
    EXPECT_TRUE(log_->Has("[rcv_Ulv_3]: Ulv_3 received: 07 ab"));
    EXPECT_TRUE(log_->Has("no-one was interested. Subscription count: 1"));

    // 1 is collected, 0 discards it, and 2, 3 and 4 then fill a new collection.
    answer_with({{1}, {0}, {2}, {3}, {4}});
    EXPECT_EQ(broker_->send_request_receive_response(packets_t{bytes_t{1}}, join_three, {kPatience, 1}, response_),
              result_e::Success);
    EXPECT_THAT(response_, ElementsAre(2, 3, 4));
}

TEST_F(IoBroker, AnUnansweredRequestIsSentOncePerAttempt) {
    EXPECT_EQ(request({1ms, 0}), result_e::IoTimedOut);
    EXPECT_EQ(request({1ms, 2}), result_e::IoTimedOut);
    // Zero attempts write nothing and two write twice, which makes two lines for both requests
    // together.
    EXPECT_THAT(port_->written.All(), ElementsAre("01 02", "01 02"));
}

TEST_F(IoBroker, PacketsShareTheTimeAndOneThatTimesOutIsRepeated) {
    port_->on_write = [first = true](const bytes_t&, std::size_t&) mutable {
        return std::exchange(first, false) ? result_e::IoTimedOut : result_e::Success;
    };
    EXPECT_EQ(broker_->send_packets({bytes_t{1}, bytes_t{2}}, {3h, 1}), result_e::Success);
    // An assertion, because the indices below need three recorded writes: 0 and 1 are the first
    // packet and its repeat, 2 is the second packet. Rounding to hours hides the time that the
    // test itself takes.
    ASSERT_THAT(port_->written.All(), ElementsAre("01", "01", "02"));
    EXPECT_EQ(std::chrono::round<std::chrono::hours>(*port_->write_timeouts[1]), 2h);
    EXPECT_EQ(std::chrono::round<std::chrono::hours>(*port_->write_timeouts[2]), 3h);

    port_->on_write = [](const bytes_t&, std::size_t&) { return result_e::IoTimedOut; };
    EXPECT_EQ(broker_->send_packet({1}, {0ms, 2}), result_e::IoTimedOut);
    EXPECT_TRUE(log_->Has("Unable to send packet after 2 attempts, each with timeout 0ms"));
}

TEST_F(IoBroker, AShortWriteIsAFailure) {
    port_->on_write = [](const bytes_t&, std::size_t& sent) {
        // FakeIO has set this to the full size of 2, so the write claims success for half of the
        // packet. Three attempts are allowed, but such a write is not repeated.
        sent = 1;
        return result_e::Success;
    };
    EXPECT_EQ(request({kPatience, 3}), result_e::IoUnexpectedSize);
    EXPECT_EQ(log_->Count("sent [Ulv_3] (only sent 1): 01 02"), 1U);
}

TEST_F(IoBroker, AFailedReadEndsTheWaitingRequest) {
    const std::pair<result_e, result_e> cases[] = {{result_e::DeviceRemoved, result_e::DeviceRemoved},
                                                   {result_e::IoAborted, result_e::DeviceRemoved},
                                                   {result_e::IoError, result_e::IoError}};
    for (const auto& [read, expected] : cases) {
        broker_->add_io(std::make_unique<FakeIO>(port_));
        port_->on_write = [this, failure = read](const bytes_t&, std::size_t&) {
            // A read that merely times out must not end the request; the failure queued behind it
            // does.
            port_->push({}, result_e::IoTimedOut);
            port_->push({}, failure);
            return result_e::Success;
        };
        EXPECT_EQ(request({kPatience, 1}), expected);
        // Each pass adds an interface without removing the last, so a count of 1 shows that the
        // broker let go of the one it replaced.
        EXPECT_EQ(port_->open_count, 1);
    }
}

TEST_F(IoBroker, SubscribersOutliveTheInterfaceAndHearOfItsEnd) {
    const auto gone = broker_->subscribe(starts_with(7));
    const auto multi = broker_->subscribe(join_three);
    const auto single = broker_->subscribe(starts_with(7));
    broker_->unsubscribe(gone);
    port_->push({7});
    // Waiting here makes sure that the packet has been handed out before the subscriptions are
    // checked further.
    EXPECT_EQ(single->pop(kPatience), item_t(bytes_t{7}));

    broker_->remove_io();
    EXPECT_EQ(failure_of([&] { broker_->get_input_size(); }), "DeviceRemoved: [Ulv_3] device has been removed");
    EXPECT_EQ(multi->pop(0ms), item_t(result_e::DeviceRemoved));
    EXPECT_EQ(gone->pop(0ms), std::nullopt);

    broker_->add_io(std::make_unique<FakeIO>(port_));
    for (const std::uint8_t byte : bytes_t{1, 2, 3}) {
        port_->push({byte});
    }
    // The 7 from before the removal is forgotten; otherwise the result would be 7, 1, 2.
    EXPECT_EQ(multi->pop(kPatience), item_t(bytes_t{1, 2, 3}));

    broker_.reset();
    EXPECT_EQ(multi->pop(1h), item_t(result_e::IoAborted));
    // The end is told once. After that pop comes back with nothing and does not wait out the hour.
    EXPECT_EQ(multi->pop(1h), std::nullopt);
    EXPECT_EQ(failure_of([] { DeviceIOBroker("new").get_output_size(); }),
              "DeviceIsInaccessible: [new] device io has not been initialized");
}

}  // namespace
}  // namespace vorn::jov::test
