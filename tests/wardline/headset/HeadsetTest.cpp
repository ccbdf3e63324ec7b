/*
 * Tests one headset on a fake device together with the lock by which processes take turns at
 * driving it. LockObjects lets the test play the other process. The headset waits for the lock in
 * the background, and its arrival queues a notice that does its work when the test runs the queued
 * tasks. A typical test therefore writes a state, waits for the lock, runs the tasks and compares
 * the bytes sent.
 */
#include "tests/wardline/headset/FakeHeadset.h"
#include "tests/wardline/headset/LockObjects.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/Headset.h"
#include "wardline/headset/ReportBits.h"

namespace telk::test {
namespace {

using namespace wardline;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct HeadsetTest : TaskThreadTest {
    // Lets go of the headset while the fixture is still whole; its callback counts in a member
    // that would otherwise end before it.
    ~HeadsetTest() override { headset.reset(); }

    void Open(bool audioLink = false) {
        headset = CHeadset::Create(device, device->create_callcontrol_interface(), logger, true, audioLink);
        headset->SetInputEventCallBack([this](const std::string&, HeadsetEvent, bool) { ++eventsPassed; });
    }

    bool Write(std::uint8_t callState) {
        // Setting the state and sending it are separate steps. The result is false when the state
        // has to wait for the lock and also when sending fails.
        headset->SetOutputReport({callState});
        return headset->WriteToDevice();
    }

    // Leaves the lock's notice in the queue.
    void WaitForLock() { ASSERT_TRUE(logger.WaitFor("Lock acquired update heartbeat", ++arrivals)); }

    Bytes SentOnceLockArrives() {
        WaitForLock();
        RunQueuedTasks();
        return device->TakeSent();
    }

    bool Passes(std::uint8_t input, bool offHook = false) {
        // Feeds the input straight to the headset, past the device and the task queue. The count
        // is set back to 0 each time, so one button cannot vouch for the next.
        headset->InputReport("H", {input}, offHook);
        return std::exchange(eventsPassed, 0) > 0;
    }

    // For off hook, on hook, flash, mute, redial and drop.
    std::vector<bool> WhichPass() {
        // A braced list is evaluated from left to right, so the buttons are pressed in the order
        // in which the results stand.
        return {Passes(INPUT_HOOK_SWITCH, true),
                Passes(INPUT_HOOK_SWITCH),
                Passes(INPUT_FLASH),
                Passes(INPUT_MUTE),
                Passes(INPUT_REDIAL),
                Passes(INPUT_DROP)};
    }

    const sdk::CTaskLock lock;  // Tasks run only when the test says so.
    // Bears the same id as the device, so that test and headset contend for the same lock.
    LockObjects objects{"H"};
    std::shared_ptr<FakeHeadset> device = std::make_shared<FakeHeadset>("H");
    std::shared_ptr<CHeadset> headset;
    size_t arrivals = 0;
    int eventsPassed = 0;
};

TEST_F(HeadsetTest, DescribesItsDevice) {
    device->serial = "S1";
    device->usbId = {0xFFF0, 0x1000, 0x0123};
    device->role = jov::device_role_e::Dongle;
    device->endpointName = "Microphone";
    Open();
    const auto info = headset->GetDeviceInfo();
    EXPECT_EQ(std::tie(info.instanceId, info.productName, info.friendlyName, info.serialNumber),
              std::tuple("H", "Headset H", "Microphone", "S1"));
    EXPECT_EQ(std::tie(info.role, info.vid, info.pid), std::tuple(sdk::HeadsetRole::Dongle, 0xFFF0, 0x1000));

    // A role without a counterpart becomes Unknown, and an empty endpoint name stays empty instead
    // of being replaced by the product name.
    device->role = jov::device_role_e::TrueWirelessEarbud;
    device->endpointName.clear();
    Open();
    EXPECT_EQ(headset->GetDeviceInfo().role, sdk::HeadsetRole::Unknown);
    EXPECT_EQ(headset->GetDeviceInfo().friendlyName, "");
}

TEST_F(HeadsetTest, ANewHeadsetIsMadeIdleUnlessAnotherProcessDrivesIt) {
    // The test holds the lock as another process would. The new headset must then leave the device
    // as it is and not even start waiting for its turn.
    ASSERT_TRUE(objects.Take());
    Open();
    EXPECT_FALSE(logger.Has("Create thread"));
    objects.semaphore.Unlock();

    device->capabilities.audio_via_offhook = true;
    Open(true);
    // An idle state with the audio link on: 0x80 + 0x20. As the headset is idle, the lock is free
    // again right after the write.
    EXPECT_EQ(SentOnceLockArrives(), Bytes{0xA0});
    EXPECT_TRUE(objects.IsFree());
}

TEST_F(HeadsetTest, TheLastStateWaitsForTheLockWhichIsKeptUntilIdle) {
    Open();
    EXPECT_FALSE(Write(OUTPUT_OFF_HOOK));
    EXPECT_FALSE(Write(OUTPUT_RING));
    // Off hook was overtaken by ring before the lock arrived, so it is never sent. The lock then
    // stays taken for as long as the headset rings.
    EXPECT_EQ(SentOnceLockArrives(), Bytes{0x89});
    EXPECT_FALSE(objects.IsFree());

    headset->UpdateVendorBit(false);
    headset->SetAudioLink(true);
    EXPECT_TRUE(Write(OUTPUT_OFF_HOOK));
    EXPECT_TRUE(Write(0));
    // The vendor bit goes off with the next write. The audio link does not show, since this device
    // lacks the capability for it. The idle state at the end gives the lock back.
    EXPECT_EQ(device->TakeSent(), (Bytes{0x02, 0x00}));
    EXPECT_TRUE(objects.IsFree());
}

TEST_F(HeadsetTest, AHeldBackMuteAcknowledgementGoesOutFirst) {
    Open();
    // The exception to the rule that the last state alone is sent: a mute acknowledgement that has
    // to wait is kept apart and goes out as 0x94 before 0x82.
    Write(OUTPUT_VENDOR | OUTPUT_MUTE);
    Write(OUTPUT_OFF_HOOK);
    EXPECT_EQ(SentOnceLockArrives(), (Bytes{0x94, 0x82}));
}

TEST_F(HeadsetTest, ALockNoticeThatComesAfterTheReleaseWritesNothing) {
    Open();
    WaitForLock();
    // The lock is there although its notice has not run yet, so this write goes straight out and,
    // being idle, releases the lock.
    EXPECT_TRUE(Write(0));
    ASSERT_TRUE(objects.Take());
    EXPECT_FALSE(Write(OUTPUT_RING));
    // Runs the notice of the first lock while another process holds it. Sending the waiting ring
    // state now would break into that process's turn.
    RunQueuedTasks();
    EXPECT_EQ(device->TakeSent(), Bytes{0x80});

    objects.semaphore.Unlock();
    EXPECT_EQ(SentOnceLockArrives(), Bytes{0x89});
}

TEST_F(HeadsetTest, ARefreshOfAnInactiveHeadsetDoesNotKeepTheLock) {
    device->capabilities.audio_via_offhook = true;
    Open(true);
    Write(OUTPUT_RING);
    EXPECT_EQ(SentOnceLockArrives(), Bytes{0xA9});

    headset->SetAsInactiveDevice();
    // Making the headset inactive drops the ring and also the audio link, hence 0x80 and not 0xA0.
    EXPECT_EQ(device->TakeSent(), Bytes{0x80});
    // Sending the setting again needs the lock for a moment, but an idle headset must not hold on
    // to it.
    headset->SetAudioLink(true);
    EXPECT_EQ(SentOnceLockArrives(), Bytes{0xA0});
    EXPECT_TRUE(objects.IsFree());
}

TEST_F(HeadsetTest, AnUpgradeKeepsTheStateForTheNextWriteAndAFailedWriteIsNotRepeated) {
    Open();
    WaitForLock();
    headset->SetDeviceUpdate(true);
    EXPECT_FALSE(Write(OUTPUT_RING));
    // The end of the update sends nothing by itself. The ring state written during it stays in
    // store until the next write.
    headset->SetDeviceUpdate(false);
    EXPECT_EQ(device->TakeSent(), Bytes{});
    EXPECT_TRUE(headset->WriteToDevice());

    device->onSend = [] { return jov::result_e::DeviceBusy; };
    EXPECT_FALSE(Write(OUTPUT_HOLD));
    // An error result and an exception both make the write return false. Each byte appears once in
    // the record, so neither write is tried again, and the failed idle write still releases the
    // lock.
    device->onSend = []() -> jov::result_e { throw jov::jov_exception(jov::result_e::DeviceRemoved, "gone"); };
    EXPECT_FALSE(Write(0));
    EXPECT_EQ(device->TakeSent(), (Bytes{0x89, 0xC0, 0x80}));
    EXPECT_TRUE(objects.IsFree());
}

TEST_F(HeadsetTest, ButtonsBelongToTheProcessThatHoldsTheLock) {
    ASSERT_TRUE(objects.Take());
    Open();
    EXPECT_EQ(WhichPass(), std::vector<bool>(6, false));

    objects.semaphore.Unlock();
    // With the lock free, buttons that can begin something pass: off hook, mute and redial. On
    // hook, flash and drop need the lock to be held here.
    EXPECT_EQ(WhichPass(), (std::vector<bool>{true, false, false, true, true, false}));

    Write(OUTPUT_RING);
    WaitForLock();
    EXPECT_EQ(WhichPass(), std::vector<bool>(6, true));
    EXPECT_FALSE(Passes(0x20));
}

TEST_F(HeadsetTest, HookEventsAreIgnoredJustAfterTheLockArrivesAndAfterOurOwnChange) {
    Open();
    Write(OUTPUT_RING);
    WaitForLock();
    // Taken before the notice runs, so the time measured below cannot come out shorter than the
    // headset's own wait.
    const auto arrived = Clock::now();
    RunQueuedTasks();
    // After the lock arrives only going on hook is held back for a moment; off hook passes at
    // once.
    EXPECT_TRUE(Passes(INPUT_HOOK_SWITCH, true));
    EXPECT_TRUE(Eventually([&] { return Passes(INPUT_HOOK_SWITCH); }));
    EXPECT_GE(Clock::now() - arrived, 49ms);

    // The write fails, yet the hook state counts as changed by us, and hook events are ignored for
    // a second. Flash is not a hook event and passes.
    device->onSend = [] { return jov::result_e::DeviceBusy; };
    const auto changed = Clock::now();
    Write(OUTPUT_OFF_HOOK);
    EXPECT_TRUE(Passes(INPUT_FLASH));
    EXPECT_TRUE(Eventually([&] { return Passes(INPUT_HOOK_SWITCH, true); }));
    EXPECT_GE(Clock::now() - changed, 1s);
}

TEST_F(HeadsetTest, ClosingGivesEverythingUpAndWhatIsStillQueuedComesToNothing) {
    Open();
    Write(OUTPUT_RING);
    WaitForLock();
    // Now both a lock notice and a button report may be on their way when the headset closes;
    // neither may write or call back afterwards.
    device->Report(INPUT_HOOK_SWITCH);

    headset->Close();
    EXPECT_TRUE(objects.IsFree());
    EXPECT_EQ(device->OpenChannels(), 0);
    RunQueuedTasks();
    EXPECT_EQ(device->TakeSent(), Bytes{});
    EXPECT_EQ(eventsPassed, 0);
}

}  // namespace
}  // namespace telk::test
