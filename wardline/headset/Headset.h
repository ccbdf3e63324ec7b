#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <telk/ILogger.h>

#include "jov/api/device.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/IGlobalIPCLock.h"
#include "wardline/headset/IHeadset.h"
#include "wardline/headset/InputEventWorker.h"

namespace wardline {

// One call-control headset. It writes to the device only while this process has the headset's inter-process lock, and
// passes on only the button events that are this process's to act on.
//
// Owned by the controller, and by a task of its own while that runs. Called under CTaskLock; its read thread and its
// lock's thread reach it only through tasks.
class CHeadset final : public IHeadset, public IInputEventListener {
public:
    // Starts to read the buttons and, unless another process drives the headset, asks for the lock to make it idle.
    static std::shared_ptr<CHeadset> Create(std::shared_ptr<vorn::jov::Device> device,
                                            std::shared_ptr<vorn::jov::CallControl> callControl, sdk::ILogger& logger,
                                            bool vendorBit, bool audioLink);
    ~CHeadset() override { Close(); }

    void SetInputEventCallBack(const InputEventCallBack& callback) override {
        sdk::CTaskLock::AssertHeld();
        m_inputEventCallBack = callback;
    }
    bool WriteToDevice() override;
    void SetOutputReport(vorn::jov::CallControl::Output callState) override {
        sdk::CTaskLock::AssertHeld();
        m_eOutputReport = callState.bits;
    }
    void UpdateVendorBit(bool on) override;
    sdk::DeviceInfo GetDeviceInfo() const override {
        sdk::CTaskLock::AssertHeld();
        return m_deviceInfo;
    }
    void SetAsInactiveDevice() override;
    void SetAudioLink(bool on) override;
    void SetDeviceUpdate(bool inProgress) override {
        sdk::CTaskLock::AssertHeld();
        m_bDeviceUpdateInProgress = inProgress;
    }
    void Close() override;

    void InputReport(const std::string& instanceId, vorn::jov::CallControl::Input input, bool offHook) override;

    // The task that the inter-process lock queues when it has arrived.
    void GlobalLockAcquired();

private:
    using Clock = std::chrono::steady_clock;

    CHeadset(std::shared_ptr<vorn::jov::Device> device, std::shared_ptr<vorn::jov::CallControl> callControl,
             sdk::ILogger& logger);
    void Open(const std::weak_ptr<CHeadset>& self, bool vendorBit, bool audioLink);
    bool IsClosed() const { return m_pCallControl == nullptr; }
    void UpdateDeviceRole();
    void UpdateOnlineBit(bool on);
    bool SendCallState(std::uint8_t callState);
    bool SendOutputReport(std::uint8_t byte);

    // The filters of the button events: HeadsetInput.cpp.
    bool ShouldDiscardHookEvent(bool offHook);
    bool ShouldDiscardOnHookEvent();
    bool IsEventForThisProcess(HeadsetEvent event, bool offHook);

    sdk::ILogger& m_logger;
    const std::shared_ptr<vorn::jov::Device> m_pDevice;
    std::shared_ptr<vorn::jov::CallControl> m_pCallControl;
    sdk::DeviceInfo m_deviceInfo;
    InputEventCallBack m_inputEventCallBack;
    std::unique_ptr<IGlobalIPCLock> m_pGlobalIPCLock;
    std::unique_ptr<IInputEventWorker> m_pInputEventWorker;

    // The three parts of the output byte.
    std::uint8_t m_eVendorBit = 0;
    std::uint8_t m_eOutputReport = 0;
    std::uint8_t m_eOnlineBit = 0;

    // The call state that waits for the lock, and a mute acknowledgement that is to go out before it.
    std::optional<std::uint8_t> m_eShadowOutput;
    std::optional<std::uint8_t> m_eShadowMuteOutput;

    bool m_bAudioModeSupported = false;
    bool m_bDeviceUpdateInProgress = false;

    bool m_bLastOffHook = false;  // Of the last byte handed to the channel.
    Clock::time_point m_lastHookStatusChangeTime = Clock::now() - std::chrono::seconds(2);
    std::optional<std::int64_t> m_lockAcquiredTimeMs;  // Set while on-hook events may have to be discarded.
};

}  // namespace wardline
