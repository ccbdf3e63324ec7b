// The example, alone and as two processes on one machine. Each process simulates its own devices, and those of one
// serial number count as the same device.
#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "tests/support/ChildProcess.h"

namespace telk::test {
namespace {

// Writes the lines back to back and waits for no output in between. A test whose next command
// depends on a reaction of the library has to call WaitFor first, as the commands would otherwise
// overtake the devices.
void Send(const ChildProcess& softphone, std::initializer_list<const char*> lines) {
    for (const auto* line : lines) {
        softphone.Send(line);
    }
}

TEST(ExampleSoftphone, ExplainsABadCommandAndGoesOn) {
    ChildProcess softphone({EXAMPLE_SOFTPHONE, "--platform", "--name", "Phone"});
    // Twelve lines go in and nine must draw an error, so three pass. The last is one of them, as
    // its presence is announced below: the blanks around it are dropped and the one inside "At
    // lunch" stays.
    Send(softphone, {"dial 1", "mute yes", "incoming", "plug toaster T1", "unplug H1", "press H1 mute", "wait soon", "",
                     "plug headset H1", "plug busylight H1", "press H1 hard", "  presence At lunch "});

    // A refused command doesn't change the exit status. Finish also comes before the checks so
    // that they see the whole output.
    EXPECT_EQ(softphone.Finish(), 0);
    EXPECT_EQ(softphone.output.Count(" error: "), 9U);
    EXPECT_THAT(softphone.output.All(),
                testing::Contains(testing::MatchesRegex("[0-9]+ platform OnBLPresenceStateChanged At lunch Phone")));
    // An option without its value is different from a bad command: the program gives up with
    // status 2.
    EXPECT_EQ(ChildProcess({EXAMPLE_SOFTPHONE, "--name"}).Finish(), 2);
}

TEST(ExampleSoftphone, PrintsEachCallAndEachDeviceStateLedByTheTime) {
    ChildProcess softphone({EXAMPLE_SOFTPHONE});
    Send(softphone, {"plug headset H1", "plug busylight B1", "login", "presence Available", "incoming call-1"});
    // The press below only answers a call if the headset already rings, hence a wait that ends the
    // test when it fails.
    ASSERT_TRUE(softphone.output.WaitFor("headset H1 0x89 ring vendor"));
    ASSERT_TRUE(softphone.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));
    softphone.Send("press H1 offhook");
    ASSERT_TRUE(softphone.output.WaitFor("softphone OnAcceptCall call-1"));
    EXPECT_EQ(softphone.Finish(), 0);

    const auto lines = softphone.output.All();
    for (const auto* expected : {"[0-9]+ headset H1 0x89 ring vendor", "[0-9]+ softphone OnAcceptCall call-1",
                                 "[0-9]+ busylight B1 #FF0000 LongFlash ringing"}) {
        // MatchesRegex has to match the whole line, so this also checks that the time leads it and
        // that nothing follows.
        EXPECT_THAT(lines, testing::Contains(testing::MatchesRegex(expected)));
    }
    long long previous = 0;
    for (const auto& line : lines) {
        // Asserted, since stoll throws on a line that doesn't start with digits. It reads up to
        // the first blank, so "12 softphone x" gives 12.
        ASSERT_THAT(line, testing::MatchesRegex("[0-9]+ (softphone|headset H1|busylight B1) .+"));
        const auto time = std::stoll(line);
        // Equal times are fine, as two lines can fall into the same tick; only a step back fails.
        EXPECT_LE(previous, time) << line;
        previous = time;
    }
}

// Both processes are started before the test body runs and have no device until it plugs one in. A
// test gives both the same serial number to make them share a device.
class TwoProcesses : public testing::Test {
protected:
    ChildProcess first{{EXAMPLE_SOFTPHONE, "--name", "First"}};
    ChildProcess second{{EXAMPLE_SOFTPHONE, "--name", "Second"}};
};

TEST_F(TwoProcesses, TakeTurnsOnAHeadsetEvenWhenOneIsKilled) {
    Send(first, {"plug headset H1", "login", "active a"});
    // Without this wait the second process could take the headset first, and the roles below would
    // be swapped.
    ASSERT_TRUE(first.output.WaitFor("headset H1 0x82"));

    // Longer than it takes to call a silent holder dead.
    Send(second, {"plug headset H1", "login", "incoming b", "wait 3500", "info"});
    // The commands run in turn, so the answer to "info" comes after the 3500 ms. The two checks
    // below thus cover the whole wait, in which the first process is silent but alive and must
    // keep the headset.
    ASSERT_TRUE(second.output.WaitFor("OnSystemInformation"));
    EXPECT_TRUE(second.output.Has("OnActiveDeviceSet"));
    // The second process has the headset as its active device but may not write to it. The text
    // matches only lines of the simulated headset itself; an id such as usb\Simulated_Headset#H1
    // has another case and a "#".
    EXPECT_FALSE(second.output.Has("headset H1"));

    first.Send("end a");
    // Call b has been waiting all along and rings as soon as the first process has no more use for
    // the headset.
    ASSERT_TRUE(second.output.WaitFor("headset H1 0x89"));

    first.Send("incoming c");
    // A killed process can't release what it holds. The first one has written only 0x82 for its
    // active call so far, so a 0x89 in its output can only be the ring of call c after it took the
    // headset back.
    second.Kill();
    EXPECT_TRUE(first.output.WaitFor("headset H1 0x89"));
    EXPECT_EQ(first.Finish(), 0);
}

TEST_F(TwoProcesses, ShowEachOthersCallsOnTheBusylightUntilOneIsKilled) {
    Send(first, {"plug busylight B1", "login", "presence Busy", "incoming a"});
    ASSERT_TRUE(first.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));

