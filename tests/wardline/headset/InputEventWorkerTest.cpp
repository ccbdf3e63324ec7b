/*
 * Feeds scripted reports from a fake headset to the input worker and compares the events that its
 * listener receives. Reads go on in the worker's own thread while events travel as queued tasks,
 * so a test runs the queue or waits before it looks at the journal. Every test ends with a reset
 * of the worker under the task lock.
 */
#include "tests/wardline/headset/FakeHeadset.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/ByteText.h"
#include "wardline/headset/InputEventWorker.h"

namespace telk::test {
namespace {

using namespace wardline;

// Keeps each event as its bit in hexadecimal, with a "+" for off hook.
struct Events : IInputEventListener, Journal {
    void InputReport(const std::string&, jov::CallControl::Input input, bool offHook) override {
        Add(Decimal2Hex(input.bits) + (offHook ? "+" : ""));
    }
};

struct InputEventWorkerTest : TaskThreadTest {
    std::shared_ptr<FakeHeadset> device = std::make_shared<FakeHeadset>("H");
    std::shared_ptr<Events> events = std::make_shared<Events>();
    // Declared after the device and the listener because it is built from both.
    CInputEventWorker worker{"H", device->create_callcontrol_interface(), events, logger};

    // Under the task lock, as the headset does.
    void Reset() {
        const sdk::CTaskLock lock;
        worker.ResetInputEventWorker();
    }
    // This body runs before the members are destroyed and before the base class destroys the
    // executor, so the worker is reset while everything it uses still exists.
    ~InputEventWorkerTest() override { Reset(); }
};

TEST_F(InputEventWorkerTest, ButtonsCountOnReleaseAndTheHookOnEachChange) {
    // Each row is one report with the events it must cause, and the rows build on each other. From
    // 0x1F to 0xE0 the five low bits all clear: buttons 2, 8, 4 and 10 are released in that order,
    // and the hook change comes last, without a "+". The three high bits set there cause no event,
    // neither then nor when they clear.
    const std::pair<std::uint8_t, Lines> kReports[] = {
        {0x02, {}},    {0x02, {}}, {0x00, {"2"}},       {0x01, {"1+"}}, {0x01, {}},
        {0x00, {"1"}}, {0x08, {}}, {0x01, {"8", "1+"}}, {0x1F, {}},     {0xE0, {"2", "8", "4", "10", "1"}},
        {0x00, {}},
    };
    for (const auto& [bits, expected] : kReports) {
        device->Report(bits);
        RunQueuedTasks();
        EXPECT_EQ(events->Take(), expected) << ByteText(bits);
    }
}

TEST_F(InputEventWorkerTest, ReadsOnAfterFailuresUntilTheDeviceGoes) {
    // The first read returns an error and the second throws. The report after them must still
    // arrive, so neither may end the read loop.
    device->Deliver([](auto&) { return jov::result_e::DeviceBusy; });
    device->Deliver([](auto&) -> jov::result_e { throw jov::jov_exception(jov::result_e::DeviceBusy, "!"); });
    device->Report(0x01);
    EXPECT_TRUE(events->WaitFor("1+"));
    EXPECT_TRUE(logger.Has("Info: [ReceiveInputReport]failed (Jov error code 1002)"));
    EXPECT_TRUE(logger.Has("Error: [ReceiveInputReport]Exception in input worker thread!"));

    device->Deliver([](auto&) { return jov::result_e::DeviceRemoved; });
    EXPECT_TRUE(logger.WaitFor("Closing read thread."));
    // The thread has already ended by itself, so this reset must not log a second closing.
    Reset();
    EXPECT_EQ(logger.Count("Closing read thread."), 1);
}

TEST_F(InputEventWorkerTest, ResetEndsABlockedReadAndQueuedEventsOutliveNoListener) {
    const sdk::CTaskLock lock;
    device->Report(0x01);
    worker.ResetInputEventWorker();
    worker.ResetInputEventWorker();
    EXPECT_EQ(logger.Count("Closing read thread."), 1);

    // The test gives up its own reference here, so the listener expires only if neither the worker
    // nor a task still in the queue owns it.
    const std::weak_ptr<Events> listener = std::exchange(events, nullptr);
    EXPECT_TRUE(listener.expired());
    RunQueuedTasks();
}

}  // namespace
}  // namespace telk::test
