// What the managing application hears, asks and sets.
#include <algorithm>

#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/HeadsetController.h"

namespace wardline {

using sdk::LogLevel;

void CHeadsetController::AddPlatformListener(sdk::IPlatformListener* listener) {
    sdk::CTaskLock::AssertHeld();
    if (!listener) {
        m_pLogger.WriteLog(LogLevel::Error, "Invalid Platform Listener");
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Add Platform Listener");
    m_pPlatformListener = listener;
    m_pLastUsedSoftphoneNotifier->UpdatePlatformListener(listener);
    if (!m_headsets.empty()) {
        listener->OnHeadsetConnected(GetDeviceList());
    }
}

void CHeadsetController::RemovePlatformListener(sdk::IPlatformListener* listener) {
    RemovePlatformListener(listener, false);
}

void CHeadsetController::RemovePlatformListener(sdk::IPlatformListener* listener, bool othersNeedTheHeadsets) {
    sdk::CTaskLock::AssertHeld();
    if (!listener || !m_pPlatformListener) {
        m_pLogger.WriteLog(LogLevel::Error, " Attempt to remove invalid Platform Listener");
    } else if (listener != m_pPlatformListener) {
        m_pLogger.WriteLog(LogLevel::Error, "Recieved mismatched platform listener, hence it is not removed");
    } else {
        m_pPlatformListener = nullptr;
        if (m_clients.empty() && !othersNeedTheHeadsets) {
            m_pLogger.WriteLog(LogLevel::Info, " Resetting headset controller as there are no clients");
            DropHeadsets();
        }
        m_pLastUsedSoftphoneNotifier->UpdatePlatformListener(nullptr);
    }
}

void CHeadsetController::SendCallDetails(const std::string& softphoneName, const std::string& deviceInstanceId,
                                         const std::string& callDirection, const std::string& startTime,
                                         const std::string& endTime) {
    sdk::CTaskLock::AssertHeld();
    if (!m_pPlatformListener) {
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Notifying Call Details");
    const auto* user = softphoneName.empty() ? FindClientWith(&ClientData::activeDeviceId, deviceInstanceId) : nullptr;
    const auto* named = deviceInstanceId.empty() ? FindClientWith(&ClientData::softphoneName, softphoneName) : nullptr;
    const auto name = user ? user->softphoneName : softphoneName;
    const auto instanceId = named ? named->activeDeviceId : deviceInstanceId;
    const auto* headset = FindHeadset(instanceId);
    const auto deviceName = headset ? headset->GetDeviceInfo().productName : std::string();
    m_pPlatformListener->OnCallDetails(name, deviceName, instanceId, callDirection, startTime, endTime);
}

std::string CHeadsetController::GetDeviceState() const {
    sdk::CTaskLock::AssertHeld();
    const bool busy = std::any_of(m_clients.begin(), m_clients.end(), [](const Registration& entry) {
        return !entry.second.isTelephony && entry.second.outputByte != 0;
    });
    return busy ? "Active" : "Idle";
}

std::vector<sdk::DeviceInfo> CHeadsetController::GetDeviceList() const {
    sdk::CTaskLock::AssertHeld();
    std::vector<sdk::DeviceInfo> devices;
    devices.reserve(m_headsets.size());
    for (const auto& [instanceId, headset] : m_headsets) {
        devices.push_back(headset->GetDeviceInfo());
    }
    return devices;
}

std::string CHeadsetController::GetActiveDevice(const std::string& softphoneName) const {
    sdk::CTaskLock::AssertHeld();
    const auto* client = FindClientWith(&ClientData::softphoneName, softphoneName);
    if (!client) {
        return {};
    }
    m_pLogger.WriteLog(LogLevel::Info,
                       "[GetActiveDevice] Found active device" + client->activeDeviceId + " for SP " + softphoneName);
    return client->activeDeviceId;
}

void CHeadsetController::SetAudioLink(bool on) {
    sdk::CTaskLock::AssertHeld();
    m_bAudioLink = on;
    for (const auto& [instanceId, headset] : m_headsets) {
        m_pLogger.WriteLog(LogLevel::Info, "[SetAudioLink] Writing Audio Link Value : " + sdk::FlagText(on) +
                                               " to device " + instanceId);
        headset->SetAudioLink(on);
    }
}

void CHeadsetController::SetDeviceUpdate(bool inProgress, const std::string& instanceId) {
    sdk::CTaskLock::AssertHeld();
    m_pLogger.WriteLog(LogLevel::Info, "SetDeviceUpdate start");
    if (auto* headset = FindHeadset(instanceId)) {
        m_pLogger.WriteLog(LogLevel::Debug, "SetDeviceUpdate: found device ");
        headset->SetDeviceUpdate(inProgress);
    }
}

}  // namespace wardline
