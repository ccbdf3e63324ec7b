// Which softphone's state a headset shows, and the vendor bit that goes with it.
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/HeadsetController.h"
#include "wardline/headset/ReportBits.h"

namespace wardline {
namespace {

using sdk::LogLevel;

std::uint8_t CallStateByte(bool offHook, bool hold, bool ring, bool mute) {
    return static_cast<std::uint8_t>((offHook ? OUTPUT_OFF_HOOK : 0) | (hold ? OUTPUT_HOLD : 0) |
                                     (ring ? OUTPUT_RING : 0) | (mute ? OUTPUT_MUTE : 0));
}

bool WriteCallState(IHeadset& headset, const ClientData& client) REQUIRES(sdk::kTaskLock) {
    headset.SetOutputReport({client.outputByte});
    return headset.WriteToDevice();
}

}  // namespace

bool CHeadsetController::WriteToDevice(const HandlerPair& handlerPair, bool offHook, bool hold, bool ring, bool mute) {
    sdk::CTaskLock::AssertHeld();
    auto* registration = GetCCHandler(handlerPair);
    if (!registration) {
        m_pLogger.WriteLog(LogLevel::Error, "Invalid Event Handler");
        return false;
    }
    const auto key = registration->first;
    auto* client = &registration->second;
    const bool vendorBit = !client->isTelephony;

    // Stored before the platform listener is called: a state written from inside that call is newer and replaces it.
    client->outputByte = CallStateByte(offHook, hold, ring, mute);
    if (m_pLastUsedSoftphoneNotifier->UpdateLastUsedSoftphoneAndNotify(client->softphoneName,
                                                                       client->outputByte == 0) &&
        m_bVendorBit != vendorBit) {
        m_bVendorBit = vendorBit;
        UpdateVendorBitForAllDevices();
    }
    client = FindClient(key);
    return client && UpdateHSCallStates(*client);
}

bool CHeadsetController::UpdateHSCallStates(ClientData& client) {
    const auto& instanceId = client.activeDeviceId;
    if (client.isTelephony) {
        m_pLogger.WriteLog(LogLevel::Debug, "Headset update is not needed for Telephony SP");
        return false;
    }
    if (instanceId == UnsupportedDeviceInstanceId) {
        m_pLogger.WriteLog(LogLevel::Error, "Active device is not supported");
        return false;
    }
    if (instanceId.empty()) {
        m_pLogger.WriteLog(LogLevel::Error, "Active device is not set");
        return false;
    }
    auto* headset = FindHeadset(instanceId);
    if (!headset) {
        m_pLogger.WriteLog(LogLevel::Error, "Unable to find the device with -> " + instanceId);
        return false;
    }

    m_pLogger.WriteLog(LogLevel::Info, "Updating call states on Headset " + instanceId);
    if (!client.hasHeadsetLock) {
        m_pLogger.WriteLog(LogLevel::Info, "The softphone does not have headset lock, checking if available");
        if (GetCCHandlerIfAcquiredHeadset(instanceId)) {
            m_pLogger.WriteLog(LogLevel::Info, "Skipped updating headset state as lock is unavailable");
            return false;
        }
        m_pLogger.WriteLog(LogLevel::Info, "Lock is available, so acquiring");
        client.hasHeadsetLock = true;
    }

    const bool sent = WriteCallState(*headset, client);
    if (client.outputByte == 0) {
        m_pLogger.WriteLog(LogLevel::Info, "Releasing CC Handler lock as headset is idle");
        client.hasHeadsetLock = false;
        RefreshCCHandlerHeadsetLock(instanceId);
    }
    return sent;
}

// Hands a headset that its holder has given up to the first softphone that waits for it.
void CHeadsetController::RefreshCCHandlerHeadsetLock(const std::string& instanceId) {
    if (instanceId.empty()) {
        m_pLogger.WriteLog(LogLevel::Error, "RefreshCCHandlerHeadsetLock: Empty device id");
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Refreshing CC Handler lock for device " + instanceId);
    auto* headset = FindHeadset(instanceId);
    if (auto* registration = GetCCHandlerIfAcquiredHeadset(instanceId)) {
        auto& holder = registration->second;
        m_pLogger.WriteLog(LogLevel::Info, "Already " + holder.softphoneName + " has headset lock for " + instanceId);
        if (!headset) {
            m_pLogger.WriteLog(LogLevel::Error, "But device " + instanceId + " does not exist");
            m_pLogger.WriteLog(LogLevel::Error, "so clearing the lock and active device");
            holder.activeDeviceId.clear();
            holder.hasHeadsetLock = false;
        }
        return;
    }
    if (!headset) {
        return;
    }

    m_pLogger.WriteLog(LogLevel::Info, "Finding which CC handler should get the lock for " + instanceId);
    for (auto& [key, client] : m_clients) {
        if (client.outputByte != 0 && !client.isTelephony && client.activeDeviceId == instanceId) {
            m_pLogger.WriteLog(LogLevel::Info, "Softphone " + client.softphoneName + " has acquired lock");
            client.hasHeadsetLock = true;
            WriteCallState(*headset, client);
            return;
        }
    }
}

void CHeadsetController::SetDefaultSoftphone(const std::string& softphoneName) {
    sdk::CTaskLock::AssertHeld();
    if (softphoneName == m_defaultSoftphone) {
        m_pLogger.WriteLog(LogLevel::Info, "[SetDefaultSoftphone] Default SP is already set to -> " + softphoneName +
                                               ". No update is required");
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "[SetDefaultSoftphone] Default SP -> " + softphoneName);
    if (softphoneName == kNoDefaultSoftphone) {
        m_bVendorBit = true;
    } else if (const auto* client = FindClientWith(&ClientData::softphoneName, softphoneName)) {
        m_pLogger.WriteLog(LogLevel::Info, "[SetDefaultSoftphone] Found Default SP");
        m_bVendorBit = !client->isTelephony;
    } else {
        m_bVendorBit = false;
    }
    m_defaultSoftphone = softphoneName;
    UpdateVendorBitForAllDevices();
}

// These writes carry no call state. A headset in a call shows it again with its holder's next write.
void CHeadsetController::UpdateVendorBitForAllDevices() {
    for (const auto& [instanceId, headset] : m_headsets) {
        m_pLogger.WriteLog(LogLevel::Info, "[UpdateVendorBitForAllDevices] Writing Vendor bit to : " +
                                               sdk::FlagText(m_bVendorBit) + " to device " + instanceId);
        headset->UpdateVendorBit(m_bVendorBit);
        headset->WriteToDevice();
    }
}

}  // namespace wardline
