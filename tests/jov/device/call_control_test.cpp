#include <algorithm>
#include <future>
#include <iterator>
#include <vector>

#include "tests/jov/device/device_fixture.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using CallControlChannel = DeviceFixture;
using telk::catalog::ProductIds;

// The first and the last product of a family, or none when the catalogue leaves the family empty.
std::vector<std::uint16_t> ends_of(const ProductIds& family) {
    if (family.size() == 0) {
        return {};
    }
    return {*family.begin(), *(family.end() - 1)};
}

// One of the maker's products whose report ids only its descriptor tells.
std::uint16_t unlisted_product() {
    const ProductIds* families[] = {&device_ids::qtil::pid_list,    &device_ids::cxnt::pid_list,
                                    &device_ids::tovan::pid_list,   &device_ids::rtx::pid_list,
                                    &device_ids::cx31993::pid_list, &device_ids::other_chips::pid_list};
    std::uint16_t pid = 1;
    while (std::any_of(std::begin(families), std::end(families),
                       [&](const ProductIds* family) { return family->Contains(pid); })) {
        ++pid;
    }
    return pid;
}

TEST_F(CallControlChannel, UsesTheReportIdsOfTheProductsFamilyOrOfItsDescriptor) {
    struct case_t {
        const ProductIds* family;  // None for a product that no family holds.
        usage_t usage;
        std::uint8_t described_in, described_out;
        const char* output;
        bytes_t input;
        const char* line;
    };
    const case_t cases[] = {
        {&device_ids::qtil::pid_list, {0xFFFF, 1}, 2, 2, "02 89", {2, 0x09}, "[PASSED]"},
        {&device_ids::cxnt::pid_list,
         {0xFFFF, 1},
         7,
         8,
         "02 89",
         {2, 0x09},
         "[FAILED], expected 2,2 got 7,8; using hardcoded values"},
        {&device_ids::tovan::pid_list, {0xFFFF, 1}, 0, 0, "05 89", {5, 0x09}, "need_tovan_hack = false"},
        {&device_ids::tovan::pid_list, {0xFF58, 1}, 0, 0, "05 89", {5, 0x13}, "need_tovan_hack = true"},
        {&device_ids::rtx::pid_list,
         {0xFFFF, 1},
         4,
         0,
         "05 89",
         {4, 0x09, 0xFF},
         "[FAILED], using hard-coded values: 4,5"},
        {&device_ids::cx31993::pid_list,
         {0xFFFF, 1},
         0,
         0,
         "02 89",
         {2, 0x09},
         "CallControl_HookSwitch: Error GenericFailure"},
        {&device_ids::other_chips::pid_list, {0xFFFF, 1}, 0, 0, "02 89", {2, 0x09}, "received report: id: 2, size: 2"},
        {nullptr, {0xFFFF, 1}, 3, 6, "06 89", {3, 0x09}, "[UNKNOWN], device not in the list, use 3,6"},
    };
    for (const case_t& c : cases) {
        for (const std::uint16_t pid : c.family != nullptr ? ends_of(*c.family) : std::vector{unlisted_product()}) {
            SCOPED_TRACE(fmt::format("{:#x} {}", pid, c.line));
            log_->Take();
            enumerator_ = std::make_shared<StubEnumerator>();
            enumerator_->add(std::make_unique<FakeInterface>("a", product(pid)));
            enumerator_->add_hid({{0xFF00, 1}});
            const auto port = enumerator_->add_hid({{0x0B, 5}, c.usage});
            port->input_report_id = c.described_in;
            port->output_report_id = c.described_out;
            const auto channel = make_device(product(pid))->create_callcontrol_interface();

            EXPECT_EQ(channel->send({0x89}, 0ms), result_e::Success);
            EXPECT_THAT(port->written.All(), ElementsAre(c.output));
            EXPECT_THAT(port->write_timeouts, ElementsAre(std::nullopt));
            port->push(c.input);
            CallControl::Input input;
            EXPECT_EQ(channel->receive(input, 1ms), result_e::Success);
            EXPECT_EQ(input.bits, 0x09);
            EXPECT_TRUE(log_->Has(c.line));
        }
    }
}

TEST_F(CallControlChannel, SkipsForeignAndShortReportsAndLeavesTheInputAlone) {
    const auto port = enumerator_->add_hid({kCallControlUsage});
    const auto channel = make_device()->create_callcontrol_interface();
    for (const bytes_t& report : {bytes_t{9, 0x10}, bytes_t{2}, bytes_t{}}) {
        port->push(report);
    }

    CallControl::Input input{0x01};
    EXPECT_EQ(channel->receive(input, 1ms), result_e::IoTimedOut);
    EXPECT_EQ(input.bits, 0x01);
    EXPECT_EQ(log_->Count("ignore it"), 3U);
    EXPECT_TRUE(log_->Has("debug []: CallControl: received unsupported report_id [9] vs [2], size=2, ignore it"));
}

TEST_F(CallControlChannel, AWaitWithoutLimitEndsAtCancellationOrUnplugging) {
    const auto port = enumerator_->add_hid({kCallControlUsage});
    const auto wait_on = [](CallControl& channel) {
        return std::async(std::launch::async, [&] {
            CallControl::Input input;
            return channel.receive(input, CallControl::kNoTimeout);
        });
    };
    const auto first = make_device()->create_callcontrol_interface();
    const auto second = make_device()->create_callcontrol_interface();
    auto cancelled = wait_on(*first);
    auto unplugged = wait_on(*second);

    first->cancel_io();
    EXPECT_EQ(cancelled.get(), result_e::IoAborted);
    port->unplug();
    EXPECT_EQ(unplugged.get(), result_e::DeviceRemoved);
    EXPECT_EQ(second->send({}, 0ms), result_e::DeviceRemoved);
}

TEST_F(CallControlChannel, RefusesWhatItCannotDriveAndClosesIt) {
    const auto port = enumerator_->add_hid({kCallControlUsage});
    const auto open = [&](const hardware_id_t& id) {
        return failure_of([&] { make_device(id)->create_callcontrol_interface(); });
    };

    EXPECT_EQ(open({{0x1234, 0x1000, 0}, {}, "", "", ""}), "DeviceUnsupported: Not supported vendor id");
    port->input_report_id = 3;
    EXPECT_EQ(open(product(unlisted_product())),
              "DeviceUnsupported: Not supported device, could not auto-detect capabilities");
    port->output_report_id = 3;
    port->input_size = 1;
    EXPECT_EQ(open(product(unlisted_product())),
              "DeviceUnsupported: Not supported device, input reports carry no data");
    EXPECT_EQ(port->open_count, 0);
}

TEST_F(CallControlChannel, IsSupportedOnTheMakersUsbHeadsetsOnly) {
    enumerator_->add_hid({kCallControlUsage});
    EXPECT_TRUE(make_device()->supports_callcontrol());
    EXPECT_FALSE(make_device(product(0x1000), device_connection_e::DECT)->supports_callcontrol());
    EXPECT_FALSE(make_device(product(0x7000))->supports_callcontrol());
    EXPECT_FALSE(make_device(product(0x7100))->supports_callcontrol());
}

}  // namespace
}  // namespace vorn::jov::test
