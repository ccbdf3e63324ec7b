/*
 * Presses headset buttons on an event handler whose calls, controller and listener are fakes, and
 * compares the requests that come out. A table of rules gives the calls, the button and the
 * expected requests, and several tests run through it: without a sequencer, with one, with a
 * report that arrives in the middle of a request, and with calls that vanish. Softphone puts the
 * parts together and records the controller's writes and the listener's requests in one journal,
 * so their order can be checked too. The remaining tests cover mute, news of headsets and a
 * handler without listener.
 */
#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"
#include "wardline/headset/CallEventSequencer.h"
#include "wardline/headset/HeadsetEventHandler.h"

namespace telk::test {
namespace {

using namespace wardline;
using Lines = Journal::Lines;

constexpr auto CALL_HELD = SequenceConditionType::CALL_HELD;
constexpr auto CALL_ENDED = SequenceConditionType::CALL_ENDED;

struct Context : IReadOnlyCallContext {
    // Hands out the list itself, so a test can change the calls between two steps of one button
    // press.
    const CallList& GetCallList() const override { return calls; }
    bool GetMuteStatus() const override { return mute; }

    CallList calls;
    bool mute = false;
};

// Calls "H" the active headset, and reports each write as "Write" and the flags that are set.
struct Controller : IHeadsetController {
    std::string GetActiveDeviceInstanceId(IHeadsetEventListener*) const override { return "H"; }
    bool WriteToDevice(const HandlerPair&, bool offHook, bool hold, bool ring, bool mute) override {
        // The line names the flags in the order of the parameters: off hook and ring without the
        // other two gives "Write offhook ring".
        onWrite(std::string("Write") + (offHook ? " offhook" : "") + (hold ? " hold" : "") + (ring ? " ring" : "") +
                (mute ? " mute" : ""));
        return true;
    }

    void AddCCEventListener(const HandlerPair&, const std::string&, bool) override {}
    void RemoveCCEventListener(const HandlerPair&) override {}
    void SendCallDetails(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
    void ResetHeadsetController() override {}
    bool SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler*, const std::string&) override { return false; }

    // Must be set before the first write, as calling an empty function throws. Softphone does so
    // in its constructor.
    std::function<void(const std::string&)> onWrite;
};

// The times are plain seconds on the clock's scale, so a smaller number means an older call and no
// test has to wait for calls to age.
CallObject Call(const char* id, CallState state, int startedAt, int heldAt = 0) {
    const auto at = [](int second) { return std::chrono::steady_clock::time_point(std::chrono::seconds(second)); };
    return {id, state, true, at(startedAt), at(heldAt)};
}

const auto kIncoming = Call("in", CallState::Incoming, 5);
const auto kOutgoing = Call("out", CallState::Outgoing, 4);
const auto kActive = Call("act", CallState::Active, 3);
// Started at 2 and held since 7. In the rule for the longest held call the rival started later, at
// 4, but has been held since 6, so it is the one resumed: the time of holding counts, not the
// start.
const auto kHeld = Call("held", CallState::Held, 2, 7);

struct Button {
    HeadsetEvent event;
    // Matters for the hook switch, where true is off hook and false is on hook.
    bool value = false;
    // The same id that Controller gives as the active headset, so a button comes from the
    // softphone's own headset unless stated otherwise.
    const char* headset = "H";
};

constexpr Button kOffHook{HeadsetEvent::HS_HOOK_SWITCH, true};
constexpr Button kOnHook{HeadsetEvent::HS_HOOK_SWITCH, false};
constexpr Button kFlash{HeadsetEvent::HS_FLASH};
constexpr Button kMute{HeadsetEvent::HS_MUTE};
constexpr Button kRedial{HeadsetEvent::HS_REDIAL};
constexpr Button kDrop{HeadsetEvent::HS_DROP};

constexpr Button OnAnotherHeadset(Button button) {
    return {button.event, button.value, "X"};
}

// The test's thread plays the task thread, and holds the task lock as that does.
struct Softphone {
    // Without a sequencer or a listener the handler gets null in its place.
    Softphone(const CallList& calls, bool sequenced, bool withListener = true)
        : sequencer(sequenced ? std::make_shared<CCallEventSequencer>(logger) : nullptr),
          handler(context, logger, sequencer, withListener ? &listener : nullptr, controller) {
        context->calls = calls;
        // Writes go into the listener's journal, which shows whether they come before or after the
        // requests.
        controller->onWrite = [this](const std::string& line) { listener.Add(line); };
    }

    Lines Press(const Button& button) {
        // The handler does all its immediate work within this call; taking the journal afterwards
        // gives the lines of this press and leaves it empty for the next.
        handler.HeadsetInputEvent(button.headset, button.event, button.value);
        return listener.Take();
    }

