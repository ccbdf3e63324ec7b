/*
 * Follows a report through shared mode: the controller's table thread publishes it in the shared
 * table and queues a delivery, and the light changes only when queue->RunNext() runs that
 * delivery. The tests read and alter the table's raw bytes to play other processes, or start
 * BUSYLIGHT_PEER as a real one. To act between two visits of the table thread they take the
 * table's named mutex and give the lock a lasting time, since an old lock time would make the
 * holder count as dead.
 */
#include "busylight/BLNames.h"
#include "busylight/BLSharedMemLayout.h"
#include "tests/busylight/ControllerRig.h"
#include "tests/support/ChildProcess.h"

namespace telk::test {
namespace {

using enum CallStates;
using telk_sdk::busylight::internal::kBLLockAbandonedAfter;

struct BusylightSharedMode : testing::Test, ControllerRig {
    BusylightSharedMode() : ControllerRig(Mode::Shared) {}

    // Bases are constructed before members, so the table is opened after the rig has been set up.
    RawTable table = RawTable::Open();
};

TEST_F(BusylightSharedMode, ShowsNothingBeforeAPresenceIsReportedAndDelivered) {
    Report("a", "", CALL_INCOMING);
    // A report without a presence is refused, so the incoming call in it goes nowhere.
    EXPECT_TRUE(log.Has("Warning: Busy Light state is not updated into shared mem structure"));
    Report("a", "Away", CALL_INCOMING);
    controller->AddDevice(light);
    EXPECT_THAT(shown.All(), IsEmpty());
    // Presence() joins the presence and the softphone's name with a blank, so a lone blank means
    // that neither has been delivered.
    EXPECT_EQ(Presence(), " ");

    queue->RunNext();
    controller->AddDevice(light);
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 LongFlash ringing", "FF0000 LongFlash ringing"));
}

TEST_F(BusylightSharedMode, ALogoutCountsEvenWhenTheFirstDeliveryIsStillQueued) {
    Report("a", "Away", CALL_INCOMING);
    // The delivery must already be queued when the logout comes; otherwise the test would not meet
    // the order that it is about.
    ASSERT_TRUE(queue->WaitForTask());
    Report("refused", "");
    controller->SoftphoneLoggedOut("a");
    queue->RunNext();
    queue->RunNext();
    // Both queued deliveries go dark, the first one too, although it was made while the softphone
    // was still logged in.
    EXPECT_THAT(shown.Take(), ElementsAre("000000 On", "000000 On"));
    EXPECT_FALSE(table.InUse(0));
    EXPECT_EQ(table.Text(0, RawTable::kCallState), "UNDEFINED");

    // The name is free for another process now.
    table.Occupy(0, "a");
    // The lasting change time makes this record newer than that of "b". The newest presence is
    // shown, so "Away a" wins over the Busy reported next.
    table.Put<std::int64_t>(RawTable::kChanged, RawTable::Lasting());
    Report("b", "Busy");
    queue->RunNext();
    EXPECT_EQ(Presence(), "Away a");
}

TEST_F(BusylightSharedMode, ASoftphoneThatLogsInAgainAtOnceIsShown) {
    Report("a", "Away");
    controller->SoftphoneLoggedOut("a");
    Report("a", "Busy");
    // How many deliveries come depends on where the visits fall between the three calls, so the
    // loop runs them until the red appears. The assertion ends the loop if RunNext fails.
    while (!shown.Has("FF0000 On")) {
        ASSERT_NO_FATAL_FAILURE(queue->RunNext());
    }
}

TEST_F(BusylightSharedMode, TheEndOfAMessageDoesNotBringBackAnOlderCallState) {
    ReportMessage("a", "Away", CALL_INCOMING);
    queue->RunNext();
    // Waiting puts the timer's task in the queue ahead of the delivery of the next report. The
    // message therefore ends when a newer call state is known but not yet delivered.
    ASSERT_TRUE(queue->WaitForTask());  // The timer's.
    Report("a", "Away");
    queue->RunNext();
    while (!shown.Has("FFFF00 On")) {
        ASSERT_NO_FATAL_FAILURE(queue->RunNext());
    }
    // The only ringing is that of the message itself; a second one would mean that its end had
    // published the old incoming call again.
    EXPECT_EQ(shown.Count("ringing"), 1);
}

TEST_F(BusylightSharedMode, AMessageStaysThoughAnotherReportFollowsBeforeTheVisit) {
    interprocess::CNamedMutex mutex(RawTable::kMutexName);
    // The table thread takes the same mutex for its visits, so a single try may fail and has to be
    // repeated.
    ASSERT_TRUE(Eventually([&] { return mutex.Open() && mutex.TryLock(); }));
    table.Put(RawTable::kLockTime, RawTable::Lasting());
    ReportMessage("a", "Away");
    Report("a", "Away", CALL_ACTIVE);
    mutex.Unlock();

    queue->RunNext();
    // One visit publishes both reports: the presence is that of the message, while the call state
    // is that of the later report, hence the steady red of an active call.
    EXPECT_EQ(Presence(), "IMNotification a");
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 On"));
    queue->RunNext();  // The end of the message, from its timer.
    queue->RunNext();
    EXPECT_EQ(Presence(), "Away a");
}

TEST_F(BusylightSharedMode, ALogoutAndResetAtOnceGoDarkWhenNoOtherSoftphoneIsKnown) {
    Report("a", "Busy", CALL_INCOMING);
    ASSERT_TRUE(queue->WaitForTask());
    controller->SoftphoneLoggedOut("a");
    controller->ResetBLController();
    queue->RunNext();  // The delivery that still shows the softphone.
    // The reset alone writes to the light. The delivery that was left in the queue runs afterwards
    // and must not light it again.
    EXPECT_THAT(shown.All(), ElementsAre("000000 Off"));
}

TEST_F(BusylightSharedMode, ALogoutAndResetAtOnceLeaveTheLightsAndTheRecordWhileAnotherSoftphoneIsKnown) {
    table.Occupy(5, "other");
    Report("a", "Busy", CALL_INCOMING);
    queue->RunNext();
    // This frees the slot in the table only. The controller goes by its last delivery, which still
    // names the other softphone, and so leaves the light on.
    table.Put<char>(5 * RawTable::kSlotSize + RawTable::kInUse, 0);

    controller->SoftphoneLoggedOut("a");
    controller->ResetBLController();
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 LongFlash ringing"));
    // Other processes drop the softphone when its record expires.
    EXPECT_TRUE(table.InUse(0));
    EXPECT_EQ(table.Text(0, RawTable::kCallState), telk_sdk::busylight::CallStateText(CALL_INCOMING));
}

TEST_F(BusylightSharedMode, AResetWithoutLogoutEndsTheThreadAndLeavesLightAndRecord) {
    Report("a", "Busy");
    queue->RunNext();
    Report("a", "Away");
    ASSERT_TRUE(queue->WaitForTask());
    controller->ResetBLController();
    EXPECT_TRUE(log.Has("Busylight shared mem process thread end"));

    queue->RunNext();
    // The Away was queued before the reset and runs after it, so it no longer reaches the light.
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 On"));
    EXPECT_TRUE(table.InUse(0));
}

TEST(BusylightProcesses, SeeEachOtherAndTakeOverFromOneThatQuitsWhenItsRecordExpires) {
    // There is no fixture here to clear the machine, and a table left by an earlier run would give
    // the peers softphones that nobody reported.
    RawTable::RemoveFromMachine();
    ChildProcess first({BUSYLIGHT_PEER});
    ChildProcess second({BUSYLIGHT_PEER});
    // The number is the call state: 0 for none, 1 for incoming and 2 for outgoing.
    first.Send("report a Away 2");
    ASSERT_TRUE(first.output.WaitFor("shows FF0000 LongFlash"));
    second.Send("report b DoNotDisturb 0");
    // The presence of "b" is newer, but the call of "a" wins over it in both processes.
    ASSERT_TRUE(second.output.WaitFor("shows FF0000 LongFlash"));
    // Ending the call does not change the presence, so "a" gets no new change time and the later
    // DoNotDisturb of "b" is shown.
    first.Send("report a Away 0");
    ASSERT_TRUE(first.output.WaitFor("shows 0000FF On"));

    // Between visits, so that the one that quits cannot publish its logout before its reset ends the visits. A
    // published logout frees the slot at once, and other processes hear of it only with their own next change.
    interprocess::CNamedMutex mutex(RawTable::kMutexName);
    ASSERT_TRUE(Eventually([&] { return mutex.Open() && mutex.TryLock(); }));
    RawTable::Open().Put(RawTable::kLockTime, RawTable::Lasting());
    second.Send("quit b");
    EXPECT_EQ(second.Finish(), 0);
    mutex.Unlock();
    EXPECT_TRUE(first.output.WaitFor("shows FFFF00 On"));
    // The one that quits leaves its busylight as it is while it knows of another softphone.
    EXPECT_FALSE(second.output.Has("shows FFFF00 On"));
    EXPECT_FALSE(second.output.Has("shows 000000 Off"));
    first.Send("quit a");
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_TRUE(first.output.WaitFor("shows 000000 Off"));
}

TEST_F(BusylightSharedMode, TheRecordOfAKilledProcessExpires) {
    ChildProcess peer({BUSYLIGHT_PEER});
    peer.Send("report peer Busy 1");
    ASSERT_TRUE(peer.output.WaitFor("shows FF0000 LongFlash ringing"));
    Report("a", "Away");
    queue->RunNext();

    // Between visits, so that it does not take the mutex along.
    interprocess::CNamedMutex mutex(RawTable::kMutexName);
    ASSERT_TRUE(Eventually([&] { return mutex.Open() && mutex.TryLock(); }));
    peer.Kill();
    mutex.Unlock();
    // Nothing has been reported since, so this delivery can only come from the expiry of the
    // killed peer's record.
    queue->RunNext();
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 LongFlash ringing", "FFFF00 On"));
}

TEST_F(BusylightSharedMode, TheLockOfAKilledProcessIsRecovered) {
    ChildProcess peer({BUSYLIGHT_PEER});
    peer.Send("lock");
    ASSERT_TRUE(peer.output.WaitFor("locked"));
    peer.Kill();
    Report("a", "Away");

    // One millisecond past the limit makes the lock count as abandoned at once, which spares the
    // test the real wait.
    table.Put(RawTable::kLockTime, interprocess::Now() - kBLLockAbandonedAfter.count() - 1);
    queue->RunNext();
    EXPECT_THAT(shown.All(), ElementsAre("FFFF00 On"));
    EXPECT_EQ(log.Count("Debug: busylight shared mem lock recovery end"), 1);
    EXPECT_EQ(table.Get<char>(RawTable::kRecoveryFlag), 0);
}

TEST_F(BusylightSharedMode, AFullTableIsReportedAndLaterServed) {
    for (size_t slot = 0; slot < RawTable::kSlots; ++slot) {
        table.Occupy(slot, "other" + std::to_string(slot));
    }
    ChildProcess peer({BUSYLIGHT_PEER});
    peer.Send("report peer Busy 0");
    // The second complaint shows that the peer tries again at a later visit and does not give up
    // its record.
    ASSERT_TRUE(peer.output.WaitFor("shared mememory structure slot is full.", 2));

    table.Put<char>(7 * RawTable::kSlotSize + RawTable::kInUse, 0);
    ASSERT_TRUE(peer.output.WaitFor("shows FF0000 On"));
    EXPECT_EQ(table.Text(7, RawTable::kSoftphone), "peer");
    EXPECT_EQ(peer.Finish(), 0);
}

TEST_F(BusylightSharedMode, GarbageInTheTableIsReadWithinItsFields) {
    using Limits = std::numeric_limits<std::int64_t>;
    interprocess::CNamedMutex mutex(RawTable::kMutexName);
    ASSERT_TRUE(Eventually([&] { return mutex.Open() && mutex.TryLock(); }));
    table.Put(RawTable::kLockTime, Limits::max());
    table.PutBytes(0, std::string(RawTable::kLockTime, 'x'));
    for (size_t slot = 0; slot < RawTable::kSlots; ++slot) {
        // The smallest and largest stamps are those with which a plain subtraction from the
        // current time could overflow. A record refreshed in the far future stays, one from the
        // far past expires, as slots 0 and 1 show at the end.
        const auto extreme = slot % 2 == 0 ? Limits::max() : Limits::min();
        table.Put(slot * RawTable::kSlotSize + RawTable::kChanged, extreme);
        table.Put(slot * RawTable::kSlotSize + RawTable::kRefreshed, extreme);
    }
    table.Put<char>(RawTable::kRecoveryFlag, 'x');
    table.Put(RawTable::kRecoveryStart, Limits::min());
    // This goes in last. Until now the largest lock time kept the test's hold alive; the smallest
    // one makes it look abandoned, so the table thread recovers the lock although the test never
    // unlocks the mutex.
    table.Put(RawTable::kLockTime, Limits::min());

    queue->RunNext();
    // The name field is filled with no terminating zero, so reading has to stop after its 32 bytes
    // and not run on into the next field.
    EXPECT_EQ(Presence(), "IMNotification " + std::string(32, 'x'));
    EXPECT_THAT(shown.All(), ElementsAre("0000FF Flash"));
    EXPECT_TRUE(table.InUse(0));
    EXPECT_FALSE(table.InUse(1));
}

}  // namespace
}  // namespace telk::test
