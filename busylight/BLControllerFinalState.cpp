// From the records of all softphones to the name of the one state to show.
#include <algorithm>
#include <iterator>

#include "busylight/BLController.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"

namespace telk_sdk::busylight {
namespace {

// From the highest to the lowest.
constexpr std::string_view kCallStateRanking[] = {INCOMINGCALL, OUTGOINGCALL, PRESENTING, INACALL};

constexpr std::string_view kNoDefaultSoftphone = "None";

// A call state that the map does not know counts as UNDEFINED, which ProcessCallStates skips.
CallStates CallStateOf(const BLStateInfo& record) {
    return ValueOf(g_CallStatesMap, record.callState, CallStates::UNDEFINED);
}

// Content presented during a call that is merely on hold does not count.
bool PresentsInActiveCall(const BLStateInfo& record) {
    const auto state = CallStateOf(record);
    return record.presentingContent && (state == CallStates::CALL_ACTIVE || state == CallStates::CALL_ACTIVE_HOLD);
}

}  // namespace

// The name also serves as the presence softphone at once; the next derivation clears it and works
// it out anew.
void CBLController::SetDefaultSoftphone(const std::string& softphoneName) {
    sdk::CTaskLock::AssertHeld();
    m_strDefaultSoftphone = softphoneName;
    m_strPresenceSoftphone = softphoneName;
    Log(LogLevel::Info, "[SetDefaultSoftphone] New default softphone " + softphoneName);
    WriteToBLDevice();
}

// Reports the last derivation without making a new one. The state can be IMNOTIFICATION instead of
// a presence, and it is kept even while a call is what the busylights show.
std::string CBLController::GetBLPresenceState(std::string& softphoneName) const {
    sdk::CTaskLock::AssertHeld();
    softphoneName = m_strPresenceSoftphone;
    return m_strBLPresenceState;
}

// Derives the call state first, then lets a notification or else the presence compete with it.
// With one softphone at CALL_INCOMING and another with a notification, a priority setting of
// INCOMINGCALL gives IMNOTIFICATION without ringing, while the setting IMNOTIFICATION gives
// INCOMINGCALL with ringing.
void CBLController::GetBusylightFinalState(bool& ringOn) {
    m_strPresenceSoftphone.clear();
    ringOn = false;

    std::string callState;
    bool showCall = GetStateFromCallList(callState, ringOn);
    if (IsIMNotificationPresent(m_strPresenceSoftphone)) {
        Log(LogLevel::Info, "IM Notification event for softphone: " + m_strPresenceSoftphone);
        m_strBLPresenceState = IMNOTIFICATION;
        showCall = showCall && IsPrioritizeCallStateOverIM(callState);
    } else {
        m_strBLPresenceState = GetStateFromPresenceState(m_strPresenceSoftphone);
        Log(LogLevel::Info, "Presence state " + m_strBLPresenceState + " for softphone: " + m_strPresenceSoftphone);
    }

    // A call hidden behind a notification must not ring either.
    ringOn = ringOn && showCall;
    m_strFinalState = showCall ? callState : m_strBLPresenceState;
    Log(LogLevel::Info, "Final state is " + m_strFinalState);
}

// Returns false and leaves both outputs untouched when no softphone has a call, so the caller sets
// `ringOn` beforehand.
bool CBLController::GetStateFromCallList(std::string& callState, bool& ringOn) const {
    bool incoming = false;
    bool outgoing = false;
    bool active = false;
    bool inCall = false;
    if (!ProcessCallStates(incoming, outgoing, active, inCall)) {
        return false;
    }

    if (incoming) {
        callState = INCOMINGCALL;
        // An active call on any softphone silences the ring but not the state: CALL_ACTIVE on one
        // and CALL_INCOMING on another show INCOMINGCALL silently. A held call sets only `inCall`,
        // so beside CALL_HOLD the incoming call does ring.
        ringOn = !active;
    } else if (outgoing) {
        callState = OUTGOINGCALL;
    } else {
        const bool presenting = std::any_of(m_mapBLStateInfo.begin(), m_mapBLStateInfo.end(),
                                            [](const auto& entry) { return PresentsInActiveCall(*entry.second); });
        callState = presenting ? PRESENTING : INACALL;
    }
    Log(LogLevel::Info, "Call state derived: " + callState + " Ringing pattern ON: " + sdk::FlagText(ringOn));
    return true;
}

// Only ever raises the flags, so they must come in as false. `active` is missing from the result
// because it is never raised without `inCall`.
bool CBLController::ProcessCallStates(bool& incoming, bool& outgoing, bool& active, bool& inCall) const {
    for (const auto& [name, record] : m_mapBLStateInfo) {
        switch (CallStateOf(*record)) {
            case CallStates::UNDEFINED:
                break;
            case CallStates::CALL_INCOMING:
                incoming = true;
                break;
            case CallStates::CALL_OUTGOING:
                outgoing = true;
                break;
            case CallStates::CALL_ACTIVE:
            case CallStates::CALL_ACTIVE_HOLD:
                active = inCall = true;
                break;
            case CallStates::CALL_HOLD:
                inCall = true;
                break;
            case CallStates::CALL_INCOMING_ACTIVE:
                incoming = active = inCall = true;
                break;
        }
    }
    return incoming || outgoing || inCall;
}

bool CBLController::IsIMNotificationPresent(std::string& softphone) const {
    // In local mode a default softphone that has reported hides the notifications of the others.
    if (const auto* record = m_bUseSharedMemory ? nullptr : FindRecord(m_strDefaultSoftphone)) {
        // The name is filled in even when the answer is false; GetStateFromPresenceState then
        // clears it.
        softphone = m_strDefaultSoftphone;
        return record->imNotification;
    }
    // The map is ordered by name, so of several notifications the alphabetically first softphone's
    // is named.
    for (const auto& [name, record] : m_mapBLStateInfo) {
        if (record->imNotification) {
            softphone = name;
            return true;
        }
    }
    return false;
}

// A notification covers the call state that the setting names and those below it. Any other setting ranks last.
bool CBLController::IsPrioritizeCallStateOverIM(const std::string& callState) const {
    const auto rank = [](std::string_view state) {
        return std::find(std::begin(kCallStateRanking), std::end(kCallStateRanking), state);
    };
    // With the setting PRESENTING at position 2, INCOMINGCALL (0) and OUTGOINGCALL (1) stay
    // visible, while PRESENTING (2) and INACALL (3) are covered, as the comparison is strict.
    return rank(callState) < rank(m_strIMPriorityState);
}

// A default softphone decides alone, in both modes, and counts as AVAILABLE while it has no record
// or no presence. Without one, the latest presence change among all records wins.
std::string CBLController::GetStateFromPresenceState(std::string& softphone) const {
    softphone.clear();
    std::string presence;

    if (!m_strDefaultSoftphone.empty() && m_strDefaultSoftphone != kNoDefaultSoftphone) {
        softphone = m_strDefaultSoftphone;
        const auto* record = FindRecord(m_strDefaultSoftphone);
        presence = record != nullptr && !record->presence.empty() ? record->presence : AVAILABLE;
        if (record != nullptr) {
            Log(LogLevel::Info, "[GetFinalStateFromPresenceState] Presence Status from default SP " + presence);
        } else {
            Log(LogLevel::Info, "[GetFinalStateFromPresenceState] Presence is not set for default SP" + presence);
            Log(LogLevel::Info, "[GetFinalStateFromPresenceState] Final Presence status : " + presence);
        }
        return presence;
    }

    Log(LogLevel::Info, "[GetFinalStateFromPresenceState] Default Softphone is not set");
    std::int64_t latest = 0;
    for (const auto& [name, record] : m_mapBLStateInfo) {
        // Times of 100, 250 and 250 pick the second record, since a tie keeps the earlier name. A
        // record whose time is still 0 is never picked.
        if (record->presenceChangedTime > latest) {
            latest = record->presenceChangedTime;
            presence = record->presence;
            softphone = name;
        }
    }
    // In shared mode an empty presence is passed on as it is, so the final state can be empty
    // there.
    return presence.empty() && !m_bUseSharedMemory ? AVAILABLE : presence;
}

}  // namespace telk_sdk::busylight
