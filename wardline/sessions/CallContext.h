#pragma once

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/ICallContext.h"

namespace wardline {

// A softphone's calls and mute flag, as the softphone side writes them. Used under CTaskLock.
class IReadWriteCallContext {
public:
    virtual ~IReadWriteCallContext() = default;

    virtual CallList& GetCallList() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual bool GetMuteStatus() const REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual void SetMuteStatus(bool mute) REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

// The storage behind both views, shared by one softphone's two event handlers.
class CCallContext final : public IReadOnlyCallContext, public IReadWriteCallContext {
public:
    const CallList& GetCallList() const override REQUIRES(telk::callcontrol::sdk::kTaskLock) {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_callList;
    }
    CallList& GetCallList() override REQUIRES(telk::callcontrol::sdk::kTaskLock) {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_callList;
    }
    bool GetMuteStatus() const override REQUIRES(telk::callcontrol::sdk::kTaskLock) {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_bMuteStatus;
    }
    void SetMuteStatus(bool mute) override REQUIRES(telk::callcontrol::sdk::kTaskLock) {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        m_bMuteStatus = mute;
    }

private:
    CallList m_callList GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
    bool m_bMuteStatus GUARDED_BY(telk::callcontrol::sdk::kTaskLock) = false;
};

}  // namespace wardline
