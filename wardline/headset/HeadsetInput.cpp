// Which of a headset's button events reach the controller.
#include "interprocess/SharedClock.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/Headset.h"
#include "wardline/headset/ReportBits.h"

namespace wardline {
namespace {

using sdk::LogLevel;

// A hook event this soon after our own change is taken for its echo, not for the user.
constexpr std::chrono::seconds kHookEchoWindow{1};

// An on-hook event this soon after the lock arrived belongs to the call of the process that had it before.
constexpr std::int64_t kHandOverWindowMs = 50;

struct Button {
    std::uint8_t bit;
    HeadsetEvent event;
    const char* name;
};

constexpr Button kButtons[] = {
    {INPUT_HOOK_SWITCH, HeadsetEvent::HS_HOOK_SWITCH, "Hook Switch"},
    {INPUT_MUTE, HeadsetEvent::HS_MUTE, "Mute"},
    {INPUT_FLASH, HeadsetEvent::HS_FLASH, "Flash"},
    {INPUT_REDIAL, HeadsetEvent::HS_REDIAL, "Redial"},
    {INPUT_DROP, HeadsetEvent::HS_DROP, "Drop"},
};

Button ButtonOf(vorn::jov::CallControl::Input input) {
    for (const auto& button : kButtons) {
        if ((input.bits & button.bit) != 0) {
            return button;
        }
    }
    return {0, HeadsetEvent::HS_NONE, "None"};
}

}  // namespace

void CHeadset::InputReport(const std::string& instanceId, vorn::jov::CallControl::Input input, bool offHook) {
    sdk::CTaskLock::AssertHeld();
    const auto button = ButtonOf(input);
    if (IsClosed() || (button.event == HeadsetEvent::HS_HOOK_SWITCH && ShouldDiscardHookEvent(offHook))) {
        return;
    }
    const std::string name = button.name;
    m_logger.WriteLog(LogLevel::Info, "Received event " + name + " from instance " + instanceId + "\n");
    if (button.event == HeadsetEvent::HS_NONE) {
        return;
    }
    if (!m_inputEventCallBack) {
        m_logger.WriteLog(LogLevel::Error, "Failed to send headset event to callback");
    } else if (!IsEventForThisProcess(button.event, offHook)) {
        m_logger.WriteLog(LogLevel::Info, "Lock is not acquired so ignoring headset event: " + name);
    } else {
        m_logger.WriteLog(LogLevel::Info, "Sending " + name + " headset event to callback");
        m_inputEventCallBack(instanceId, button.event, offHook);
    }
}

bool CHeadset::ShouldDiscardHookEvent(bool offHook) {
    if (Clock::now() - m_lastHookStatusChangeTime < kHookEchoWindow) {
        m_logger.WriteLog(LogLevel::Info,
                          "Ignore hook event as it is generated too quickly after the change in hook status");
        return true;
    }
    if (!offHook && ShouldDiscardOnHookEvent()) {
        m_logger.WriteLog(LogLevel::Info,
                          "OnHook event ignored since received within discard time interval after acquiring the lock.");
        return true;
    }
    return false;
}

bool CHeadset::ShouldDiscardOnHookEvent() {
    if (!m_lockAcquiredTimeMs) {
        return false;
    }
    const auto heldForMs = telk::interprocess::Age(*m_lockAcquiredTimeMs);
    if (!m_pGlobalIPCLock->IsLockAcquired()) {
        return false;
    }
    if (heldForMs < kHandOverWindowMs) {
        return true;
    }
    m_logger.WriteLog(LogLevel::Debug, "Reset discard time");
    m_lockAcquiredTimeMs.reset();
    return false;
}

// Every process hears every button. The holder of the lock acts on them all; while nobody holds it, each process acts
// on those that make sense without a call.
bool CHeadset::IsEventForThisProcess(HeadsetEvent event, bool offHook) {
    if (m_pGlobalIPCLock->IsLockAcquired()) {
        return true;
    }
    const bool needsNoCall = (event == HeadsetEvent::HS_HOOK_SWITCH && offHook) || event == HeadsetEvent::HS_MUTE ||
                             event == HeadsetEvent::HS_REDIAL;
    return needsNoCall && !m_pGlobalIPCLock->IsAnotherProcessHoldingLock();
}

}  // namespace wardline
