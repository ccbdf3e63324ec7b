// The controller's life, the registrations and their active headsets.
#include "wardline/headset/HeadsetController.h"

#include <algorithm>
#include <utility>

#include "sdk/executor/TaskLock.h"

namespace wardline {
namespace {

using sdk::LogLevel;

template <typename Clients, typename Predicate>
auto* FindFirst(Clients& clients, Predicate matches) {
    const auto found = std::find_if(clients.begin(), clients.end(), matches);
    return found == clients.end() ? nullptr : &*found;
}

template <typename Clients>
auto* FindByListener(Clients& clients, const IHeadsetEventListener* listener) {
    return FindFirst(clients, [listener](const auto& entry) { return entry.first.second == listener; });
}

}  // namespace

telk::NoDestructor<std::shared_ptr<CHeadsetController>> CHeadsetController::m_pHeadsetController;

std::shared_ptr<CHeadsetController> CHeadsetController::CreateHeadsetControllerInstance(sdk::ILogger& logger) {
    sdk::CTaskLock::AssertHeld();
    if (!*m_pHeadsetController) {
        *m_pHeadsetController = std::make_shared<CHeadsetController>(logger);
    }
    return *m_pHeadsetController;
}

std::shared_ptr<CHeadsetController> CHeadsetController::CurrentInstance() {
    sdk::CTaskLock::AssertHeld();
    return *m_pHeadsetController;
}

CHeadsetController::CHeadsetController(sdk::ILogger& logger)
    : m_pLogger(logger), m_pLastUsedSoftphoneNotifier(std::make_unique<CLastUsedSoftphoneNotifier>(logger)) {
    m_pLogger.WriteLog(LogLevel::Debug, "Constructing CHeadsetController");
}

void CHeadsetController::ResetHeadsetController() {
    sdk::CTaskLock::AssertHeld();
    DropHeadsets();
    // The last interface goes without logging out, and an operation further up the stack must not call its listeners.
    m_clients.clear();
    m_pPlatformListener = nullptr;
    m_pLastUsedSoftphoneNotifier->UpdatePlatformListener(nullptr);
}

void CHeadsetController::DropHeadsets() {
    for (const auto& [instanceId, headset] : std::exchange(m_headsets, {})) {
        headset->Close();
    }
    if (m_pHeadsetController->get() == this) {
        m_pHeadsetController->reset();
    }
}

void CHeadsetController::AddCCEventListener(const HandlerPair& handlerPair, const std::string& softphoneName,
                                            bool telephonyPage) {
    sdk::CTaskLock::AssertHeld();
    if (!handlerPair.first) {
        m_pLogger.WriteLog(LogLevel::Error, "Invalid CC Event Handler");
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Add CC event handler");
    m_pLogger.WriteLog(LogLevel::Info, "l_strActiveInstanceId is ");

    // The registration is in place before the listener hears anything, which may log the softphone out again.
    const auto activeDeviceId = m_headsets.empty() ? std::string() : m_headsets.begin()->first;
    m_clients[handlerPair] = {
        .isTelephony = telephonyPage, .activeDeviceId = activeDeviceId, .softphoneName = softphoneName};
    AnnounceHeadsets(handlerPair, activeDeviceId);
    if (const auto* client = FindClient(handlerPair)) {
        m_pLastUsedSoftphoneNotifier->UpdateSoftphoneLoginStatus(client->softphoneName, true);
    }
}

void CHeadsetController::AnnounceHeadsets(HandlerPair key, const std::string& activeDeviceId) {
    for (const auto& info : GetDeviceList()) {
        if (key.second && FindClient(key) && FindHeadset(info.instanceId)) {
            key.second->HeadsetConnectEvent(info, true);
        }
        if (info.instanceId == activeDeviceId) {
            m_pLogger.WriteLog(LogLevel::Info, "Selecting device for setting as active: " + activeDeviceId);
        }
    }
    const auto* headset = FindHeadset(activeDeviceId);
    if (key.second && headset && FindClientUsing(key, activeDeviceId)) {
        key.second->ActiveDeviceChangeEvent(headset->GetDeviceInfo(), true);
    }
}

void CHeadsetController::RemoveCCEventListener(const HandlerPair& handlerPair) {
    sdk::CTaskLock::AssertHeld();
    m_pLogger.WriteLog(LogLevel::Info, "Remove CC event handler");
    const auto removed = m_clients.extract(handlerPair);
    if (!removed) {
        return;
    }
    const auto& client = removed.mapped();
    if (client.softphoneName == m_defaultSoftphone) {
        SetDefaultSoftphone(kNoDefaultSoftphone);
    }
    m_pLastUsedSoftphoneNotifier->UpdateSoftphoneLoginStatus(client.softphoneName, false);
    if (!client.hasHeadsetLock) {
        return;
    }

    m_pLogger.WriteLog(LogLevel::Info,
                       "Removed softphone event handler was using active device: " + client.activeDeviceId);
    if (auto* headset = FindHeadset(client.activeDeviceId)) {
        headset->SetAsInactiveDevice();
    } else {
        m_pLogger.WriteLog(LogLevel::Error, "Unable to find active device: " + client.activeDeviceId);
    }
    RefreshCCHandlerHeadsetLock(client.activeDeviceId);
}

bool CHeadsetController::SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler* handler,
                                                   const std::string& instanceId) {
    sdk::CTaskLock::AssertHeld();
    auto* registration = handler ? GetCCHandler({handler, nullptr}) : nullptr;
    if (!registration) {
        m_pLogger.WriteLog(LogLevel::Error, "Softphone handler not present in the list");
        return false;
    }
    if (registration->second.activeDeviceId == instanceId) {
        m_pLogger.WriteLog(LogLevel::Info, "Active device instance is already set to: " + instanceId);
        return false;
    }
    if (instanceId.empty()) {
        m_pLogger.WriteLog(LogLevel::Info, "Clearing Active device instance");
        ClearExistingActiveDevice(*registration, {});
        return false;
    }
    const auto* headset = FindHeadset(instanceId);
    if (!headset && instanceId != UnsupportedDeviceInstanceId) {
        m_pLogger.WriteLog(LogLevel::Error, "Device instance not found: " + instanceId);
        return false;
    }

    m_pLogger.WriteLog(LogLevel::Info, "Setting active device to: " + instanceId);
    if (headset) {
        ActivateHeadset(*registration, headset->GetDeviceInfo());
    } else {
        ClearExistingActiveDevice(*registration, UnsupportedDeviceInstanceId);
    }
    return true;
}

void CHeadsetController::ActivateHeadset(Registration& registration, const sdk::DeviceInfo& info) {
    const auto key = registration.first;
    ClearExistingActiveDevice(registration, info.instanceId);
    if (!key.second || !FindClientUsing(key, info.instanceId)) {
        return;
    }
    key.second->ActiveDeviceChangeEvent(info, true);
    if (auto* client = FindClientUsing(key, info.instanceId)) {
        UpdateHSCallStates(*client);
    }
}

// The successor is in place before the listener hears anything, so a choice made from inside that call is the later one
// and stands.
void CHeadsetController::ClearExistingActiveDevice(Registration& registration, const std::string& successor) {
    const auto previous = std::exchange(registration.second.activeDeviceId, successor);
    const bool wasHolder = std::exchange(registration.second.hasHeadsetLock, false);
    auto* headset = FindHeadset(previous);
    if (!headset) {
        m_pLogger.WriteLog(LogLevel::Info, "Device not found, just clearing existing active device");
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "Clearing existing active device: " + previous);
    if (auto* listener = registration.first.second) {
        listener->ActiveDeviceChangeEvent(headset->GetDeviceInfo(), false);
    }
    if (!wasHolder) {
        return;
    }

    // A softphone that has taken the headset in the meantime keeps what it wrote.
    headset = FindHeadset(previous);
    if (headset && !GetCCHandlerIfAcquiredHeadset(previous)) {
        m_pLogger.WriteLog(LogLevel::Info, "Setting device as inactive");
        headset->SetAsInactiveDevice();
    }
    RefreshCCHandlerHeadsetLock(previous);
}

std::string CHeadsetController::GetActiveDeviceInstanceId(IHeadsetEventListener* listener) const {
    sdk::CTaskLock::AssertHeld();
    const auto* registration = FindByListener(m_clients, listener);
    return registration ? registration->second.activeDeviceId : std::string();
}

// By the pair's handler, or by its listener when it has no handler.
CHeadsetController::Registration* CHeadsetController::GetCCHandler(const HandlerPair& handlerPair) {
    if (!handlerPair.first) {
        return FindByListener(m_clients, handlerPair.second);
    }
    const auto found = m_clients.lower_bound({handlerPair.first, nullptr});
    return found != m_clients.end() && found->first.first == handlerPair.first ? &*found : nullptr;
}

CHeadsetController::Registration* CHeadsetController::GetCCHandlerIfAcquiredHeadset(const std::string& instanceId) {
    return FindFirst(m_clients, [&instanceId](const Registration& entry) {
        return entry.second.hasHeadsetLock && entry.second.activeDeviceId == instanceId;
    });
}

ClientData* CHeadsetController::FindClient(const HandlerPair& key) {
    const auto found = m_clients.find(key);
    return found == m_clients.end() ? nullptr : &found->second;
}

ClientData* CHeadsetController::FindClientUsing(const HandlerPair& key, const std::string& instanceId) {
    auto* client = FindClient(key);
    return client && client->activeDeviceId == instanceId ? client : nullptr;
}

const ClientData* CHeadsetController::FindClientWith(std::string ClientData::*field, const std::string& value) const {
    const auto* found = FindFirst(m_clients, [&](const Registration& entry) { return entry.second.*field == value; });
    return found ? &found->second : nullptr;
}

IHeadset* CHeadsetController::FindHeadset(const std::string& instanceId) const {
    const auto found = m_headsets.find(instanceId);
    return found == m_headsets.end() ? nullptr : found->second.get();
}

std::vector<HandlerPair> CHeadsetController::ClientKeys() const {
    std::vector<HandlerPair> keys;
    keys.reserve(m_clients.size());
    for (const auto& [key, client] : m_clients) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace wardline
