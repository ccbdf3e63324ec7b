/*
 * Checks that tracking can be stopped, or the enumerator destroyed, at awkward moments: while a
 * device is still held, while a look-up or a light keeps a thread waiting, or while others plug,
 * unplug and write. Threads are watched from within: a thread-local object writes a line when its
 * thread ends, and the listener's hook reads the owner count of the enumerator. Some paths stop
 * tracking and sync() first, others drop the enumerator with no warning.
 */
#include <algorithm>
#include <atomic>
#include <future>

#include "tests/jov/enumeration/enumerator_fixture.h"
#include "tests/jov/ulv/fake_busylight.h"

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;
using Teardown = EnumeratorFixture;

// Writes a line when the thread that first calls it ends.
void announce_end_of_thread(telk::test::Journal& journal) {
    struct farewell_t {
        ~farewell_t() { journal.Add("ended " + name); }
        // Held by reference, so the journal has to outlive the thread.
        telk::test::Journal& journal;
        std::string name;
    };
    // Made once per thread, at the first call; later calls on that thread do nothing, even with
    // another journal.
    thread_local const farewell_t farewell{journal, thread::get_this_thread_name()};
}

TEST_F(Teardown, LeavesNoThreadEvenWhileADeviceIsHeld) {
    for (const bool in_order : {true, false}) {
        SCOPED_TRACE(in_order);
        telk::test::Journal ends;
        create();
        listener_->on_event = [&](const std::string&) {
            // The test's own thread, told by its empty name, must not sign up: it outlives the
            // journal, which ends with the round.
            if (!thread::get_this_thread_name().empty()) {
                announce_end_of_thread(ends);
            }
        };
        enumerator_->start_device_tracking(filter());
        // Signs up the OS enumerator's thread directly, without relying on it to call a listener.
        // The other threads sign up when they report an event.
        os_->add_task([&] { announce_end_of_thread(ends); });
        os_->plug("a1", product(0x1000, {kCallControlUsage}));
        ASSERT_TRUE(events_.WaitFor("components 1000"));
        // The listener keeps the device of the first round, so the second round's is at index 1.
        const auto device = listener_->device(in_order ? 0 : 1);

        if (in_order) {
            enumerator_->stop_device_tracking();
            enumerator_->sync();
            EXPECT_EQ(ends.All().size(), 3U);
        }
        // After an orderly stop this must find no thread left to end. In the other round it has to
        // end all three by itself, and the device is then not reported as removed: the last line
        // is "stopped".
        enumerator_.reset();
        EXPECT_EQ(ends.All().size(), 3U);
        EXPECT_EQ(events_.Take().back(), in_order ? "removed 1000" : "stopped");

        EXPECT_THAT(device->get_hid_usages(), ElementsAre());
        EXPECT_FALSE(device->supports_callcontrol());
        EXPECT_EQ(failure_of([&] { device->create_callcontrol_interface(); }),
                  "DeviceIsInaccessible: Could not find CallControl interface");
        // A held device whose enumerator is gone has to fail at once, not after thirty retries.
        EXPECT_FALSE(log_->Has("retrying"));
    }
}

TEST_F(Teardown, DoesNotSitOutALookUpOrASilentBusylight) {
    const auto silent = std::make_shared<FakePort>();
    enumerator_->start_device_tracking(filter());
    os_->plug("a1", product(0x7000, {kBusylightUsage}), silent);
    os_->plug<FakeInterface>("b1", product(0x7000));
    ASSERT_TRUE(silent->written.WaitFor("01 03 01"));
    // Both waits are now under way: the light has been asked and stays silent, and a look-up is
    // repeating. Stopping earlier could miss them.
    ASSERT_TRUE(log_->WaitFor("retrying [1/30]"));

    enumerator_->stop_device_tracking();
    enumerator_->sync();
    // The last retry or a time-out in the log would mean that a wait had run its full length.
    EXPECT_FALSE(log_->Has("retrying [30/30]"));
    EXPECT_FALSE(log_->Has("IoTimedOut"));
    EXPECT_EQ(events_.Count("removed 7000"), 2U);
    EXPECT_EQ(silent->open_count, 0);
}

TEST_F(Teardown, NoThreadOfTheLibraryHoldsTheEnumeratorWhileItReports) {
    std::atomic<long> most_owners = 0;
    listener_->on_event = [&](const std::string&) {
        // The fixture's own pointer counts as 1. Any more would mean that a reporting thread
        // shares ownership and could end up destroying the enumerator itself.
        most_owners = std::max(most_owners.load(), enumerator_.use_count());
    };
    enumerator_->start_device_tracking(filter());
    os_->add_task([this] { os_->os_notification({}); });
    os_->plug("a1", product(0x1000));
    ASSERT_TRUE(events_.WaitFor("components"));
    enumerator_->stop_device_tracking();
    // The hook uses a local variable of this test, so it is detached before the result is read and
    // the variable goes.
    enumerator_->remove_all_listeners();
    EXPECT_EQ(most_owners, 1);
}

TEST_F(Teardown, MayRaceAgainstStartUpRemovalAndIo) {
    for (int round = 0; round < 40; ++round) {
        // A new listener for each round keeps the lines of earlier rounds out of the check at the
        // end.
        const auto listener = std::make_shared<RecordingListener>();
        create();
        enumerator_->add_listener(listener);
        enumerator_->start_device_tracking(filter());
        const auto light = std::make_shared<FakePort>();
        act_as_busylight(*light);
        os_->plug("z1", product(0x7000, {kBusylightUsage}), light);
        ASSERT_TRUE(listener->events.WaitFor("components 7000"));

        std::atomic<bool> done = false;
        // The interface is created before the thread starts. The thread then writes through the
        // removal of the light and the end of the enumerator, and failure_of() absorbs the
        // jov_exceptions this causes.
        auto user = std::async(std::launch::async, [&, busylight = listener->device()->create_busylight_interface()] {
            while (!done) {
                failure_of([&] { busylight->set_all({}); });
            }
        });
        // Eight devices use the same interface id in turn without a pause, so an unplug can meet a
        // device that is still starting.
        for (std::uint16_t pid = 0x1000; pid < 0x1008; ++pid) {
            os_->plug("a1", product(pid));
            os_->unplug("a1");
        }
        os_->unplug("z1");
        // Waits for 0 to 9 removals depending on the round, so the teardown begins at different
        // points. Nine is the most there can be: eight from this loop and the light.
        EXPECT_TRUE(listener->events.WaitFor("removed", round % 10));
        if (round % 3 != 0) {
            enumerator_->sync();
        }
        enumerator_.reset();
        // Set only after the enumerator has gone, so that writing goes on all through its
        // destruction.
        done = true;
        user.get();

        const auto events = listener->events.All();
        for (auto event = events.begin(); event != events.end(); ++event) {
            if (event->starts_with("removed")) {
                // Cutting off "removed" leaves the id with its space, such as " 1003". No later
                // line may contain it, so a removal is the last that listeners hear of a device;
                // this works because a round uses each product id once.
                EXPECT_THAT(std::vector(event + 1, events.end()),
                            testing::Each(testing::Not(testing::HasSubstr(event->substr(7)))));
            }
        }
    }
}

}  // namespace
}  // namespace vorn::jov::test
