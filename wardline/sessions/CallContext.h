#pragma once

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/ICallContext.h"

namespace wardline {

// A softphone's calls and mute flag, as the softphone side writes them. Used under CTaskLock.
class IReadWriteCallContext {
public:
    virtual ~IReadWriteCallContext() = default;

    virtual CallList& GetCallList() = 0;
    virtual bool GetMuteStatus() const = 0;
    virtual void SetMuteStatus(bool mute) = 0;
};

// The storage behind both views, shared by one softphone's two event handlers.
class CCallContext final : public IReadOnlyCallContext, public IReadWriteCallContext {
public:
    const CallList& GetCallList() const override {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_callList;
    }
    CallList& GetCallList() override {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_callList;
    }
    bool GetMuteStatus() const override {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        return m_bMuteStatus;
    }
    void SetMuteStatus(bool mute) override {
        telk::callcontrol::sdk::CTaskLock::AssertHeld();
        m_bMuteStatus = mute;
    }

private:
    CallList m_callList;
    bool m_bMuteStatus = false;
};

}  // namespace wardline