    // Declared first, so that it is taken before the other members are made and let go after they
    // are gone.
    const callcontrol::sdk::CTaskLock taskLock;
    RecordingLogger logger;
    RecordingListener listener;
    std::shared_ptr<Context> context = std::make_shared<Context>();
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<CCallEventSequencer> sequencer;
    // Declared last because members are made in this order and the handler is built from those
    // above it.
    CHeadsetEventHandler handler;
};

struct Rule {
    const char* name;
    CallList calls;
    Button button;
    // All requests in order, including one that has to wait when there is a sequencer.
    Lines requests;
    SequenceCondition lastAwaits;  // With a sequencer, the report that the last request waits for; no call id for none.
};

// Where one call is preferred to another, the preferred one mostly stands later in the list, so
// that taking the first would fail; the list order decides just between calls of equal age. Two
// requests do not by themselves mean waiting: a flash while dialling with a held call ends one and
// resumes the other at once, so that rule names no report.
const Rule kRules[] = {
    {"OffHookWhenIdleIsReported", {}, kOffHook, {"OnOffHook H"}},
    {"OffHookTakesRingingCallBeforeHeldOne", {kHeld, kIncoming}, kOffHook, {"OnAcceptCall in"}},
    {"OffHookTakesOldestRingingCall", {kIncoming, Call("old", CallState::Incoming, 1)}, kOffHook, {"OnAcceptCall old"}},
    {"OffHookTakesFirstOfEqualAge", {kIncoming, Call("twin", CallState::Incoming, 5)}, kOffHook, {"OnAcceptCall in"}},
    {"OffHookResumesLongestHeldCall", {kHeld, Call("long", CallState::Held, 4, 6)}, kOffHook, {"OnResumeCall long"}},
    {"OffHookInCallDoesNothing", {kActive, kIncoming}, kOffHook, {}},
    {"OffHookWhileDiallingDoesNothing", {kOutgoing, kHeld}, kOffHook, {}},

    {"OnHookEndsActiveCallAndLeavesHeldOne", {kHeld, kActive}, kOnHook, {"OnEndCall act"}},
    {"OnHookEndsActiveCallBeforeOutgoingOne", {kOutgoing, kActive}, kOnHook, {"OnEndCall act"}},
    {"OnHookInCallTakesRingingCall",
     {kActive, kIncoming},
     kOnHook,
     {"OnEndCall act", "OnAcceptCall in"},
     {CALL_ENDED, "act"}},
    {"OnHookWhileDiallingTakesRingingCall",
     {kOutgoing, kIncoming},
     kOnHook,
     {"OnEndCall out", "OnAcceptCall in"},
     {CALL_ENDED, "out"}},
    {"OnHookNeverRejects", {kIncoming, kHeld}, kOnHook, {}},

    {"FlashHoldsActiveCall", {kActive}, kFlash, {"OnHoldCall act"}},
    {"FlashSwapsCalls", {kActive, kHeld}, kFlash, {"OnHoldCall act", "OnResumeCall held"}, {CALL_HELD, "act"}},
    {"FlashTakesRingingCallBeforeHeldOne",
     {kActive, kHeld, kIncoming},
     kFlash,
     {"OnHoldCall act", "OnAcceptCall in"},
     {CALL_HELD, "act"}},
    {"FlashWhileDiallingTakesRingingCall",
     {kOutgoing, kIncoming},
     kFlash,
     {"OnEndCall out", "OnAcceptCall in"},
     {CALL_ENDED, "out"}},
    {"FlashWhileDiallingResumesAtOnce", {kOutgoing, kHeld}, kFlash, {"OnEndCall out", "OnResumeCall held"}},
    {"FlashOutsideCallResumesThoughAnotherRings", {kIncoming, kHeld}, kFlash, {"OnResumeCall held"}},
    {"FlashAloneNeverAccepts", {kIncoming}, kFlash, {}},

    {"DropRejectsRingingCall", {kActive, kIncoming}, kDrop, {"OnRejectCall in"}},
    {"DropLeavesOtherCalls", {kActive, kHeld}, kDrop, {}},
    {"RedialIsReported", {}, kRedial, {"OnRedial H"}},
    {"MuteIsAcknowledgedThenRequested",
     {kOutgoing, kHeld, kIncoming},
     kMute,
     {"Write offhook hold ring mute", "Write offhook hold ring", "OnMuteCall 1"}},

    {"OtherHeadsetOffHookNeverAccepts", {kIncoming}, OnAnotherHeadset(kOffHook), {"OnOffHook X"}},
    {"OtherHeadsetOnHookIsIgnored", {kActive}, OnAnotherHeadset(kOnHook), {}},
    {"OtherHeadsetMuteIsIgnored", {kActive}, OnAnotherHeadset(kMute), {}},
};

TEST(ButtonRulesTest, WithoutSequencerAllRequestsAreMadeAtOnce) {
    for (const auto& rule : kRules) {
        // Each rule gets a softphone of its own, so nothing is carried over from one press to the
        // next.
        EXPECT_EQ(Softphone(rule.calls, false).Press(rule.button), rule.requests) << rule.name;
    }
}

TEST(ButtonRulesTest, WithSequencerTheSecondRequestAwaitsTheSoftphonesReport) {
    for (const auto& rule : kRules) {
        Softphone softphone(rule.calls, true);
        // Splits the requests into those made at once and the one that waits. When a flash swaps
        // calls, "OnHoldCall act" comes at once and "OnResumeCall held" after the report that
        // "act" is held. Without a report to wait for, the second part is empty.
        const auto waiting = rule.requests.end() - (rule.lastAwaits.callId.empty() ? 0 : 1);
        EXPECT_EQ(softphone.Press(rule.button), Lines(rule.requests.begin(), waiting)) << rule.name;

        // For a rule that waits for nothing this reports an empty condition, which must bring
        // about nothing.
        softphone.sequencer->TriggerSequenceCondition(rule.lastAwaits);
        EXPECT_EQ(softphone.listener.Take(), Lines(waiting, rule.requests.end())) << rule.name;

        // Reports every call as both held and ended, to show that a released request is not made
        // again and that none is still waiting for something else.
        for (const auto& call : rule.calls) {
            softphone.sequencer->TriggerSequenceCondition({CALL_HELD, call.callId});
            softphone.sequencer->TriggerSequenceCondition({CALL_ENDED, call.callId});
        }
        EXPECT_EQ(softphone.listener.Take(), Lines{}) << rule.name;
    }
}

TEST(ButtonRulesTest, AReportFromInsideTheFirstRequestReleasesTheSecond) {
    for (const auto& rule : kRules) {
        Softphone softphone(rule.calls, true);
        softphone.listener.react = [&](const std::string&) {
            // The report arrives before the first request has returned, as when a softphone
            // carries it out on the spot. A second request that began to wait only afterwards
            // would miss it. The hook also fires during the second request, and that must not
            // repeat it.
            softphone.sequencer->TriggerSequenceCondition(rule.lastAwaits);
        };
        EXPECT_EQ(softphone.Press(rule.button), rule.requests) << rule.name;
    }
}

TEST(ButtonRulesTest, NoSecondRequestIsMadeForACallThatWentDuringTheFirst) {
    for (const auto& rule : kRules) {
        // Leaves out the mute rule too, whose three lines are two writes and one request.
        if (rule.requests.size() == 2) {
            Softphone softphone(rule.calls, false);
            // The call that the second request is meant for disappears during the first, so the
            // handler has to look again before it goes on.
            softphone.listener.react = [&](const std::string&) { softphone.context->calls = CallList(); };
            EXPECT_EQ(softphone.Press(rule.button), Lines{rule.requests.front()}) << rule.name;
        }
    }
}

TEST(ButtonRulesTest, MuteLeavesTheHeadsetInTheLatestState) {
    Softphone softphone({kActive}, false);
    // Starts out muted, so the press asks to unmute: the acknowledgement shows mute off, and the
    // request is "OnMuteCall 0".
    softphone.context->mute = true;
    softphone.controller->onWrite = [&](const std::string& line) {
        softphone.listener.Add(line);
        // The calls end during the acknowledging write. The second write must therefore be worked
        // out afresh: "Write mute" without off hook. Reusing the state from before the first would
        // leave the headset off hook with no call.
        softphone.context->calls = CallList();
    };
    EXPECT_EQ(softphone.Press(kMute), (Lines{"Write offhook", "Write mute", "OnMuteCall 0"}));
}

TEST(HeadsetEventHandlerTest, PassesNewsOfHeadsetsOn) {
    Softphone softphone({}, false);
    const sdk::DeviceInfo info("H", "Office", "", "S1", sdk::HeadsetRole::Headset, 16, 32);
    // The flag tells arrival from departure for both kinds of news, so two rounds give all four
    // messages.
    for (const bool flag : {true, false}) {
        softphone.handler.HeadsetConnectEvent(info, flag);
        softphone.handler.ActiveDeviceChangeEvent(info, flag);
    }
    EXPECT_EQ(softphone.listener.All(),
              (Lines{"OnHeadsetAvailable H", "OnActiveDeviceSet H", "OnHeadsetRemoved H", "OnActiveDeviceCleared H"}));
    EXPECT_TRUE(
        softphone.logger.Has("connected InstanceId:[H], DeviceName:[Office], SerialNo:[S1], PID:[16], VID:[32]"));
}

TEST(HeadsetEventHandlerTest, WithoutListenerOnlyMuteHasAnEffect) {
    // There is a sequencer, and an active and a ringing call, so several of these buttons would
    // lead to requests if a listener were there.
    Softphone softphone({kActive, kIncoming}, true, false);
    softphone.handler.HeadsetConnectEvent({}, true);
    softphone.handler.ActiveDeviceChangeEvent({}, true);
    for (const auto& button : {kOnHook, kFlash, kRedial, kDrop, OnAnotherHeadset(kOffHook)}) {
        EXPECT_EQ(softphone.Press(button), Lines{});
    }
    // Both writes go through the controller and do not need the listener; what is missing is the
    // "OnMuteCall" request.
    EXPECT_EQ(softphone.Press(kMute), (Lines{"Write offhook ring mute", "Write offhook ring"}));
    EXPECT_EQ(softphone.logger.Count("Error: Call Control Listener interface returns nullptr"), 4);
}

}  // namespace
}  // namespace telk::test
