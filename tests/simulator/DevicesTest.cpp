/*
 * Drives the simulated headset and busylight through the raw report interface, and compares bytes
 * and return codes with what the devices recorded. A test builds its device first, since Open
 * scans for it, and then exchanges reports through Write and Read. Both suite names stand for one
 * fixture type. Two tests bring in a second thread, one to unplug a headset during a write and one
 * to write at the same time.
 */
#include <future>

#include "simulator/Busylight.h"
#include "simulator/Headset.h"
#include "tests/jov/macos/layer_fixture.h"

// The simulated devices as a host sees them, byte by byte.
namespace simulator {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using vorn::jov::RawDeviceIO;
using vorn::jov::result_e;

using SimulatedHeadset = vorn::jov::test::LayerTest;
using SimulatedBusylight = vorn::jov::test::LayerTest;

std::unique_ptr<RawDeviceIO> Open() {
    return vorn::jov::test::scan_one()->as<vorn::jov::raw_interface_t>().create_raw_io();
}

result_e Write(RawDeviceIO& io, Bytes report) {
    std::size_t sent = 0;
    // Callers give only the leading bytes; the rest of the output buffer is filled with zeros.
    report.resize(io.get_output_buffer_size());
    return io.send_data(report.data(), report.size(), sent, std::nullopt);
}

Bytes Read(RawDeviceIO& io) {
    Bytes report(io.get_input_buffer_size());
    std::size_t received = 0;
    io.recv_data(report.data(), report.size(), received, telk::test::kPatience);
    report.resize(received);
    return report;
}

Bytes Padded(Bytes report, std::size_t size = 64) {
    report.resize(size);
    return report;
}

TEST_F(SimulatedHeadset, RepeatsTheHookInEachButtonReport) {
    Headset headset({.inputReportId = 5, .shifted = true});
    EXPECT_FALSE(headset.IsOpen());
    const auto io = Open();
    EXPECT_TRUE(headset.IsOpen());

    headset.PressFlash();
    headset.SetHook(true);
    headset.PressRedial();
    headset.PressMute();
    headset.PressDrop();
    // The hook is 0x02 and stays in each report once set: redial's 0x08 comes as 0x0A, then 0x02
    // alone. Flash was pressed before the hook, so it ends in 0x00.
    for (const std::uint8_t input : Bytes{0x04, 0x00, 0x02, 0x0A, 0x02, 0x12, 0x02, 0x22, 0x02}) {
        EXPECT_EQ(Read(*io), (Bytes{5, input}));
    }
}

TEST_F(SimulatedHeadset, RecordsOnlyReportsWithItsId) {
    Headset headset({.outputReportId = 5});
    const auto io = Open();
    EXPECT_EQ(Write(*io, {5, 0x89}), result_e::Success);
    EXPECT_EQ(Write(*io, {2, 0x02}), result_e::IoPipeStalled);
    // Taking the outputs empties the list, but the last output stays readable.
    EXPECT_THAT(headset.TakeOutputs(), ElementsAre(0x89));
    EXPECT_THAT(headset.Outputs(), IsEmpty());
    EXPECT_EQ(Headset::Describe(headset.LastOutput().value()), "0x89 ring vendor");
}

TEST_F(SimulatedHeadset, CanBeUnpluggedWhileItsObserverRuns) {
    // The two promises fix the order: the write is inside the observer when the headset is
    // unplugged, and the mute press comes after that. A second run of the observer would throw at
    // set_value, so the write after unplugging must not reach it.
    std::promise<void> entered;
    std::promise<void> unplugged;
    Headset headset({.observer = [&](std::uint8_t) {
        entered.set_value();
        unplugged.get_future().wait();
        headset.PressMute();
    }});
    const auto io = Open();
    auto writer = std::async(std::launch::async, [&] { return Write(*io, {2, 0x02}); });
    entered.get_future().wait();
    headset.Unplug();
    unplugged.set_value();

    // The write under way fails, as on macOS, although the headset took it.
    EXPECT_EQ(writer.get(), result_e::DeviceRemoved);
    EXPECT_EQ(Write(*io, {2, 0x00}), result_e::DeviceRemoved);
    EXPECT_EQ(headset.LastOutput(), 0x02);
    EXPECT_THAT(headset.Outputs(), IsEmpty());
}

TEST_F(SimulatedBusylight, ShowsAStateOnceItsRingtoneHasCome) {
    Busylight light;
    const auto io = Open();
    // In this exchange the second byte is the length, here 0x12 for 18 bytes, and the third is the
    // request, which the reply repeats.
    Write(*io, {1, 0x12, 2, 0xFF, 0, 0x10, 0xFF, 0, 0x10, 2, 0xA0, 0x86, 1, 0, 0x58, 2, 0x58, 2});
    EXPECT_EQ(Read(*io), Padded({1, 4, 2, 0}));
    Write(*io, {1, 4, 8, 3});
    EXPECT_EQ(Read(*io), Padded({1, 5, 8, 3, 0}));
    EXPECT_FALSE(light.LastState());

    Write(*io, {1, 9, 4, 2, 3, 1});
    EXPECT_EQ(Read(*io), Padded({1, 4, 4, 0}));
    EXPECT_THAT(light.States(),
                ElementsAre(BusylightState{0xFF0010, BusylightState::Pattern::LongFlash, true, true, 2, 3}));
    EXPECT_EQ(light.LastState().value().Describe(), "#FF0010 LongFlash ringing");
}

TEST_F(SimulatedBusylight, AnswersBadlyOnRequest) {
    using Answer = Busylight::Answer;
    const std::pair<Answer, std::vector<Bytes>> cases[] = {
        {Answer::Never, {}},
        {Answer::WithError, {Padded({1, 4, 4, 1})}},
        {Answer::WithBadLength, {Padded({1, 3, 4, 1})}},
        {Answer::Truncated, {Padded({1, 4, 4, 1}, 32)}},
        {Answer::AfterStrayReply, {Padded({1, 4, 3, 0}), Padded({1, 4, 4, 0})}},
    };
    Busylight light;
    const auto io = Open();
    for (const auto& [answer, replies] : cases) {
        light.SetAnswer(answer);
        Write(*io, {1, 9, 4});
        // After Never nothing is read, so a reply that came all the same would be taken for the
        // next case's and fail there.
        for (const Bytes& reply : replies) {
            EXPECT_EQ(Read(*io), reply);
        }
    }
    // Five requests leave a single state, so four of the answers go without one.
    EXPECT_EQ(light.States().size(), 1);
}

// The host's threads write at once, and the busylight carries out one request at a time.
TEST_F(SimulatedBusylight, TakesTheRequestsOfSeveralWritersOneAtATime) {
    constexpr int kRingsEach = 50;
    Busylight light;
    const auto write = [](RawDeviceIO& io) {
        for (int ring = 0; ring < kRingsEach; ++ring) {
            Write(io, {1, 4, 8, static_cast<std::uint8_t>(ring % 7)});
            Write(io, {1, 9, 4, 2, 3, 1});
        }
    };
    const auto first = Open();
    const auto second = Open();
    auto other = std::async(std::launch::async, [&] { write(*second); });
    write(*first);
    // Waits for the second writer, so both loops have ended before the count of 2 * 50 = 100 is
    // checked.
    other.get();
    EXPECT_EQ(light.States().size(), 2 * kRingsEach);
}

}  // namespace
}  // namespace simulator
