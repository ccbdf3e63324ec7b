/*
 * Carries a softphone's reports from the calling thread to the task queue. Each public method
 * except the reset passes a member function pointer and its arguments to Forward, which takes the
 * mutex and lets AddTaskToExecutor queue a task that makes the call through the interface. The
 * mutex guards the pointer to the wrapped handler and also fixes the order in which tasks are
 * queued. The reset is the last task queued, since it empties that pointer under the same lock.
 */
#include "wardline/sessions/SoftphoneEventHandlerExecutor.h"

#include <utility>

#include "sdk/executor/TaskExecutor.h"

namespace wardline {

CSoftphoneEventHandlerExecutor::CSoftphoneEventHandlerExecutor(
    std::shared_ptr<sdk::ISoftphoneEventHandler> wrappedHandler)
    : m_pWrappedHandler(std::move(wrappedHandler)) {}

// The arguments are copied into the task, because the caller's strings may be gone by the time it
// runs. The task is given a weak pointer, so a waiting task does not prolong the handler's life.
// With an empty pointer nothing is queued.
template <typename Operation, typename... Arguments>
void CSoftphoneEventHandlerExecutor::AddTaskToExecutor(Operation operation, const Arguments&... arguments) const {
    if (m_pWrappedHandler) {
        sdk::AddTaskFor(
            std::weak_ptr(m_pWrappedHandler),
            [operation, ... copies = arguments](ISoftphoneEventHandler& handler) { (handler.*operation)(copies...); });
    }
}

template <typename Operation, typename... Arguments>
void CSoftphoneEventHandlerExecutor::Forward(Operation operation, const Arguments&... arguments) const {
    // The lock spans both the pointer check and the queueing. A reset on another thread therefore
    // comes wholly before this report, which is then dropped, or wholly after it.
    const telk::MutexLock lock(m_mutex);
    AddTaskToExecutor(operation, arguments...);
}

void CSoftphoneEventHandlerExecutor::ResetSoftphoneHandler() {
    const telk::MutexLock lock(m_mutex);
    // Queued directly and not through Forward, which would release the mutex before the pointer is
    // emptied and let another report in between. It must also come before the pointer is emptied,
    // or no reset task would be queued. A second reset finds the pointer empty and does nothing.
    AddTaskToExecutor(&ISoftphoneEventHandler::ResetSoftphoneHandler);
    m_pWrappedHandler.reset();
}

void CSoftphoneEventHandlerExecutor::SendLoginEvent() {
    // No login state is kept here; a repeated login is queued like any other report and left to
    // the wrapped handler.
    Forward(&ISoftphoneEventHandler::SendLoginEvent);
}

void CSoftphoneEventHandlerExecutor::SendLogoutEvent() {
    Forward(&ISoftphoneEventHandler::SendLogoutEvent);
}

void CSoftphoneEventHandlerExecutor::SendOutgoingCallEvent(const std::string& callId) {
    Forward(&ISoftphoneEventHandler::SendOutgoingCallEvent, callId);
}

void CSoftphoneEventHandlerExecutor::SendIncomingCallEvent(const std::string& callId) {
    Forward(&ISoftphoneEventHandler::SendIncomingCallEvent, callId);
}

void CSoftphoneEventHandlerExecutor::SendActiveCallEvent(const std::string& callId) {
    Forward(&ISoftphoneEventHandler::SendActiveCallEvent, callId);
}

void CSoftphoneEventHandlerExecutor::SendHoldCallEvent(const std::string& callId) {
    Forward(&ISoftphoneEventHandler::SendHoldCallEvent, callId);
}

void CSoftphoneEventHandlerExecutor::SendEndCallEvent(const std::string& callId) {
    Forward(&ISoftphoneEventHandler::SendEndCallEvent, callId);
}

void CSoftphoneEventHandlerExecutor::SendActiveDeviceChanged(bool supportedDevice,
                                                             const std::string& deviceInstanceId) {
    // Both values travel in one task, so the flag and the id it belongs to cannot be separated by
    // another report.
    Forward(&ISoftphoneEventHandler::SendActiveDeviceChanged, supportedDevice, deviceInstanceId);
}

void CSoftphoneEventHandlerExecutor::SendMuteStatus(bool mute) {
    Forward(&ISoftphoneEventHandler::SendMuteStatus, mute);
}

void CSoftphoneEventHandlerExecutor::RequestSystemInformation() {
    Forward(&ISoftphoneEventHandler::RequestSystemInformation);
}

void CSoftphoneEventHandlerExecutor::SetPresentingContentStatus(bool presenting) {
    Forward(&ISoftphoneEventHandler::SetPresentingContentStatus, presenting);
}

void CSoftphoneEventHandlerExecutor::SetIMNotificationEvent() {
    Forward(&ISoftphoneEventHandler::SetIMNotificationEvent);
}

void CSoftphoneEventHandlerExecutor::SetPresenceStatus(const std::string& presence) {
    // The text is passed on unparsed; splitting a custom presence into name, colour and pattern is
    // left to the wrapped handler.
    Forward(&ISoftphoneEventHandler::SetPresenceStatus, presence);
}

void CSoftphoneEventHandlerExecutor::SetDNDStatus(bool dnd) {
    Forward(&ISoftphoneEventHandler::SetDNDStatus, dnd);
}

}  // namespace wardline
