/*
 * Checks what a softphone's reports cause at its listener, the headset, the busylight and the
 * sequencer. Most of it is a table: a case brings the handler into a state, sends one more report
 * and compares the complete list of lines that follows. The separate tests cover what a table
 * cannot show, such as hold times, reports sent from inside a callback and the format of call
 * times.
 */
#include "tests/support/Reports.h"
#include "tests/wardline/sessions/SessionFixture.h"
#include "wardline/sessions/CallTimes.h"

namespace wardline {
namespace {

using namespace std::chrono_literals;
using telk::test::Report;
using Lines = telk::test::Journal::Lines;

// One row of the table. With "active a" before and "active b" as the report, call a is put on
// hold, so the listener hears "OnHoldCall a", the headset shows off hook and hold, and the
// busylight goes to 5, active and held.
struct Case {
    const char* name;
    Lines before;
    const char* report;
    // The full list in order; an empty one means that the report must cause nothing.
    Lines expected;
};

// "light N" is the busylight's call state: 1 incoming, 2 outgoing, 3 active, 4 held, 5 active and held, 6 incoming and
// active.
const Case kCases[] = {
    {"IncomingCallRings", {}, "incoming a", {"headset ring", "light 1"}},
    {"AnsweredCallGoesOffHook", {"incoming a"}, "active a", {"headset offhook", "light 3"}},
    {"RepeatedReportChangesNothing", {"incoming a"}, "incoming a", {}},
    {"SecondCallRingsWhileOffHook", {"active a"}, "incoming b", {"headset offhook ring", "light 6"}},
    {"IncomingOutranksOutgoing", {"outgoing a"}, "incoming b", {"headset offhook ring", "light 1"}},
    {"NewActiveCallHoldsTheOldOne", {"active a"}, "active b", {"OnHoldCall a", "headset offhook hold", "light 5"}},
    {"NewCallEndsAnOutgoingOneAndSparesAHeldOne",
     {"outgoing a", "hold c"},
     "outgoing b",
     {"details Phone Outgoing", "OnEndCall a", "headset offhook hold", "light 2"}},
    {"HoldReleasesTheSequencerFirst", {"active a"}, "hold a", {"sequence held a", "headset hold", "light 4"}},
    {"EndKeepsTheDirectionOfTheFirstReport",
     {"outgoing a", "active a"},
     "end a",
     {"sequence ended a", "details Phone Outgoing", "headset", "light 0"}},
    {"EndOfAnUnknownCallOnlyRefreshes", {"incoming a"}, "end A", {"headset ring", "light 1"}},
    {"MuteLeavesTheBusylightAlone", {"active a"}, "mute 1", {"headset offhook mute"}},
    {"DoNotDisturbSilencesOnlyTheHeadset", {"dnd 1"}, "incoming a", {"headset", "light 1"}},
    {"EndOfDoNotDisturbRingsAgain", {"dnd 1", "incoming a"}, "dnd 0", {"headset ring"}},
    {"LogoutDropsCallsSilentlyAndKeepsMute",
     {"login", "active a", "mute 1"},
     "logout",
     {"headset mute", "light forgets Phone", "unregister", "OnLoginStatusChanged LoggedOut"}},
    {"ChosenHeadsetGetsTheState", {"incoming a"}, "device H1", {"device H1", "headset ring"}},
    {"RefusedHeadsetGetsNothing", {}, "device unknown", {"device unknown"}},
    {"ForeignDeviceBecomesTheMarker", {"incoming a"}, "foreign X", {"device UnsupportedDevice"}},
    {"MessageTravelsWithPresenceAndPresenting",
     {"presence Busy", "presenting 1"},
     "im",
     {"light 0 Busy presenting im"}},
    {"MessageIsReportedOnce", {"im"}, "presence a,b", {"light 0 a,b"}},
    {"CustomPresenceIsDefinedFirst",
     {},
     "presence At lunch,#00FF00,3,more",
     {"custom At lunch|#00FF00|3", "light 0 At lunch"}},
    {"NamelessCustomPresenceIsNone", {}, "presence ,#0F0,1", {"custom None|#0F0|1", "light 0 None"}},
    {"SystemInformationNamesTheLibrary", {}, "info", {"OnSystemInformation TELK Call Control Library 1.19.0.5159"}},
    {"AfterResetCallsReachNoDevice", {"incoming a", "reset"}, "end a", {"sequence ended a"}},
    {"AfterResetPresenceIsDropped", {"reset"}, "presence a,#0F0,1", {}},
};

class SoftphoneReport : public testing::TestWithParam<Case>, public SessionRig {};

TEST_P(SoftphoneReport, Causes) {
    for (const auto& line : GetParam().before) {
        Report(*phone, line);
    }
    // Drops the lines of the preparing reports, so that only the effect of the last one is
    // compared.
    told.Take();
    Report(*phone, GetParam().report);
    EXPECT_EQ(told.All(), GetParam().expected);
}

// The row's name becomes the name of the test, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SoftphoneReport, testing::ValuesIn(kCases), [](const auto& row) { return row.param.name; });

class SoftphoneEventHandler : public testing::Test, public SessionRig {};

TEST_F(SoftphoneEventHandler, OnlyTheSoftphonesOwnHoldMovesTheHoldTime) {
    phone->SendActiveCallEvent("displaced");
    phone->SendActiveCallEvent("held");
    auto& calls = context->GetCallList();
    // An hour before the call began, so a hold time set during the test is sure to be later.
    const auto longAgo = calls[0].startTime - 1h;
    calls[0].holdTime = calls[1].holdTime = longAgo;
    // The softphone itself holds this call, so its hold time must move. The other call becomes
    // active again and is then faced with a new outgoing one, and neither step may touch its hold
    // time.
    phone->SendHoldCallEvent("held");
    phone->SendActiveCallEvent("displaced");
    phone->SendOutgoingCallEvent("third");

    EXPECT_EQ(calls[0].holdTime, longAgo);
    EXPECT_GT(calls[1].holdTime, longAgo);
}

TEST_F(SoftphoneEventHandler, ReportsMayArriveWhileACallIsBeingDisplaced) {
    phone->SendActiveCallEvent("a");
    // Runs while the handler is still putting call a on hold for call b. It ends that very call
    // and adds four others, so the handler must not rely on a position in the call list from
    // before the callback.
    told.react = [&](const std::string&) {
        phone->SendEndCallEvent("a");
        for (const auto* id : {"c", "d", "e", "f"}) {
            phone->SendIncomingCallEvent(id);
        }
    };

    phone->SendActiveCallEvent("b");

    EXPECT_EQ(told.Count("OnHoldCall"), 1U);
    // Call b and the four incoming ones; call a is gone. With b active and the others ringing, the
    // busylight ends at 6.
    EXPECT_EQ(context->GetCallList().size(), 5U);
    EXPECT_EQ(told.All().back(), "light 6");
}

TEST_F(SoftphoneEventHandler, AnEmptyHeadsetIdDoesNotClearTheActiveOne) {
    phone->SendActiveDeviceChanged(true, "");
    // Neither a "device" line nor a new state for the headset may appear.
    EXPECT_EQ(told.All(), Lines{});
}

TEST(CallTimes, AreWrittenInUtcWithALineFeed) {
    const auto end = std::chrono::system_clock::from_time_t(86400) + 400ms;
    // The end is 86400.4 seconds after the epoch, and 61.5 seconds earlier is 86338.9, which is
    // written as 23:58:58. The duration is taken off before the fraction is dropped; dropping both
    // fractions first would give 23:58:59.
    const auto times = GetStartAndEndTime(end, 61500ms);
    EXPECT_EQ(times.first, "Thu Jan  1 23:58:58 1970\n");
    EXPECT_EQ(times.second, "Fri Jan  2 00:00:00 1970\n");
}

}  // namespace
}  // namespace wardline
