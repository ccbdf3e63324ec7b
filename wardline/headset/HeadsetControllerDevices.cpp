// Headsets that come and go, and whom their buttons reach.
#include <utility>

#include "jov/base/exception.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/Headset.h"
#include "wardline/headset/HeadsetController.h"

namespace wardline {

namespace jov = vorn::jov;
using sdk::LogLevel;

void CHeadsetController::AddDevice(std::shared_ptr<jov::Device> device) {
    sdk::CTaskLock::AssertHeld();
    const auto instanceId = device->get_instance_id();
    m_pLogger.WriteLog(LogLevel::Info, "(Added) Device Info " + device->get_product() + " instance id " + instanceId);
    if (m_pHeadsetController->get() != this) {
        m_pLogger.WriteLog(LogLevel::Error, "HeadsetController instance is not valid, returning");
        return;
    }
    auto headset = OpenHeadset(device);
    if (!headset) {
        return;
    }
    const auto info = headset->GetDeviceInfo();
    // A headset that is already there stays, and the new object ends with this operation.
    m_headsets.try_emplace(instanceId, headset);

    NotifyDeviceConnectAndDisconnect(info, true);
    for (const auto& key : ClientKeys()) {
        const auto* client = FindClient(key);
        if (!client || !FindHeadset(instanceId)) {
            continue;
        }
        if (client->activeDeviceId.empty()) {
            m_pLogger.WriteLog(LogLevel::Info, "Setting active device for softphone " + client->softphoneName);
            SetActiveDeviceInstanceId(key.first, instanceId);
        } else {
            m_pLogger.WriteLog(LogLevel::Info, "Active device for softphone " + client->softphoneName +
                                                   " already set to " + client->activeDeviceId);
        }
    }
}

// Empty for a device without call control.
std::shared_ptr<IHeadset> CHeadsetController::OpenHeadset(const std::shared_ptr<jov::Device>& device) {
    std::shared_ptr<jov::CallControl> callControl;
    try {
        callControl = device->create_callcontrol_interface();
    } catch (const jov::jov_exception& error) {
        m_pLogger.WriteLog(LogLevel::Error, "Caught JOV exception " + error.message());
        m_pLogger.WriteLog(LogLevel::Error, "Ignoring device " + device->get_instance_id());
        return nullptr;
    }
    if (!callControl) {
        m_pLogger.WriteLog(LogLevel::Error,
                           "Unable to obtain call control, ignoring device " + device->get_instance_id());
        return nullptr;
    }

    auto headset = CHeadset::Create(device, std::move(callControl), m_pLogger, m_bVendorBit, m_bAudioLink);
    headset->SetInputEventCallBack([self = weak_from_this()](const std::string& id, HeadsetEvent event, bool value)
                                       REQUIRES(sdk::kTaskLock) {
                                           if (const auto controller = self.lock()) {
                                               controller->HeadsetInputEvent(id, event, value);
                                           }
                                       });
    return headset;
}

void CHeadsetController::RemoveDevice(std::shared_ptr<jov::Device> device) {
    sdk::CTaskLock::AssertHeld();
    const auto instanceId = device->get_instance_id();
    m_pLogger.WriteLog(LogLevel::Info, "(Removed) Device Info " + device->get_product() + " instance id " + instanceId);
    const auto found = m_headsets.find(instanceId);
    if (found == m_headsets.end()) {
        return;
    }
    // The headset ends with this operation, once everyone has heard that it is gone.
    const auto headset = std::move(found->second);
    m_headsets.erase(found);
    const auto info = headset->GetDeviceInfo();

    NotifyDeviceConnectAndDisconnect(info, false);
    NotifyActiveDeviceChangeOnDeviceDisconnect(info);
    m_pLogger.WriteLog(LogLevel::Info, "[RemoveDevice]Device removed from list");
}

void CHeadsetController::NotifyDeviceConnectAndDisconnect(const sdk::DeviceInfo& info, bool connected) {
    m_pLogger.WriteLog(LogLevel::Info, "[NotifyDeviceConnectAndDisconnect] Device Name " + info.productName +
                                           "Connection status : " + sdk::FlagText(connected));
    // If the headset goes or returns during one of these calls, everyone has heard the later news already.
    const auto stillTrue = [&]() REQUIRES(sdk::kTaskLock) {
        return (FindHeadset(info.instanceId) != nullptr) == connected;
    };

    for (const auto& key : ClientKeys()) {
        const auto* client = FindClient(key);
        if (!client || !stillTrue()) {
            continue;
        }
        m_pLogger.WriteLog(LogLevel::Info, "[NotifyDeviceConnectAndDisconnect] Sending Headsetconnected event to " +
                                               client->softphoneName);
        if (key.second) {
            key.second->HeadsetConnectEvent(info, connected);
        }
    }

    if (!m_pPlatformListener || !stillTrue()) {
        return;
    }
    m_pLogger.WriteLog(
        LogLevel::Info,
        "[NotifyDeviceConnectAndDisconnect] Notifying platform listeners of headset connection/disconnection");
    if (connected) {
        m_pPlatformListener->OnHeadsetConnected(GetDeviceList());
    } else {
        m_pPlatformListener->OnHeadsetDisconnected(GetDeviceList());
    }
}

void CHeadsetController::NotifyActiveDeviceChangeOnDeviceDisconnect(const sdk::DeviceInfo& info) {
    for (const auto& key : ClientKeys()) {
        auto* client = FindClientUsing(key, info.instanceId);
        if (!client) {
            continue;
        }
        if (FindHeadset(info.instanceId)) {
            // It came back while a listener was being told. The softphone keeps it, but it has lost its state.
            UpdateHSCallStates(*client);
            continue;
        }

        m_pLogger.WriteLog(LogLevel::Info, "Clearing active device id for softphone " + client->softphoneName);
        client->hasHeadsetLock = false;
        client->activeDeviceId.clear();
        if (key.second) {
            key.second->ActiveDeviceChangeEvent(info, false);
        }
        if (!m_headsets.empty() && FindClientUsing(key, {})) {
            const auto replacement = m_headsets.begin()->first;
            SetActiveDeviceInstanceId(key.first, replacement);
            m_pLogger.WriteLog(LogLevel::Info, "Set new active device : " + replacement);
        }
    }
}

void CHeadsetController::HeadsetInputEvent(const std::string& instanceId, HeadsetEvent event, bool value) {
    const auto* holder = GetCCHandlerIfAcquiredHeadset(instanceId);
    if (!holder) {
        m_pLogger.WriteLog(LogLevel::Info, "Notifying event to all clients");
        for (const auto& key : ClientKeys()) {
            if (key.second && FindClient(key) && FindHeadset(instanceId)) {
                key.second->HeadsetInputEvent(instanceId, event, value);
            }
        }
        return;
    }

    auto* listener = holder->first.second;
    const auto& client = holder->second;
    if (!listener) {
        m_pLogger.WriteLog(LogLevel::Error, "Headset Event Listener is null");
    } else if (event == HeadsetEvent::HS_REDIAL) {
        m_pLogger.WriteLog(LogLevel::Error, "Ignoring unexpected redial event on non-idle headset");
    } else if (client.isTelephony) {
        m_pLogger.WriteLog(LogLevel::Error,
                           "Headset is unexpectedly acquired by telephony softphone: " + client.softphoneName);
    } else {
        m_pLogger.WriteLog(LogLevel::Info, "Notifying event to " + client.softphoneName);
        listener->HeadsetInputEvent(instanceId, event, value);
    }
}

}  // namespace wardline
