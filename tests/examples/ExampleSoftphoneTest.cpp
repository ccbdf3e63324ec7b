// The example, alone and as two processes on one machine. Each process simulates its own devices, and those of one
// serial number count as the same device.
#include <string>

#include <gmock/gmock.h>

#include "tests/support/ChildProcess.h"

namespace telk::test {
namespace {

void Send(const ChildProcess& softphone, std::initializer_list<const char*> lines) {
    for (const auto* line : lines) {
        softphone.Send(line);
    }
}

TEST(ExampleSoftphone, ExplainsABadCommandAndGoesOn) {
    ChildProcess softphone({EXAMPLE_SOFTPHONE, "--platform", "--name", "Phone"});
    Send(softphone, {"dial 1", "mute yes", "incoming", "plug toaster T1", "unplug H1", "press H1 mute", "wait soon", "",
                     "plug headset H1", "plug busylight H1", "press H1 hard", "  presence At lunch "});

    EXPECT_EQ(softphone.Finish(), 0);
    EXPECT_EQ(softphone.output.Count(" error: "), 9U);
    EXPECT_THAT(softphone.output.All(),
                testing::Contains(testing::MatchesRegex("[0-9]+ platform OnBLPresenceStateChanged At lunch Phone")));
    EXPECT_EQ(ChildProcess({EXAMPLE_SOFTPHONE, "--name"}).Finish(), 2);
}

TEST(ExampleSoftphone, PrintsEachCallAndEachDeviceStateLedByTheTime) {
    ChildProcess softphone({EXAMPLE_SOFTPHONE});
    Send(softphone, {"plug headset H1", "plug busylight B1", "login", "presence Available", "incoming call-1"});
    ASSERT_TRUE(softphone.output.WaitFor("headset H1 0x89 ring vendor"));
    ASSERT_TRUE(softphone.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));
    softphone.Send("press H1 offhook");
    ASSERT_TRUE(softphone.output.WaitFor("softphone OnAcceptCall call-1"));
    EXPECT_EQ(softphone.Finish(), 0);

    const auto lines = softphone.output.All();
    for (const auto* expected : {"[0-9]+ headset H1 0x89 ring vendor", "[0-9]+ softphone OnAcceptCall call-1",
                                 "[0-9]+ busylight B1 #FF0000 LongFlash ringing"}) {
        EXPECT_THAT(lines, testing::Contains(testing::MatchesRegex(expected)));
    }
    long long previous = 0;
    for (const auto& line : lines) {
        ASSERT_THAT(line, testing::MatchesRegex("[0-9]+ (softphone|headset H1|busylight B1) .+"));
        const auto time = std::stoll(line);
        EXPECT_LE(previous, time) << line;
        previous = time;
    }
}

class TwoProcesses : public testing::Test {
protected:
    ChildProcess first{{EXAMPLE_SOFTPHONE, "--name", "First"}};
    ChildProcess second{{EXAMPLE_SOFTPHONE, "--name", "Second"}};
};

TEST_F(TwoProcesses, TakeTurnsOnAHeadsetEvenWhenOneIsKilled) {
    Send(first, {"plug headset H1", "login", "active a"});
    ASSERT_TRUE(first.output.WaitFor("headset H1 0x82"));

    // Longer than it takes to call a silent holder dead.
    Send(second, {"plug headset H1", "login", "incoming b", "wait 3500", "info"});
    ASSERT_TRUE(second.output.WaitFor("OnSystemInformation"));
    EXPECT_TRUE(second.output.Has("OnActiveDeviceSet"));
    EXPECT_FALSE(second.output.Has("headset H1"));

    first.Send("end a");
    ASSERT_TRUE(second.output.WaitFor("headset H1 0x89"));

    first.Send("incoming c");
    second.Kill();
    EXPECT_TRUE(first.output.WaitFor("headset H1 0x89"));
    EXPECT_EQ(first.Finish(), 0);
}

TEST_F(TwoProcesses, ShowEachOthersCallsOnTheBusylightUntilOneIsKilled) {
    Send(first, {"plug busylight B1", "login", "presence Busy", "incoming a"});
    ASSERT_TRUE(first.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));

    Send(second, {"plug busylight B1", "login", "presence Away"});
    ASSERT_TRUE(second.output.WaitFor("busylight B1 #FF0000 LongFlash ringing"));

    first.Kill();
    EXPECT_TRUE(second.output.WaitFor("busylight B1 #FFFF00 On"));
    EXPECT_EQ(second.Finish(), 0);
}

}  // namespace
}  // namespace telk::test
