/*
 * Checks which state the controller settles on when several softphones report calls, messages and
 * presences. Lists of softphones are fed either one by one as local reports or as one set of
 * records like those from the shared table, so both modes face the same expectations. The outcome
 * is read from the last final state in the log, from the presence that the controller returns and
 * from the listener's last call.
 */
#include "tests/busylight/ControllerRig.h"

namespace telk::test {
namespace {

using enum CallStates;

// Their presences were set in the order of the list.
using Softphones = std::vector<StateInfo>;

StateInfo Phone(const char* name, CallStates calls, const char* presence = "Away") {
    return {.softphoneName = name, .presence = presence, .callState = calls};
}

StateInfo Presenting(StateInfo info) {
    info.presentingContent = true;
    return info;
}

StateInfo Messaged(StateInfo info) {
    info.imNotification = true;
    return info;
}

// A value without a text of its own arrives from the table as a text that no state has.
std::string CallText(CallStates calls) {
    const auto text = telk_sdk::busylight::CallStateText(calls);
    // UNDEFINED keeps its own text. When another value gives that text too, it has none of its
    // own, as with 7 in the UnknownCallState case, which becomes CALL_PARKED.
    return calls != UNDEFINED && text == "UNDEFINED" ? "CALL_PARKED" : text;
}

BLStateInfo Delivered(const StateInfo& info, std::int64_t presenceChangedTime) {
    return {.imNotification = info.imNotification,
            .presentingContent = info.presentingContent,
            .softphoneName = info.softphoneName,
            .presence = info.presence,
            .callState = CallText(info.callState),
            .presenceChangedTime = presenceChangedTime};
}

// Local mode hears of each softphone as the loop reaches it. Shared mode hears nothing until the
// list is complete and then gets all the records in one call.
void Feed(ControllerRig& rig, Mode mode, const Softphones& softphones) {
    std::vector<BLStateInfo> records;
    for (const auto& info : softphones) {
        if (mode == Mode::Local) {
            rig.controller->HandleStateInfo(info);
        }
        const auto now = interprocess::Now();
        records.push_back(Delivered(info, now));
        // Waits for the clock to move on, so that no two softphones share a time and the order of
        // the list decides which presence is the latest. A failure here leaves only Feed; the
        // calling test goes on.
        ASSERT_TRUE(Eventually([&] { return interprocess::Now() > now; }));
    }
    if (mode == Mode::Shared) {
        rig.controller->UpdateBLStateFromSharedMemData(records);
    }
}

// The last final state in the log, with " ringing" if the busylight does.
std::string FinalState(const ControllerRig& rig) {
    const std::string prefix = "Info: Final state is ";
    std::string state;
    for (const auto& line : rig.log.All()) {
        if (line.starts_with(prefix)) {
            state = line.substr(prefix.size());
        }
    }
    // Ringing is taken from the last write to the light, since the expected texts add it to the
    // state's name from the log.
    return state + (Look(rig.last).ends_with("ringing") ? " ringing" : "");
}

class FinalStateInEitherMode : public testing::TestWithParam<Mode> {};

INSTANTIATE_TEST_SUITE_P(Busylight, FinalStateInEitherMode, testing::Values(Mode::Local, Mode::Shared),
                         [](const auto& test) { return test.param == Mode::Local ? "Local" : "Shared"; });

// An incoming call rings here only while no softphone has an active call: it rings beside b on
// hold, but not beside b with an active call, nor when a itself has both. The presence is judged
// apart from the calls, so in IncomingBesideHeld the light follows a's call while the presence is
// that of b, which was fed last.
TEST_P(FinalStateInEitherMode, FollowsCallsThenMessagesThenPresence) {
    const struct {
        const char* name;
        Softphones softphones;
        const char* finalState;
        const char* presence;
        // Empty leaves the choice to the latest presence, and so does "None". A name without a
        // record, such as z, gives Available under that name instead of falling back to a.
        const char* defaultSoftphone = "";
    } cases[] = {
        {"Incoming", {Phone("a", CALL_INCOMING)}, "IncomingCall ringing", "Away a"},
        {"IncomingBesideHeld", {Phone("a", CALL_INCOMING), Phone("b", CALL_HOLD)}, "IncomingCall ringing", "Away b"},
        {"IncomingBesideActive", {Phone("a", CALL_INCOMING), Phone("b", CALL_ACTIVE)}, "IncomingCall", "Away b"},
        {"IncomingBesideActiveAndHeld",
         {Phone("a", CALL_ACTIVE_HOLD), Phone("b", CALL_INCOMING)},
         "IncomingCall",
         "Away b"},
        {"IncomingDuringOwnCall", {Phone("a", CALL_INCOMING_ACTIVE)}, "IncomingCall", "Away a"},
        {"IncomingOverOutgoing",
         {Phone("a", CALL_OUTGOING), Phone("b", CALL_INCOMING)},
         "IncomingCall ringing",
         "Away b"},
        {"OutgoingOverPresenting",
         {Presenting(Phone("a", CALL_ACTIVE)), Phone("b", CALL_OUTGOING)},
         "OutgoingCall",
         "Away b"},
        {"PresentingWithHeldCallToo", {Presenting(Phone("a", CALL_ACTIVE_HOLD))}, "Presenting", "Away a"},
        {"PresentingOnHold", {Presenting(Phone("a", CALL_HOLD))}, "InaCall", "Away a"},
        {"PresentingWithoutOwnCall", {Presenting(Phone("a", UNDEFINED)), Phone("b", CALL_ACTIVE)}, "InaCall", "Away b"},
        {"UnknownCallState", {Phone("a", static_cast<CallStates>(7))}, "Away", "Away a"},
        {"FirstMessageByName",
         {Messaged(Phone("b", UNDEFINED)), Messaged(Phone("a", UNDEFINED))},
         "IMNotification",
         "IMNotification a"},
        {"CallOverMessage",
         {Messaged(Phone("a", UNDEFINED)), Phone("b", CALL_INCOMING)},
         "IncomingCall ringing",
         "IMNotification a"},
        {"LatestPresence",
         {Phone("a", UNDEFINED), Phone("c", UNDEFINED), Phone("b", UNDEFINED, "Busy")},
         "Busy",
         "Busy b"},
        {"DefaultOverLatest", {Phone("a", UNDEFINED), Phone("b", UNDEFINED, "Busy")}, "Away", "Away a", "a"},
        {"DefaultWithoutRecord", {Phone("a", UNDEFINED)}, "Available", "Available z", "z"},
        {"DefaultNone", {Phone("a", UNDEFINED)}, "Away", "Away a", "None"},
        {"CallOfAnotherThanDefault", {Phone("a", UNDEFINED), Phone("b", CALL_ACTIVE)}, "InaCall", "Away a", "a"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ControllerRig rig(GetParam());
        rig.controller->SetDefaultSoftphone(test.defaultSoftphone);
        Feed(rig, GetParam(), test.softphones);
        EXPECT_EQ(FinalState(rig), test.finalState);
        EXPECT_EQ(rig.Presence(), test.presence);
        EXPECT_EQ(rig.listener.All().back(), std::string("OnBLPresenceStateChanged ") + test.presence);
    }
}

// Pairs each priority setting with each kind of call, always with a message on the same softphone,
// and expects either the message or the call to win.
TEST_P(FinalStateInEitherMode, AMessageCoversTheChosenCallStateAndThoseBelow) {
    const std::pair<StateInfo, const char*> calls[] = {
        {Phone("a", CALL_INCOMING), "IncomingCall ringing"},
        {Phone("a", CALL_OUTGOING), "OutgoingCall"},
        {Presenting(Phone("a", CALL_ACTIVE)), "Presenting"},
        {Phone("a", CALL_ACTIVE), "InaCall"},
    };
    // The number is the index in calls of the first call state that gives way to a message. For
    // OutgoingCall it is 1: the incoming call still shows, and the other three turn into
    // IMNotification. The value 4 lies past the last index, so no call gives way.
    const std::pair<const char*, size_t> firstCovered[] = {
        {"IncomingCall", 0}, {"OutgoingCall", 1}, {"Presenting", 2}, {"InaCall", 3}, {"IMNotification", 4}, {"", 4},
    };
    ControllerRig rig(GetParam());
    for (const auto& [priority, first] : firstCovered) {
        auto settings = Settings();
        settings.imPriorityState = priority;
        rig.controller->ProcessBLConfigurationSettings(settings);
        for (size_t call = 0; call < std::size(calls); ++call) {
            Feed(rig, GetParam(), {Messaged(calls[call].first)});
            EXPECT_EQ(FinalState(rig), call >= first ? "IMNotification" : calls[call].second) << priority;
        }
    }
}

TEST_P(FinalStateInEitherMode, OnlyLocalModeAssumesAPresenceOrHidesMessagesOfOthers) {
    const bool local = GetParam() == Mode::Local;
    ControllerRig rig(GetParam());
    rig.controller->SetDefaultSoftphone("");
    EXPECT_EQ(Look(rig.last), local ? "00FF00 On" : "000000 On");
    // The lone space in shared mode is the separator that Presence() puts between an empty
    // presence and an empty name.
    EXPECT_EQ(rig.Presence(), local ? "Available " : " ");

    rig.controller->SetDefaultSoftphone("a");
    // The message belongs to b while the default is a: local mode keeps to a's presence, shared
    // mode shows the message of b.
    Feed(rig, GetParam(), {Phone("a", UNDEFINED), Messaged(Phone("b", UNDEFINED))});
    EXPECT_EQ(rig.Presence(), local ? "Away a" : "IMNotification b");
}

TEST(BusylightFinalState, ATieOfPresencesGoesToTheFirstName) {
    ControllerRig rig(Mode::Shared);
    // Both records carry the time 5 and b stands first, so neither the time nor the place in the
    // list can make a the answer.
    rig.controller->UpdateBLStateFromSharedMemData(
        {Delivered(Phone("b", UNDEFINED, "Busy"), 5), Delivered(Phone("a", UNDEFINED), 5)});
    EXPECT_EQ(rig.Presence(), "Away a");
}

TEST(BusylightFinalState, OnlyAChangedPresenceCountsAsLater) {
    ControllerRig rig;
    // After c turns Busy, b repeats Away and then sends an empty presence, and the new softphone a
    // sends an empty one. None of the three counts as a later presence, so c stays the latest.
    Feed(rig, Mode::Local,
         {Phone("b", UNDEFINED), Phone("c", UNDEFINED, "Busy"), Phone("b", UNDEFINED), Phone("b", UNDEFINED, ""),
          Phone("a", UNDEFINED, "")});
    EXPECT_EQ(rig.Presence(), "Busy c");
    rig.Report("d", "Available");
    EXPECT_EQ(rig.Presence(), "Available d");
}

}  // namespace
}  // namespace telk::test
