// News of the headsets, and the buttons that act on no particular call.
#include "wardline/headset/HeadsetEventHandler.h"

#include <utility>

#include "sdk/executor/TaskLock.h"

namespace wardline {
namespace {

using sdk::LogLevel;

std::string MuteText(bool mute) {
    return mute ? "Mute" : "Unmute";
}

}  // namespace

CHeadsetEventHandler::CHeadsetEventHandler(std::shared_ptr<IReadOnlyCallContext> callContext, sdk::ILogger& logger,
                                           std::shared_ptr<ICallEventSequencer> sequencer,
                                           sdk::ICallControlListener* listener,
                                           std::shared_ptr<IHeadsetController> headsetController)
    : m_pCallContext(std::move(callContext)),
      m_logger(logger),
      m_pCallEventSequencer(std::move(sequencer)),
      m_pHeadsetController(std::move(headsetController)),
      m_pCallControlListener(listener) {}

bool CHeadsetEventHandler::CheckListener() const {
    if (!m_pCallControlListener) {
        m_logger.WriteLog(LogLevel::Error, "Call Control Listener interface returns nullptr");
    }
    return m_pCallControlListener != nullptr;
}

void CHeadsetEventHandler::HeadsetConnectEvent(const sdk::DeviceInfo& info, bool connected) {
    sdk::CTaskLock::AssertHeld();
    if (!CheckListener()) {
        return;
    }
    const auto device = info.instanceId + "], DeviceName:[" + info.productName + "], SerialNo:[" + info.serialNumber +
                        "], PID:[" + std::to_string(info.pid) + "], VID:[" + std::to_string(info.vid) + "]";
    if (connected) {
        m_logger.WriteLog(LogLevel::Info, "[HeadsetConnectEvent]Headset connected InstanceId:[" + device);
        m_pCallControlListener->OnHeadsetAvailable(info);
    } else {
        m_logger.WriteLog(LogLevel::Info, "[HeadsetConnectEvent]Headset disconnected InstanceId:[" + device);
        m_pCallControlListener->OnHeadsetRemoved(info);
    }
}

void CHeadsetEventHandler::ActiveDeviceChangeEvent(const sdk::DeviceInfo& info, bool set) {
    sdk::CTaskLock::AssertHeld();
    if (!CheckListener()) {
        return;
    }
    if (set) {
        m_logger.WriteLog(LogLevel::Info, "New active device: " + info.instanceId);
        m_pCallControlListener->OnActiveDeviceSet(info);
    } else {
        m_logger.WriteLog(LogLevel::Info, "Clear existing active device");
        m_pCallControlListener->OnActiveDeviceCleared(info);
    }
}

void CHeadsetEventHandler::HeadsetInputEvent(const std::string& deviceInstanceId, HeadsetEvent event, bool value) {
    sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Info, "Received Input Event for " + deviceInstanceId);
    if (deviceInstanceId != m_pHeadsetController->GetActiveDeviceInstanceId(this)) {
        HandleEventFromInactiveHS(deviceInstanceId, event, value);
        return;
    }
    switch (event) {
        case HeadsetEvent::HS_HOOK_SWITCH:
            HookSwitchEvent(deviceInstanceId, value);
            break;
        case HeadsetEvent::HS_FLASH:
            FlashEvent();
            break;
        case HeadsetEvent::HS_MUTE:
            MuteEvent();
            break;
        case HeadsetEvent::HS_REDIAL:
            RedialEvent(deviceInstanceId);
            break;
        case HeadsetEvent::HS_DROP:
            DropEvent();
            break;
        case HeadsetEvent::HS_NONE:
            break;
    }
}

// Lifting the hook of another headset is how a user asks to switch to it; its other buttons mean nothing.
void CHeadsetEventHandler::HandleEventFromInactiveHS(const std::string& deviceInstanceId, HeadsetEvent event,
                                                     bool value) {
    if (event == HeadsetEvent::HS_HOOK_SWITCH && value && m_pCallControlListener) {
        m_logger.WriteLog(LogLevel::Info, "OffHook from Inactive device Received");
        m_pCallControlListener->OnOffHook(deviceInstanceId);
    } else {
        m_logger.WriteLog(LogLevel::Info, "Device is not active device hence ignoring the event  " +
                                              std::to_string(static_cast<int>(event)));
    }
}

void CHeadsetEventHandler::MuteEvent() {
    m_logger.WriteLog(LogLevel::Info, "Processing Mute event");
    ToggleMuteStatus();
    if (m_pCallControlListener) {
        m_pCallControlListener->OnMuteCall(!m_pCallContext->GetMuteStatus());
    }
}

void CHeadsetEventHandler::RedialEvent(const std::string& deviceInstanceId) {
    m_logger.WriteLog(LogLevel::Info, "Processing Redial event");
    if (m_pCallControlListener) {
        m_pCallControlListener->OnRedial(deviceInstanceId);
    }
}

// Acknowledges the button with the state that it asks for, then returns to the true one: only the softphone can change
// that, and it may refuse.
void CHeadsetEventHandler::ToggleMuteStatus() {
    const bool wanted = !m_pCallContext->GetMuteStatus();
    m_logger.WriteLog(LogLevel::Info, "Acknowledge mute status to device: " + MuteText(wanted));
    WriteCallState(wanted);

    const bool actual = m_pCallContext->GetMuteStatus();
    m_logger.WriteLog(LogLevel::Info, "Write actual mute status to device: " + MuteText(actual));
    WriteCallState(actual);
}

// Reads the calls anew each time, since a write may call the platform listener. Do-not-disturb is not known here.
void CHeadsetEventHandler::WriteCallState(bool mute) {
    const auto& calls = m_pCallContext->GetCallList();
    const bool offHook = HasCall(calls, CallState::Outgoing) || HasCall(calls, CallState::Active);
    m_pHeadsetController->WriteToDevice({nullptr, this}, offHook, HasCall(calls, CallState::Held),
                                        HasCall(calls, CallState::Incoming), mute);
}

}  // namespace wardline
