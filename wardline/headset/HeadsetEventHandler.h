#pragma once

#include <memory>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/ICallContext.h"
#include "wardline/headset/ICallEventSequencer.h"
#include "wardline/headset/IHeadsetController.h"
#include "wardline/headset/IHeadsetEventListener.h"

namespace wardline {

// Passes news of the headsets on to one softphone, and turns their buttons into requests to it. It keeps no state: each
// decision follows from the softphone's calls at that moment.
//
// Shared by the softphone's interface and its session, and called under CTaskLock.
class CHeadsetEventHandler final : public IHeadsetEventListener {
public:
    // Without a sequencer the two requests of one button follow each other at once. The listener may be null.
    CHeadsetEventHandler(std::shared_ptr<IReadOnlyCallContext> callContext, sdk::ILogger& logger,
                         std::shared_ptr<ICallEventSequencer> sequencer, sdk::ICallControlListener* listener,
                         std::shared_ptr<IHeadsetController> headsetController);

    void HeadsetConnectEvent(const sdk::DeviceInfo& info, bool connected) override REQUIRES(sdk::kTaskLock);
    void ActiveDeviceChangeEvent(const sdk::DeviceInfo& info, bool set) override REQUIRES(sdk::kTaskLock);
    void HeadsetInputEvent(const std::string& deviceInstanceId, HeadsetEvent event, bool value) override
        REQUIRES(sdk::kTaskLock);

private:
    using Request = void (sdk::ICallControlListener::*)(const std::string& callId);

    // The call of each state that a button acts on; empty where there is none.
    struct FirstCalls {
        std::string incoming;
        std::string outgoing;
        std::string active;
        std::string held;
    };

    // Logs an error when there is none.
    bool CheckListener() const REQUIRES(sdk::kTaskLock);
    void HandleEventFromInactiveHS(const std::string& deviceInstanceId, HeadsetEvent event, bool value)
        REQUIRES(sdk::kTaskLock);
    void MuteEvent() REQUIRES(sdk::kTaskLock);
    void RedialEvent(const std::string& deviceInstanceId) REQUIRES(sdk::kTaskLock);
    void ToggleMuteStatus() REQUIRES(sdk::kTaskLock);
    void WriteCallState(bool mute) REQUIRES(sdk::kTaskLock);

    // The buttons that act on calls: HeadsetEventHandlerCalls.cpp.
    void HookSwitchEvent(const std::string& deviceInstanceId, bool offHook) REQUIRES(sdk::kTaskLock);
    void OffHookEvent(const std::string& deviceInstanceId, const FirstCalls& calls) REQUIRES(sdk::kTaskLock);
    void OnHookEvent(const FirstCalls& calls) REQUIRES(sdk::kTaskLock);
    void FlashEvent() REQUIRES(sdk::kTaskLock);
    void DropEvent() REQUIRES(sdk::kTaskLock);
    void AcceptIncomingCallIfItExists(const std::string& incoming) REQUIRES(sdk::kTaskLock);
    void AcceptIncomingCallIfItExistsCallSequencerEnabled(const std::string& incoming, const std::string& active,
                                                          const std::string& outgoing) REQUIRES(sdk::kTaskLock);
    void ResumeHeldCallIfItExists(const std::string& held) REQUIRES(sdk::kTaskLock);
    void Sequence(Request request, const std::string& callId, const SequenceCondition& release)
        REQUIRES(sdk::kTaskLock);
    FirstCalls GetFirstCalls() const REQUIRES(sdk::kTaskLock);
    std::string GetFirstCallOfStateInList(CallState state) const REQUIRES(sdk::kTaskLock);
    std::string GetFirstHeldCallInList() const REQUIRES(sdk::kTaskLock);

    const std::shared_ptr<IReadOnlyCallContext> m_pCallContext;
    sdk::ILogger& m_logger;
    const std::shared_ptr<ICallEventSequencer> m_pCallEventSequencer;
    const std::shared_ptr<IHeadsetController> m_pHeadsetController;
    sdk::ICallControlListener* const m_pCallControlListener;
};

}  // namespace wardline
