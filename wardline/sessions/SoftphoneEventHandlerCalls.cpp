// How the softphone's call reports change its call list.
#include <algorithm>
#include <chrono>

#include "wardline/sessions/CallTimes.h"
#include "wardline/sessions/SoftphoneEventHandler.h"

namespace wardline {
namespace {

using std::chrono::steady_clock;

// Gives end() when the id is absent. UpdateCallState adds a call only in that case, which keeps
// ids unique in the list. Use the result before anything else can change the list.
CallList::iterator FindCall(CallList& calls, const std::string& callId) {
    return std::find_if(calls.begin(), calls.end(), [&](const CallObject& call) { return call.callId == callId; });
}

}  // namespace

void CSoftphoneEventHandler::SendIncomingCallEvent(const std::string& callId) {
    LogInfo("Incoming call " + callId);
    // An incoming call displaces nothing, so it can stand beside an active one. A repeated report
    // leaves the list unchanged and the devices are not written again.
    if (UpdateCallState(callId, CallState::Incoming)) {
        ShowCalls();
    }
}

void CSoftphoneEventHandler::SendOutgoingCallEvent(const std::string& callId) {
    LogInfo("Outgoing call " + callId);
    // Room is made before the new call is entered, so ShowCalls shows both changes at once. With A
    // active and a report for B, A becomes held and B is added as outgoing; the headset then gets
    // off-hook and hold.
    HoldActiveAndEndOutgoing(callId);
    if (UpdateCallState(callId, CallState::Outgoing)) {
        ShowCalls();
    }
}

void CSoftphoneEventHandler::SendActiveCallEvent(const std::string& callId) {
    LogInfo("Call made active " + callId);
    // The call's own id is spared, so an outgoing call that is answered moves from Outgoing to
    // Active instead of being ended.
    HoldActiveAndEndOutgoing(callId);
    if (UpdateCallState(callId, CallState::Active)) {
        ShowCalls();
    }
}

void CSoftphoneEventHandler::SendHoldCallEvent(const std::string& callId) {
    LogInfo("Call held " + callId);
    // A repeated hold report stops here and does not trigger the sequencer again. A hold report
    // for an unknown id adds that call as held.
    if (!UpdateCallState(callId, CallState::Held)) {
        return;
    }
    if (m_pCallEventSequencer) {
        m_pCallEventSequencer->TriggerSequenceCondition({SequenceConditionType::CALL_HELD, callId});
    }
    ShowCalls();
}

void CSoftphoneEventHandler::SendEndCallEvent(const std::string& callId) {
    LogInfo("End call " + callId);
    auto& calls = m_pCallContext->GetCallList();
    // The condition is triggered only for a call that is in the list, and while it is still there.
    // The position found is not kept: FinishCall searches again, since the list may have changed
    // during the trigger.
    if (m_pCallEventSequencer && FindCall(calls, callId) != calls.end()) {
        m_pCallEventSequencer->TriggerSequenceCondition({SequenceConditionType::CALL_ENDED, callId});
    }
    FinishCall(callId);
    ShowCalls();
}

bool CSoftphoneEventHandler::UpdateCallState(const std::string& callId, CallState state) const {
    auto& calls = m_pCallContext->GetCallList();
    const auto call = FindCall(calls, callId);
    const auto now = steady_clock::now();

    if (call == calls.end()) {
        LogInfo("New call " + callId + " added with state " + CallStateToString(state));
        // The direction is fixed by the first report: only a call first seen as Outgoing counts as
        // outgoing, while one first seen as Active or Held counts as incoming. Later state changes
        // leave it alone, and the call report uses it.
        calls.push_back({callId, state, state != CallState::Outgoing, now, now});
        return true;
    }
    if (call->state == state) {
        m_logger.WriteLog(sdk::LogLevel::Warning,
                          "Call " + callId + " with same state  " + CallStateToString(state) + " already exists");
        return false;
    }
    LogInfo("Existing call " + callId + " state changed from " + CallStateToString(call->state) + " to " +
            CallStateToString(state));
    call->state = state;
    if (state == CallState::Held) {
        call->holdTime = now;
    }
    return true;
}

void CSoftphoneEventHandler::HoldActiveAndEndOutgoing(const std::string& callId) const {
    auto& calls = m_pCallContext->GetCallList();
    const auto findDisplaced = [&] {
        return std::find_if(calls.begin(), calls.end(), [&](const CallObject& call) {
            return call.callId != callId && (call.state == CallState::Active || call.state == CallState::Outgoing);
        });
    };

    // Each pass searches from the start, because the listener calls can bring in reports that
    // change the list. A handled call is held or gone and no longer matches. With A active, B
    // outgoing and a report for C, A is held and B is finished, and the listener is told of each.
    for (auto call = findDisplaced(); call != calls.end(); call = findDisplaced()) {
        // A copy, because the entry is erased in the outgoing branch and the id is still needed
        // for the log and the listener.
        const auto id = call->callId;
        if (call->state == CallState::Active) {
            call->state = CallState::Held;
            LogInfo("Hold the Active Call: " + id);
            if (m_pCallControlListener) {
                m_pCallControlListener->OnHoldCall(id);
            }
        } else {
            LogInfo("Removing existing Outgoing Call: " + id);
            // The call leaves the list before the listener is told, so an end report that comes
            // back for this id finds nothing and the call is not reported twice.
            FinishCall(id);
            if (m_pCallControlListener) {
                LogInfo("Notifying EndCall for Outgoing Call: " + id);
                m_pCallControlListener->OnEndCall(id);
            }
        }
    }
}

void CSoftphoneEventHandler::FinishCall(const std::string& callId) const {
    auto& calls = m_pCallContext->GetCallList();
    if (const auto call = FindCall(calls, callId); call != calls.end()) {
        // Copied before the erase, which destroys the entry, and reported after it, so the call is
        // already off the list when the headset controller is called.
        const auto finished = *call;
        calls.erase(call);
        SendCallReport(finished);
    }
}

void CSoftphoneEventHandler::SendCallReport(const CallObject& call) const {
    if (!m_pHeadsetController) {
        return;
    }
    // The steady clock measures the length, so a change of the system time during the call does
    // not distort it. It counts from the first report of the call, ringing and holds included: 90
    // seconds give 90000 ms. The system clock only supplies the present time from which start and
    // end are worked out.
    const auto duration = std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - call.startTime);
    const auto [start, end] = GetStartAndEndTime(std::chrono::system_clock::now(), duration);
    m_pHeadsetController->SendCallDetails(m_softphoneInfo.softphoneName, {}, call.isIncoming ? "Incoming" : "Outgoing",
                                          start, end);
}

void CSoftphoneEventHandler::ShowCalls() {
    UpdateHeadsetState();
    UpdateBLState(false);
}

}  // namespace wardline
