// What the handler shows on the busylights.
#include "sdk/logging/LogText.h"
#include "wardline/sessions/CustomPresence.h"
#include "wardline/sessions/SoftphoneEventHandler.h"

namespace wardline {

using telk_sdk::busylight::CallStates;
using telk_sdk::busylight::StateInfo;

void CSoftphoneEventHandler::SetPresentingContentStatus(bool presenting) {
    LogInfo("Presenting status: " + sdk::FlagText(presenting));
    // Stored even without a busylight controller. The check that follows also keeps UpdateBLState
    // from logging its error for a missing controller.
    m_bPresentingContent = presenting;
    if (m_pBLController) {
        UpdateBLState(false);
    }
}

void CSoftphoneEventHandler::SetIMNotificationEvent() {
    LogInfo("SetIMNotificationEvent");
    if (m_pBLController) {
        // The notification is not stored: it is true for this one update, and the other callers
        // pass false, so the next call, presence or presenting change sends it as false again.
        UpdateBLState(true);
    }
}

void CSoftphoneEventHandler::SetPresenceStatus(const std::string& presence) {
    // Without a controller the presence is neither parsed nor stored, unlike the presenting flag.
    if (!m_pBLController) {
        return;
    }
    if (const auto custom = ParseCustomPresence(presence)) {
        LogInfo("CustomPresenceStatus:" + custom->name);
        LogInfo("CustomColor:" + custom->colour);
        LogInfo("CustomPattern:" + custom->pattern);
        m_presenceStatus = custom->name.empty() ? "None" : custom->name;
        // The colour and pattern are handed over under the same name that UpdateBLState then sends
        // as the presence, "None" for an empty name. They go first, so the controller has them
        // before the state that refers to that name.
        m_pBLController->SetBLControlPresenceStatus(m_presenceStatus, custom->colour, custom->pattern);
    } else {
        LogInfo("PresenceStatus:" + presence);
        m_presenceStatus = presence;
    }
    UpdateBLState(false);
}

void CSoftphoneEventHandler::UpdateBLState(bool imNotification) {
    if (!m_pBLController) {
        m_logger.WriteLog(sdk::LogLevel::Error, "BL Controller instance is invalid...");
        return;
    }
    const auto& calls = m_pCallContext->GetCallList();
    // The derived value carries just the call state; the remaining fields are filled in below from
    // what the handler has stored. The presence is an empty string until SetPresenceStatus has
    // stored one.
    auto info = DeriveBLCallState(HasCall(calls, CallState::Incoming), HasCall(calls, CallState::Outgoing),
                                  HasCall(calls, CallState::Active), HasCall(calls, CallState::Held));
    info.softphoneName = m_softphoneInfo.softphoneName;
    info.presence = m_presenceStatus;
    info.imNotification = imNotification;
    info.presentingContent = m_bPresentingContent;

    LogInfo("[UpdateBLState]Update Final State For Busy Light with Call State:[" +
            std::to_string(static_cast<unsigned>(info.callState)) + "], Softphone Name:[" + info.softphoneName + "]");
    m_pBLController->HandleStateInfo(info);
}

// Reduces the four flags to one state, so the order of the rows matters: a combined rule must
// stand before the single ones it contains. Active and held together give CALL_ACTIVE_HOLD, which
// could not be reached if the plain active row came first. Incoming outranks the rest, so
// incoming, active and held give CALL_INCOMING_ACTIVE, and outgoing with held gives CALL_OUTGOING.
StateInfo CSoftphoneEventHandler::DeriveBLCallState(bool incoming, bool outgoing, bool active, bool held) const {
    // The first rule that holds decides.
    const struct {
        bool holds;
        CallStates state;
        const char* line;
    } rules[] = {
        {incoming && active, CallStates::CALL_INCOMING_ACTIVE, "[DeriveBLCallState]Active Incoming"},
        {incoming, CallStates::CALL_INCOMING, "[DeriveBLCallState]Incoming Call"},
        {outgoing, CallStates::CALL_OUTGOING, "[DeriveBLCallState]Outgoing Call"},
        {active && held, CallStates::CALL_ACTIVE_HOLD, "[DeriveBLCallState]Active Hold"},
        {active, CallStates::CALL_ACTIVE, "[DeriveBLCallState]Active Call"},
        {held, CallStates::CALL_HOLD, "[DeriveBLCallState]Hold Call"},
    };
    for (const auto& rule : rules) {
        if (rule.holds) {
            LogInfo(rule.line);
            return {.callState = rule.state};
        }
    }
    // No call in any of the four states, as with an empty list: the default StateInfo is returned
    // and no line is logged.
    return {};
}

}  // namespace wardline
