#include "wardline/headset/CallEventSequencer.h"

#include <algorithm>

#include "sdk/executor/TaskLock.h"

namespace wardline {
namespace {

using sdk::LogLevel;
using std::chrono::milliseconds;

constexpr milliseconds kLongestOverdue{2000};

}  // namespace

void CCallEventSequencer::SequenceCallEvent(const CallEvent& event) {
    sdk::CTaskLock::AssertHeld();
    m_callEvents.emplace(m_now() + milliseconds(event.timeoutMs), event);
}

void CCallEventSequencer::TriggerSequenceCondition(const SequenceCondition& report) {
    sdk::CTaskLock::AssertHeld();
    RemoveTimedOutEvents();
    const auto found = std::find_if(m_callEvents.begin(), m_callEvents.end(), [&report](const auto& entry) {
        return entry.second.condition == report.condition && entry.second.callId == report.callId;
    });
    if (found == m_callEvents.end()) {
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Call sequence matched " + report.callId);
    // Out of the map first: the action calls the softphone, whose next report may arrive before it returns.
    m_callEvents.extract(found).mapped().action();
}

void CCallEventSequencer::RemoveTimedOutEvents() {
    m_currentTime = m_now();
    while (!m_callEvents.empty() && IsEventTimedOut(m_callEvents.begin()->first)) {
        const auto& event = m_callEvents.begin()->second;
        const char* condition = event.condition == SequenceConditionType::CALL_HELD ? "CALL_HELD" : "CALL_ENDED";
        m_pLogger.WriteLog(LogLevel::Info,
                           "Call sequence removed for call ID " + event.callId + "Call Event is " + condition);
        m_callEvents.erase(m_callEvents.begin());
    }
}

bool CCallEventSequencer::IsEventTimedOut(Clock::time_point dueTime) const {
    return std::chrono::duration_cast<milliseconds>(m_currentTime - dueTime) > kLongestOverdue;
}

}  // namespace wardline