    Send(second, {"plug busylight B1", "login", "presence Away"});
    // The second process has no call of its own, so the ringing it shows must come from the first.
    ASSERT_TRUE(second.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));

    first.Kill();
    // The killed process never reports the end of its call or its presence. The second must drop
    // both by itself, which leaves its own Away to show.
    EXPECT_TRUE(second.output.WaitFor("busylight B1 #FFFF00 On"));
    EXPECT_EQ(second.Finish(), 0);
}

// The example with a platform interface and sequenced buttons: two headsets, calls that the buttons answer, the
// removal of one headset, a logout and a login again, and the end.
Journal::Lines RecordARun() {
    // The orders below compare lines of the library's log with callback lines such as "softphone
    // OnHoldCall a", so both have to end up in one output.
    ChildProcess softphone({EXAMPLE_SOFTPHONE, "--platform", "--sequenced", "--log", "--name", "Phone"});
    // The headsets are found in either order. Both are there before the login, which then picks H1, the first of them.
    softphone.Send("plug headset H1");
    EXPECT_TRUE(softphone.output.WaitFor("platform OnHeadsetConnected usb\\Simulated_Headset#H1"));
    softphone.Send("plug headset H2");
    EXPECT_TRUE(
        softphone.output.WaitFor("platform OnHeadsetConnected usb\\Simulated_Headset#H1 usb\\Simulated_Headset#H2"));
    Send(softphone, {"login", "incoming b", "active a"});
    // The byte reaches the headset once its inter-process lock is taken, which the buttons need.
    EXPECT_TRUE(softphone.output.WaitFor("headset H1 0x8B"));
    // Call a is active while b rings, so the flash asks to hold a first. The accept of b has to
    // wait until "hold a" confirms that.
    softphone.Send("press H1 flash");
    EXPECT_TRUE(softphone.output.WaitFor("softphone OnHoldCall a"));
    // Now b is active and a is held, so the same button asks for a hold of b, and the resume of a
    // waits for it.
    Send(softphone, {"hold a", "active b", "press H1 flash"});
    EXPECT_TRUE(softphone.output.WaitFor("softphone OnHoldCall b"));
    Send(softphone, {"hold b", "active a", "incoming c"});
    // A hook event soon after a change of the off-hook bit counts as its echo, so the user keeps trying.
    EXPECT_TRUE(Eventually([&] {
        // Lifting and replacing the handset with a active and c ringing ends a. The pair is
        // repeated until the callback shows up, because an early one may be ignored.
        Send(softphone, {"press H1 offhook", "press H1 onhook"});
        // Gives the callback time to arrive before the check, so that fewer needless presses pile
        // up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return softphone.output.Has("softphone OnEndCall a");
    }));
    Send(softphone, {"end a", "end b", "end c", "unplug H2"});
    EXPECT_TRUE(softphone.output.WaitFor("platform OnHeadsetDisconnected"));
    Send(softphone, {"logout", "login"});
    // Counts over the whole output: the first such line belongs to the first login, so only the
    // second proves that the new login got its headset.
    EXPECT_TRUE(softphone.output.WaitFor("softphone OnActiveDeviceSet", 2));
    // The orders of the teardown need the last lines, which are there only once the process has
    // ended.
    EXPECT_EQ(softphone.Finish(), 0);
    return softphone.output.All();
}

// Two lines of the log in the order that the library writes them, counted from the last line that holds `from`, or
// from the start.
struct Order {
    // Names the broken rule when the check fails, as all orders share one test.
    const char* name;
    std::string from;
    std::string earlier;
    std::string later;
};

