#pragma once

#include <memory>
#include <string>

#include <telk/ISoftphoneEventHandler.h>

#include "util/Mutex.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// The handler that a softphone holds: turns each call into a task that makes the same call on the wrapped handler.
// Any thread may call it.
//
// The tasks do not own the wrapped handler; its call-control interface keeps it until they have run.
class CSoftphoneEventHandlerExecutor final : public sdk::ISoftphoneEventHandler {
public:
    // Over an empty pointer every call does nothing.
    explicit CSoftphoneEventHandlerExecutor(std::shared_ptr<sdk::ISoftphoneEventHandler> wrappedHandler);

    void ResetSoftphoneHandler() override;
    void SendLoginEvent() override;
    void SendLogoutEvent() override;
    void SendOutgoingCallEvent(const std::string& callId) override;
    void SendIncomingCallEvent(const std::string& callId) override;
    void SendActiveCallEvent(const std::string& callId) override;
    void SendHoldCallEvent(const std::string& callId) override;
    void SendEndCallEvent(const std::string& callId) override;
    void SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) override;
    void SendMuteStatus(bool mute) override;
    void RequestSystemInformation() override;
    void SetPresentingContentStatus(bool presenting) override;
    void SetIMNotificationEvent() override;
    void SetPresenceStatus(const std::string& presence) override;
    void SetDNDStatus(bool dnd) override;

private:
    template <typename Operation, typename... Arguments>
    void Forward(Operation operation, const Arguments&... arguments) const;
    template <typename Operation, typename... Arguments>
    void AddTaskToExecutor(Operation operation, const Arguments&... arguments) const REQUIRES(m_mutex);

    // Held while a task is queued, so that none follows the reset.
    mutable telk::Mutex m_mutex;
    std::shared_ptr<sdk::ISoftphoneEventHandler> m_pWrappedHandler GUARDED_BY(m_mutex);  // Empty after the reset.
};

}  // namespace wardline
