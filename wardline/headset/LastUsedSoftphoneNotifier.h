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
    virtual void UpdatePlatformListener(sdk::IPlatformListener* listener) = 0;
    // Hears of each state that a softphone writes. True when the softphone took the title, and still has it now that
    // the listener has been told.
    virtual bool UpdateLastUsedSoftphoneAndNotify(const std::string& softphoneName, bool idle) = 0;
    virtual void UpdateSoftphoneLoginStatus(const std::string& softphoneName, bool loggedIn) = 0;
};

// Owned by the headset controller, and called under CTaskLock.
class CLastUsedSoftphoneNotifier final : public ILastUsedSoftphoneNotifier {
public:
    explicit CLastUsedSoftphoneNotifier(sdk::ILogger& logger) : m_pLogger(logger) {}

    void UpdatePlatformListener(sdk::IPlatformListener* listener) override {
        sdk::CTaskLock::AssertHeld();
        m_pPlatformListener = listener;
    }
    bool UpdateLastUsedSoftphoneAndNotify(const std::string& softphoneName, bool idle) override;
    void UpdateSoftphoneLoginStatus(const std::string& softphoneName, bool loggedIn) override;

private:
    std::string m_lastUsedSoftphone;
    bool m_bIdle = false;
    bool m_bLoggedIn = false;
    sdk::ILogger& m_pLogger;
    sdk::IPlatformListener* m_pPlatformListener = nullptr;
};

}  // namespace wardline
