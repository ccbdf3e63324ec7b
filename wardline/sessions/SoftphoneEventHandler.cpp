// The handler's life, its login, and what it shows on the headset.
#include "wardline/sessions/SoftphoneEventHandler.h"

#include <utility>

#include "sdk/logging/LogText.h"
#include "wardline/sessions/Product.h"

namespace wardline {

using sdk::FlagText;
using sdk::LogLevel;

CSoftphoneEventHandler::CSoftphoneEventHandler(std::shared_ptr<IReadWriteCallContext> callContext, sdk::ILogger& logger,
                                               std::shared_ptr<ICallEventSequencer> callEventSequencer,
                                               std::shared_ptr<IHeadsetController> headsetController,
                                               std::shared_ptr<telk_sdk::busylight::IBLController> busylightController,
                                               sdk::ICallControlListener* callControlListener,
                                               ISessionManager& sessionManager, sdk::SoftphoneInfoSt softphoneInfo)
    : m_pCallContext(std::move(callContext)),
      m_logger(logger),
      m_pCallEventSequencer(std::move(callEventSequencer)),
      m_pHeadsetController(std::move(headsetController)),
      m_pBLController(std::move(busylightController)),
      m_pCallControlListener(callControlListener),
      m_sessionManager(sessionManager),
      m_softphoneInfo(std::move(softphoneInfo)) {
    m_logger.WriteLog(LogLevel::Debug, "CSoftphoneEventHandler constructor: " + sdk::AddressText(this));
}

CSoftphoneEventHandler::~CSoftphoneEventHandler() {
    m_logger.WriteLog(LogLevel::Debug, "CSoftphoneEventHandler destructor");
}

// After this the handler still accepts reports and keeps its call list and flags up to date, but
// nothing reaches the devices: UpdateHeadsetState takes its "not updated" branch, UpdateBLState
// returns early and SendCallReport sends nothing. The call context, the sequencer and the listener
// stay in place.
void CSoftphoneEventHandler::ResetSoftphoneHandler() {
    m_logger.WriteLog(LogLevel::Debug, "CSoftphoneEventHandler ResetSoftphoneHandler: " + sdk::AddressText(this));
    m_pHeadsetController.reset();
    m_pBLController.reset();
}

void CSoftphoneEventHandler::SendLoginEvent() {
    LogInfo("SoftphoneEventHandler: Login Event");
    // The exchange sets the flag and yields its old value in one step, so the flag is already true
    // while RequestLogin runs. A second login report, even one that arrives during that call, ends
    // here and does not reach the session manager.
    if (std::exchange(m_bLoggedIn, true)) {
        m_logger.WriteLog(LogLevel::Error, m_softphoneInfo.softphoneName + " is already logged in");
        return;
    }
    m_sessionManager.RequestLogin(m_softphoneInfo.softphoneName, this);
}

void CSoftphoneEventHandler::SendLogoutEvent() {
    LogInfo("SoftphoneEventHandler: Logout Event");
    if (!m_bLoggedIn) {
        m_logger.WriteLog(LogLevel::Error, m_softphoneInfo.softphoneName + " is not logged in");
        return;
    }
    // The list has to be empty before the headset is updated: UpdateHeadsetState then finds no
    // call in any state and writes off-hook, hold and ring as false. Mute is not derived from the
    // calls and keeps its value.
    m_pCallContext->GetCallList().clear();
    UpdateHeadsetState();
    // Cleared before the request, so a logout report that arrives while RequestLogout runs is
    // refused as not logged in.
    m_bLoggedIn = false;
    m_sessionManager.RequestLogout(m_softphoneInfo.softphoneName, this);
}

// A supported device with an empty id changes nothing and logs nothing. An unsupported device is
// replaced by a fixed id whatever its own id was, and no call state is written for it.
void CSoftphoneEventHandler::SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) {
    if (!m_pHeadsetController) {
        return;
    }
    if (!supportedDevice) {
        LogInfo("[SendActiveDeviceChanged]Active device Changed with non supported device:[" + deviceInstanceId + "]");
        m_pHeadsetController->SetActiveDeviceInstanceId(this, UnsupportedDeviceInstanceId);
    } else if (!deviceInstanceId.empty() && m_pHeadsetController->SetActiveDeviceInstanceId(this, deviceInstanceId)) {
        // Reached only if the controller returned true for the new id; the current state is then
        // written straight away, without waiting for the next call report.
        UpdateHeadsetState();
        LogInfo("[SendActiveDeviceChanged]Active Device Changed with SupportedDevice:[" + FlagText(supportedDevice) +
                "], DeviceInstanceId:[" + deviceInstanceId + "]");
    }
}

void CSoftphoneEventHandler::SendMuteStatus(bool mute) {
    LogInfo("Mute Status " + FlagText(mute));
    // UpdateHeadsetState reads the mute status back from the call context, so it must be stored
    // there first.
    m_pCallContext->SetMuteStatus(mute);
    UpdateHeadsetState();
}

// The flag only masks the ring. With one incoming call, true turns ring from true to false, and a
// later false turns it on again, because the call itself stays in the list.
void CSoftphoneEventHandler::SetDNDStatus(bool dnd) {
    LogInfo("[CSoftphoneEventHandler] SetDNDStatus -> " + FlagText(dnd));
    m_bDNDStatus = dnd;
    UpdateHeadsetState();
}

void CSoftphoneEventHandler::RequestSystemInformation() {
    LogInfo("[CSoftphoneEventHandler] RequestSystemInformation ");
    if (m_pCallControlListener) {
        m_pCallControlListener->OnSystemInformation(kProductName, kProductVersion);
    }
}

// Works out the whole headset state afresh from the call context and the DND flag, so callers
// change those first and then call this. It does not compare with the last state written.
void CSoftphoneEventHandler::UpdateHeadsetState() {
    const bool mute = m_pCallContext->GetMuteStatus();
    if (mute) {
        LogInfo("[UpdateHeadsetState]Updating mute state based on SP");
    }
    const auto& calls = m_pCallContext->GetCallList();
    // The three flags are independent. One active and one held call give off-hook and hold both
    // true; a single incoming call gives only ring, and off-hook stays false until that call
    // becomes active.
    const bool offHook = HasCall(calls, CallState::Outgoing) || HasCall(calls, CallState::Active);
    const bool hold = HasCall(calls, CallState::Held);
    const bool ring = HasCall(calls, CallState::Incoming) && !m_bDNDStatus;

    // The flags are plain values taken before this call, so a change to the list during the write
    // does not disturb them. An absent controller and a write that returns false end in the same
    // log line.
    if (m_pHeadsetController && m_pHeadsetController->WriteToDevice({this, nullptr}, offHook, hold, ring, mute)) {
        LogInfo("[UpdateHeadsetState]Headset state is updated with OffHook:[" + FlagText(offHook) + "], Hold:[" +
                FlagText(hold) + "], Ringer:[" + FlagText(ring) + "], Mute:[" + FlagText(mute) + "]");
    } else {
        LogInfo("[UpdateHeadsetState]Headset state is not updated");
    }
}

}  // namespace wardline
