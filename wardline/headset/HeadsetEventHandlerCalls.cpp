// The buttons that act on calls: hook, flash and drop.
//
// One button may make two requests, and the softphone's answer to the first may be processed before that request
// returns. So a second request that waits for the answer is sequenced before the first is made, and one that does not
// wait checks that its call is still there. The line that tells of the sequenced request follows the first request.
#include <algorithm>

#include "wardline/headset/HeadsetEventHandler.h"

namespace wardline {
namespace {

using sdk::ICallControlListener;
using sdk::LogLevel;
using Clock = std::chrono::steady_clock;

// Goes out with each request sequenced here. It bears on the expiry of a waiting request and not
// on when a released one runs.
constexpr std::int64_t kSequenceTimeoutMs = 500;

// Of calls with the same time, the first in the list.
std::string EarliestCall(const CallList& calls, CallState state, Clock::time_point CallObject::*time) {
    // Points into the caller's list, so the id is returned as a copy that stays good when the list
    // changes. An empty result means that no call is in this state.
    const CallObject* earliest = nullptr;
    for (const auto& call : calls) {
        // The strict comparison keeps the earlier entry on a tie: with times 5, 3 and 3 the second
        // call wins, and the third does not replace it.
        if (call.state == state && (!earliest || call.*time < earliest->*time)) {
            earliest = &call;
        }
    }
    return earliest ? earliest->callId : std::string();
}

// State and id must match on the same call. A call that has ended is no longer listed and gives
// false, and so does an empty id as long as no listed call has one.
bool IsInState(const CallList& calls, const std::string& callId, CallState state) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const CallObject& call) { return call.state == state && call.callId == callId; });
}

}  // namespace

void CHeadsetEventHandler::HookSwitchEvent(const std::string& deviceInstanceId, bool offHook) {
    m_logger.WriteLog(LogLevel::Info,
                      std::string("Processing hook switch off state (") + (offHook ? "true" : "false") + ") event");
    if (!CheckListener()) {
        return;
    }
    if (offHook) {
        OffHookEvent(deviceInstanceId, GetFirstCalls());
    } else {
        OnHookEvent(GetFirstCalls());
    }
}

// A ringing call goes before a held one: with one of each, the ringing call is accepted and the
// held one stays held. The softphone hears of the bare hook event only when there is no call in
// any of the four states.
void CHeadsetEventHandler::OffHookEvent(const std::string& deviceInstanceId, const FirstCalls& calls) {
    if (!calls.outgoing.empty() || !calls.active.empty()) {
        m_logger.WriteLog(LogLevel::Info, "Ignoring hook off as hook is already off");
    } else if (!calls.incoming.empty()) {
        AcceptIncomingCallIfItExists(calls.incoming);
    } else if (!calls.held.empty()) {
        ResumeHeldCallIfItExists(calls.held);
    } else {
        m_logger.WriteLog(LogLevel::Info, "Headset is idle, reporting OffHook event");
        m_pCallControlListener->OnOffHook(deviceInstanceId);
    }
}

// Ends the current call and takes a ringing one. It never rejects.
void CHeadsetEventHandler::OnHookEvent(const FirstCalls& calls) {
    // An active call goes before an outgoing one, and only the one chosen here is ended. The ids
    // are copies taken before any request, so they stay valid while the listener changes the call
    // list.
    const auto& current = calls.active.empty() ? calls.outgoing : calls.active;
    if (current.empty()) {
        m_logger.WriteLog(LogLevel::Info, "Ignoring hook on as no active or outgoing calls to end");
        return;
    }
    m_logger.WriteLog(LogLevel::Info, "Ending call ->" + current);
    if (m_pCallEventSequencer) {
        // Must come before OnEndCall: the softphone may report the end while that call is still
        // running, and an accept sequenced afterwards would have missed the report that releases
        // it.
        AcceptIncomingCallIfItExistsCallSequencerEnabled(calls.incoming, calls.active, calls.outgoing);
        m_pCallControlListener->OnEndCall(current);
        m_logger.WriteLog(LogLevel::Info, "Scheduling Accept call ->" + calls.incoming);
    } else {
        m_pCallControlListener->OnEndCall(current);
        // Looks the call up again, because the caller may have given up while OnEndCall ran.
        AcceptIncomingCallIfItExists(calls.incoming);
    }
}

