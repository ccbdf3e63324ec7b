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
                                            bool vendorBit, bool audioLink) REQUIRES(sdk::kTaskLock);
    ~CHeadset() override { Close(); }

    void SetInputEventCallBack(const InputEventCallBack& callback) override REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_inputEventCallBack = callback;
    }
    bool WriteToDevice() override REQUIRES(sdk::kTaskLock);
    void SetOutputReport(vorn::jov::CallControl::Output callState) override REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_eOutputReport = callState.bits;
    }
    void UpdateVendorBit(bool on) override REQUIRES(sdk::kTaskLock);
    sdk::DeviceInfo GetDeviceInfo() const override REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        return m_deviceInfo;
    }
    void SetAsInactiveDevice() override REQUIRES(sdk::kTaskLock);
    void SetAudioLink(bool on) override REQUIRES(sdk::kTaskLock);
    void SetDeviceUpdate(bool inProgress) override REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_bDeviceUpdateInProgress = inProgress;
    }
    void Close() override REQUIRES(sdk::kTaskLock);

    void InputReport(const std::string& instanceId, vorn::jov::CallControl::Input input, bool offHook) override
        REQUIRES(sdk::kTaskLock);

    // The task that the inter-process lock queues when it has arrived.
    void GlobalLockAcquired() REQUIRES(sdk::kTaskLock);

private:
    using Clock = std::chrono::steady_clock;

    CHeadset(std::shared_ptr<vorn::jov::Device> device, std::shared_ptr<vorn::jov::CallControl> callControl,
             sdk::ILogger& logger);
    void Open(const std::weak_ptr<CHeadset>& self, bool vendorBit, bool audioLink) REQUIRES(sdk::kTaskLock);
    bool IsClosed() const REQUIRES(sdk::kTaskLock) { return m_pCallControl == nullptr; }
    void UpdateDeviceRole() REQUIRES(sdk::kTaskLock);
    void UpdateOnlineBit(bool on) REQUIRES(sdk::kTaskLock);
    bool SendCallState(std::uint8_t callState) REQUIRES(sdk::kTaskLock);
    bool SendOutputReport(std::uint8_t byte) REQUIRES(sdk::kTaskLock);

    // The filters of the button events: HeadsetInput.cpp.
    bool ShouldDiscardHookEvent(bool offHook) REQUIRES(sdk::kTaskLock);
    bool ShouldDiscardOnHookEvent() REQUIRES(sdk::kTaskLock);
    bool IsEventForThisProcess(HeadsetEvent event, bool offHook) REQUIRES(sdk::kTaskLock);

    sdk::ILogger& m_logger;
    const std::shared_ptr<vorn::jov::Device> m_pDevice;
    std::shared_ptr<vorn::jov::CallControl> m_pCallControl GUARDED_BY(sdk::kTaskLock);
    sdk::DeviceInfo m_deviceInfo GUARDED_BY(sdk::kTaskLock);
    InputEventCallBack m_inputEventCallBack GUARDED_BY(sdk::kTaskLock);
    std::unique_ptr<IGlobalIPCLock> m_pGlobalIPCLock GUARDED_BY(sdk::kTaskLock);
    std::unique_ptr<IInputEventWorker> m_pInputEventWorker GUARDED_BY(sdk::kTaskLock);

    // The three parts of the output byte.
    std::uint8_t m_eVendorBit GUARDED_BY(sdk::kTaskLock) = 0;
    std::uint8_t m_eOutputReport GUARDED_BY(sdk::kTaskLock) = 0;
    std::uint8_t m_eOnlineBit GUARDED_BY(sdk::kTaskLock) = 0;

    // The call state that waits for the lock, and a mute acknowledgement that is to go out before it.
    std::optional<std::uint8_t> m_eShadowOutput GUARDED_BY(sdk::kTaskLock);
    std::optional<std::uint8_t> m_eShadowMuteOutput GUARDED_BY(sdk::kTaskLock);

    bool m_bAudioModeSupported GUARDED_BY(sdk::kTaskLock) = false;
    bool m_bDeviceUpdateInProgress GUARDED_BY(sdk::kTaskLock) = false;

    bool m_bLastOffHook GUARDED_BY(sdk::kTaskLock) = false;  // Of the last byte handed to the channel.
    Clock::time_point m_lastHookStatusChangeTime GUARDED_BY(sdk::kTaskLock) = Clock::now() - std::chrono::seconds(2);
    std::optional<std::int64_t> m_lockAcquiredTimeMs
        GUARDED_BY(sdk::kTaskLock);  // Set while on-hook events may have to be discarded.
};

}  // namespace wardline
