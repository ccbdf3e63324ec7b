#pragma once

#include <string>

#include <telk/ILogger.h>
#include <telk/IPlatformListener.h>

#include "sdk/executor/TaskLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// Knows which softphone last drove the headsets, and tells the platform listener when that changes. A softphone keeps
// the title while it is logged in and its last state was busy.
class ILastUsedSoftphoneNotifier {
public:
    virtual ~ILastUsedSoftphoneNotifier() = default;

    // Null for none.
    virtual void UpdatePlatformListener(sdk::IPlatformListener* listener) REQUIRES(sdk::kTaskLock) = 0;
    // Hears of each state that a softphone writes. True when the softphone took the title, and still has it now that
    // the listener has been told.
    virtual bool UpdateLastUsedSoftphoneAndNotify(const std::string& softphoneName, bool idle)
        REQUIRES(sdk::kTaskLock) = 0;
    virtual void UpdateSoftphoneLoginStatus(const std::string& softphoneName, bool loggedIn)
        REQUIRES(sdk::kTaskLock) = 0;
};

// Owned by the headset controller, and called under CTaskLock.
class CLastUsedSoftphoneNotifier final : public ILastUsedSoftphoneNotifier {
public:
    explicit CLastUsedSoftphoneNotifier(sdk::ILogger& logger) : m_pLogger(logger) {}

    void UpdatePlatformListener(sdk::IPlatformListener* listener) override REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_pPlatformListener = listener;
    }
    bool UpdateLastUsedSoftphoneAndNotify(const std::string& softphoneName, bool idle) override
        REQUIRES(sdk::kTaskLock);
    void UpdateSoftphoneLoginStatus(const std::string& softphoneName, bool loggedIn) override REQUIRES(sdk::kTaskLock);

private:
    std::string m_lastUsedSoftphone GUARDED_BY(sdk::kTaskLock);
    bool m_bIdle GUARDED_BY(sdk::kTaskLock) = false;
    bool m_bLoggedIn GUARDED_BY(sdk::kTaskLock) = false;
    sdk::ILogger& m_pLogger;
    sdk::IPlatformListener* m_pPlatformListener GUARDED_BY(sdk::kTaskLock) = nullptr;
};

}  // namespace wardline
