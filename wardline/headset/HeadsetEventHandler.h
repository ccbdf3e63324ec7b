#pragma once

#include <memory>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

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

    void HeadsetConnectEvent(const sdk::DeviceInfo& info, bool connected) override;
    void ActiveDeviceChangeEvent(const sdk::DeviceInfo& info, bool set) override;
    void HeadsetInputEvent(const std::string& deviceInstanceId, HeadsetEvent event, bool value) override;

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
    bool CheckListener() const;
    void HandleEventFromInactiveHS(const std::string& deviceInstanceId, HeadsetEvent event, bool value);
    void MuteEvent();
    void RedialEvent(const std::string& deviceInstanceId);
    void ToggleMuteStatus();
    void WriteCallState(bool mute);

    // The buttons that act on calls: HeadsetEventHandlerCalls.cpp.
    void HookSwitchEvent(const std::string& deviceInstanceId, bool offHook);
    void OffHookEvent(const std::string& deviceInstanceId, const FirstCalls& calls);
    void OnHookEvent(const FirstCalls& calls);
    void FlashEvent();
    void DropEvent();
    void AcceptIncomingCallIfItExists(const std::string& incoming);
    void AcceptIncomingCallIfItExistsCallSequencerEnabled(const std::string& incoming, const std::string& active,
                                                          const std::string& outgoing);
    void ResumeHeldCallIfItExists(const std::string& held);
    void Sequence(Request request, const std::string& callId, const SequenceCondition& release);
    FirstCalls GetFirstCalls() const;
    std::string GetFirstCallOfStateInList(CallState state) const;
    std::string GetFirstHeldCallInList() const;

    const std::shared_ptr<IReadOnlyCallContext> m_pCallContext;
    sdk::ILogger& m_logger;
    const std::shared_ptr<ICallEventSequencer> m_pCallEventSequencer;
    const std::shared_ptr<IHeadsetController> m_pHeadsetController;
    sdk::ICallControlListener* const m_pCallControlListener;
};

}  // namespace wardline