// Holds the active call, or gives up the outgoing one, and turns to a ringing call or else to a held one.
void CHeadsetEventHandler::FlashEvent() {
    if (!CheckListener()) {
        return;
    }
    m_logger.WriteLog(LogLevel::Info, "Processing Flash event");
    // Taken once, before any request, so the call that is put on hold below does not count as
    // held. With a single active call, the first flash holds it and resumes nothing; the next
    // finds no current call and resumes it.
    const auto calls = GetFirstCalls();
    const bool holding = !calls.active.empty();
    const auto& current = holding ? calls.active : calls.outgoing;
    if (current.empty()) {
        ResumeHeldCallIfItExists(calls.held);
        return;
    }

    m_logger.WriteLog(LogLevel::Info, (holding ? "Holding call ->" : "Ending call ->") + current);
    // The request and the condition below must be chosen alike: a hold is answered by CALL_HELD
    // and an end by CALL_ENDED, and a wait for the other report would not be released by this
    // request.
    const Request leave = holding ? &ICallControlListener::OnHoldCall : &ICallControlListener::OnEndCall;
    const SequenceCondition left{holding ? SequenceConditionType::CALL_HELD : SequenceConditionType::CALL_ENDED,
                                 current};
    const auto leaveCurrent = [&] { (m_pCallControlListener->*leave)(current); };

    // Ringing calls are tried first. With call 3 active, 7 ringing and 5 held, 3 is put on hold, 7
    // is accepted once 3 is reported held, and 5 stays held.
    if (!calls.incoming.empty() && m_pCallEventSequencer) {
        Sequence(&ICallControlListener::OnAcceptCall, calls.incoming, left);
        leaveCurrent();
        m_logger.WriteLog(LogLevel::Info, "Scheduling accept call ->" + calls.incoming);
    } else if (!calls.incoming.empty()) {
        leaveCurrent();
        AcceptIncomingCallIfItExists(calls.incoming);
    } else if (!calls.held.empty() && holding && m_pCallEventSequencer) {
        Sequence(&ICallControlListener::OnResumeCall, calls.held, left);
        leaveCurrent();
        m_logger.WriteLog(LogLevel::Info, "Scheduling resume call ->" + calls.held);
    } else {
        // Reached without a ringing call, when nothing is held, when an outgoing call is given up,
        // or when there is no sequencer. The resume then waits for no report and depends on the
        // call still being held.
        leaveCurrent();
        ResumeHeldCallIfItExists(calls.held);
    }
}

void CHeadsetEventHandler::DropEvent() {
    m_logger.WriteLog(LogLevel::Info, "Processing Drop event");
    const auto incoming = GetFirstCallOfStateInList(CallState::Incoming);
    // Tests the listener itself instead of calling CheckListener. Only a ringing call is rejected;
    // active, outgoing and held calls are left as they are.
    if (!incoming.empty() && m_pCallControlListener) {
        m_logger.WriteLog(LogLevel::Info, "Rejecting call ->" + incoming);
        m_pCallControlListener->OnRejectCall(incoming);
    }
}

// Reads the list anew instead of relying on the id found earlier. The listener is used untested,
// so callers must have checked it.
void CHeadsetEventHandler::AcceptIncomingCallIfItExists(const std::string& incoming) {
    if (IsInState(m_pCallContext->GetCallList(), incoming, CallState::Incoming)) {
        m_logger.WriteLog(LogLevel::Info, "Accepting call ->" + incoming);
        m_pCallControlListener->OnAcceptCall(incoming);
    }
}

void CHeadsetEventHandler::AcceptIncomingCallIfItExistsCallSequencerEnabled(const std::string& incoming,
                                                                            const std::string& active,
                                                                            const std::string& outgoing) {
    for (const auto& current : {active, outgoing}) {
        // With call 7 ringing and call 3 active, the accept of 7 is sequenced to wait for the end
        // of 3. An empty id on either side makes no request.
        if (!incoming.empty() && !current.empty()) {
            Sequence(&ICallControlListener::OnAcceptCall, incoming, {SequenceConditionType::CALL_ENDED, current});
        }
    }
}

void CHeadsetEventHandler::ResumeHeldCallIfItExists(const std::string& held) {
    if (IsInState(m_pCallContext->GetCallList(), held, CallState::Held)) {
        m_logger.WriteLog(LogLevel::Info, "Resuming call ->" + held);
        m_pCallControlListener->OnResumeCall(held);
    }
}

// Needs a sequencer, which the callers test for. The action may run after the button's handler has
// returned, so it captures its own copy of the id and the listener pointer, and nothing that
// refers to this handler.
void CHeadsetEventHandler::Sequence(Request request, const std::string& callId, const SequenceCondition& release) {
    m_pCallEventSequencer->SequenceCallEvent(
        {.action = [listener = m_pCallControlListener, request, callId] { (listener->*request)(callId); },
         .timeoutMs = kSequenceTimeoutMs,
         .condition = release.condition,
         .callId = release.callId});
}

CHeadsetEventHandler::FirstCalls CHeadsetEventHandler::GetFirstCalls() const {
    return {.incoming = GetFirstCallOfStateInList(CallState::Incoming),
            .outgoing = GetFirstCallOfStateInList(CallState::Outgoing),
            .active = GetFirstCallOfStateInList(CallState::Active),
            .held = GetFirstHeldCallInList()};
}

std::string CHeadsetEventHandler::GetFirstCallOfStateInList(CallState state) const {
    return EarliestCall(m_pCallContext->GetCallList(), state, &CallObject::startTime);
}

// Goes by the time of the hold, not the start: a call begun at 10:00 and held at 10:20 loses to
// one begun at 10:05 and held at 10:10.
std::string CHeadsetEventHandler::GetFirstHeldCallInList() const {
    return EarliestCall(m_pCallContext->GetCallList(), CallState::Held, &CallObject::holdTime);
}

}  // namespace wardline