// Takes the first line from the start point on that holds each text and wants the earlier one
// strictly first. A text that is missing fails, and so do two texts that are found in the same
// line.
testing::AssertionResult InOrder(const Journal::Lines& log, const Order& order) {
    const auto holds = [](const std::string& text) {
        // Keeps a reference, so the text must outlive the predicate. The texts passed here are
        // members of `order`, which do.
        return [&text](const std::string& line) { return line.find(text) != std::string::npos; };
    };
    auto start = log.begin();
    if (!order.from.empty()) {
        const auto last = std::find_if(log.rbegin(), log.rend(), holds(order.from));
        if (last == log.rend()) {
            return testing::AssertionFailure() << "no line holds \"" << order.from << "\"";
        }
        start = std::prev(last.base());
    }
    const auto earlier = std::find_if(start, log.end(), holds(order.earlier));
    const auto later = std::find_if(start, log.end(), holds(order.later));
    if (earlier != log.end() && later != log.end() && earlier < later) {
        return testing::AssertionSuccess();
    }
    auto failure = testing::AssertionFailure()
                   << "expected \"" << order.earlier << "\" before \"" << order.later << "\" in:";
    // Prints only the part that was searched, so an earlier line with the same text doesn't
    // mislead the reader.
    for (auto line = start; line != log.end(); ++line) {
        failure << "\n  " << *line;
    }
    return failure;
}

TEST(ExampleSoftphone, LogsInTheOrderOfItsSteps) {
    const std::string removedHeadset = "Simulated_Headset#H2";
    // A `from` is needed where a text recurs. The run logs in twice, for example, so "softphone
    // OnActiveDeviceSet" is there at least twice, and a search from the start would compare lines
    // of different logins.
    const Order kOrders[] = {
        {"TheHeadsetControllerIsResetBeforeTheBusylightControllerLetsGoOfThePlatformListener", "",
         " Resetting headset controller as there are no clients", "[RemovePlatformListener] Remove Platform Listener"},
        {"TheHeadsetsAreClosedBeforeTheBusylightControllerLetsGoOfThePlatformListener", "",
         "Global IPC lock destructor:TELK_Simulated_Headset#H1_Mem",
         "[RemovePlatformListener] Remove Platform Listener"},
        {"AnAcceptThatWaitsForAHoldIsScheduledAfterTheHold", "", "softphone OnHoldCall a",
         "Scheduling accept call ->b"},
        {"AResumeThatWaitsForAHoldIsScheduledAfterTheHold", "", "softphone OnHoldCall b", "Scheduling resume call ->a"},
        {"AnAcceptThatWaitsForAnEndIsScheduledAfterTheEnd", "", "softphone OnEndCall a", "Scheduling Accept call ->c"},
        {"TheActiveHeadsetIsChosenAfterItsAnnouncement", "Add CC event handler",
         "[HeadsetConnectEvent]Headset connected InstanceId:[usb\\Simulated_Headset#H1]",
         "Selecting device for setting as active: "},
        {"TheLoginOfTheLastUsedSoftphoneIsNotedAfterTheAnnouncements", "Add CC event handler",
         "softphone OnActiveDeviceSet", "[UpdateSoftphoneLoginStatus] Updating SP "},
        {"ARemovedHeadsetIsClosedAfterTheAnnouncements",
         "(Removed) Device Info Simulated Headset instance id usb\\" + removedHeadset,
         "[RemoveDevice]Device removed from list", "ReleaseLock start:TELK_" + removedHeadset + "_Mtx"},
        {"AHeadsetsLockIsReleasedBeforeTheLockObjectGoes", "[RemoveDevice]Device removed from list",
         "ReleaseLock End:TELK_" + removedHeadset + "_Mtx",
         "Global IPC lock destructor:TELK_" + removedHeadset + "_Mem"},
        {"TheLastInterfaceReleasesTheExecutorAfterItsTeardownTask",
         "Adding task to reset last remaining standalone members", "Task completed",
         "CCallControlInterface TaskExecutor DestroyInstance"},
        {"TheLastInterfaceSilencesTheDeviceLibraryAfterTheExecutorIsGone",
         "Adding task to reset last remaining standalone members",
         "CCallControlInterface TaskExecutor reset is complete", "JOV Logging reset"},
    };

    // One run serves all orders, so a change to its commands can affect each of them.
    const auto log = RecordARun();
    for (const auto& order : kOrders) {
        // Goes on after a failure, so that one run shows all orders that are broken.
        EXPECT_TRUE(InOrder(log, order)) << order.name;
    }
}

}  // namespace
}  // namespace telk::test
