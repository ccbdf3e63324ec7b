// A headset's life and its output.
#include "wardline/headset/Headset.h"

#include <utility>

#include "interprocess/SharedClock.h"
#include "jov/base/exception.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/ByteText.h"
#include "wardline/headset/GlobalIPCLock.h"
#include "wardline/headset/ReportBits.h"

namespace wardline {
namespace {

namespace jov = vorn::jov;
using sdk::FlagText;
using sdk::LogLevel;

constexpr std::chrono::milliseconds kSendTimeout{200};

// The one held-back byte that a later one does not replace.
constexpr std::uint8_t kMuteAcknowledgement = OUTPUT_VENDOR | OUTPUT_MUTE;

// A role without a row is Unknown to the softphones.
constexpr std::pair<jov::device_role_e, sdk::HeadsetRole> kDeviceRoleMap[] = {
    {jov::device_role_e::Headset, sdk::HeadsetRole::Headset},
    {jov::device_role_e::Speakerphone, sdk::HeadsetRole::Speakerphone},
    {jov::device_role_e::Busylight, sdk::HeadsetRole::Busylight},
    {jov::device_role_e::Camera, sdk::HeadsetRole::Camera},
    {jov::device_role_e::Dongle, sdk::HeadsetRole::Dongle},
    {jov::device_role_e::Microphone, sdk::HeadsetRole::Microphone},
    {jov::device_role_e::DAC, sdk::HeadsetRole::DAC},
    {jov::device_role_e::ExtensionCable, sdk::HeadsetRole::ExtensionCable},
};

std::string CodeText(jov::result_e result) {
    return std::to_string(static_cast<int>(result));
}

}  // namespace

std::shared_ptr<CHeadset> CHeadset::Create(std::shared_ptr<jov::Device> device,
                                           std::shared_ptr<jov::CallControl> callControl, sdk::ILogger& logger,
                                           bool vendorBit, bool audioLink) {
    sdk::CTaskLock::AssertHeld();
    std::shared_ptr<CHeadset> headset(new CHeadset(std::move(device), std::move(callControl), logger));
    headset->Open(headset, vendorBit, audioLink);
    return headset;
}

CHeadset::CHeadset(std::shared_ptr<jov::Device> device, std::shared_ptr<jov::CallControl> callControl,
                   sdk::ILogger& logger)
    : m_logger(logger),
      m_pDevice(std::move(device)),
      m_pCallControl(std::move(callControl)),
      m_deviceInfo(m_pDevice->get_instance_id(), m_pDevice->get_product(), {}, m_pDevice->get_usb_serial(),
                   sdk::HeadsetRole::Unknown, m_pDevice->get_pid(), m_pDevice->get_vid()) {
    std::string name;
    const auto result = m_pDevice->get_audio_endpoint_name(jov::audio_endpoint_e::Capture, name);
    if (result == jov::result_e::Success) {
        m_deviceInfo.friendlyName = name;
        m_logger.WriteLog(LogLevel::Info, "Friendly name of device  : " + name);
    } else {
        m_logger.WriteLog(LogLevel::Info, "audio endpoint call back failed with error  : " + CodeText(result));
    }
}

// Apart from the constructor, because the tasks that the two threads queue need a weak pointer to this object.
void CHeadset::Open(const std::weak_ptr<CHeadset>& self, bool vendorBit, bool audioLink) {
    m_pGlobalIPCLock =
        std::make_unique<CGlobalIPCLock>(m_deviceInfo.instanceId, m_logger, [self]() REQUIRES(sdk::kTaskLock) {
            if (const auto headset = self.lock()) {
                headset->GlobalLockAcquired();
            }
        });
    m_pInputEventWorker = std::make_unique<CInputEventWorker>(m_deviceInfo.instanceId, m_pCallControl, self, m_logger);

    m_bAudioModeSupported = m_pDevice->get_device_capabilities().audio_via_offhook;
    m_logger.WriteLog(LogLevel::Debug, "Audio Mode Supported for Device: " + FlagText(m_bAudioModeSupported));
    UpdateOnlineBit(audioLink);
    UpdateVendorBit(vendorBit);
    UpdateDeviceRole();
    m_logger.WriteLog(LogLevel::Info, "Device FW BCD: " + Decimal2Hex(m_pDevice->get_bcd()));

    if (!m_pGlobalIPCLock->IsAnotherProcessHoldingLock()) {
        m_eShadowOutput = m_eOutputReport;
        m_logger.WriteLog(LogLevel::Info,
                          "Requesting lock for setting headset state to idle: " + m_deviceInfo.productName);
        m_pGlobalIPCLock->AcquireLock();
    }
}

void CHeadset::Close() {
    sdk::CTaskLock::AssertHeld();
    m_pInputEventWorker.reset();
    if (m_pGlobalIPCLock) {
        m_pGlobalIPCLock->ReleaseLock();
    }
    m_pGlobalIPCLock.reset();
    m_pCallControl.reset();
}

void CHeadset::UpdateDeviceRole() {
    const auto role = m_pDevice->get_device_role();
    for (const auto& [deviceRole, headsetRole] : kDeviceRoleMap) {
        if (deviceRole == role) {
            m_deviceInfo.role = headsetRole;
        }
    }
}

void CHeadset::UpdateVendorBit(bool on) {
    sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Info, "Vendor Bit Enabled " + FlagText(on));
    m_eVendorBit = on ? OUTPUT_VENDOR : 0;
}

void CHeadset::UpdateOnlineBit(bool on) {
    if (m_bAudioModeSupported) {
        m_eOnlineBit = on ? OUTPUT_ONLINE : 0;
        m_logger.WriteLog(LogLevel::Info, "Online Bit : " + ByteText(m_eOnlineBit));
    }
}

void CHeadset::SetAudioLink(bool on) {
    sdk::CTaskLock::AssertHeld();
    if (m_bAudioModeSupported) {
        UpdateOnlineBit(on);
        WriteToDevice();
    }
}

bool CHeadset::WriteToDevice() {
    sdk::CTaskLock::AssertHeld();
    if (m_bDeviceUpdateInProgress) {
        m_logger.WriteLog(LogLevel::Error, "Write operation failed, Device upgrade in progress");
        return false;
    }
    const std::uint8_t callState = std::exchange(m_eOutputReport, 0);
    if (!m_pGlobalIPCLock->AcquireLock()) {
        m_logger.WriteLog(LogLevel::Info,
                          "Global lock is not acquired so writing to m_eShadowOutput" + ByteText(callState));
        m_eShadowOutput = callState;
        if (callState == kMuteAcknowledgement) {
            m_logger.WriteLog(LogLevel::Info, "Write Mute fake status to m_eShadowMuteOutput");
            m_eShadowMuteOutput = callState;
        }
        return false;
    }

    m_eShadowOutput.reset();
    const bool sent = SendCallState(callState);
    m_logger.WriteLog(LogLevel::Info, "Headset Status Idle/Active: " + FlagText(callState != 0));
    if (callState == 0) {
        m_logger.WriteLog(LogLevel::Info, "Release the global lock when headset is idle");
        m_pGlobalIPCLock->ReleaseLock();
    }
    return sent;
}

void CHeadset::GlobalLockAcquired() {
    sdk::CTaskLock::AssertHeld();
    // The lock may have gone again while this task waited. What is held back by now waits for its next arrival.
    if (IsClosed() || !m_pGlobalIPCLock->IsLockAcquired()) {
        return;
    }
    if (const auto callState = std::exchange(m_eShadowOutput, std::nullopt)) {
        if (const auto acknowledgement = std::exchange(m_eShadowMuteOutput, std::nullopt)) {
            m_logger.WriteLog(LogLevel::Info, "[GlobalLockAcquired]Write Mute fake status to device");
            SendOutputReport(*acknowledgement);
        }
        m_logger.WriteLog(LogLevel::Info, "[GlobalLockAcquired]Write ShadowOutput to device");
        SendCallState(*callState);
        if (*callState == 0) {
            m_logger.WriteLog(LogLevel::Info, "[GlobalLockAcquired]Release the global lock when headset is idle");
            m_pGlobalIPCLock->ReleaseLock();
        }
    }
    m_lockAcquiredTimeMs = telk::interprocess::Now();
}

void CHeadset::SetAsInactiveDevice() {
    sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Info, "[SetAsInactiveDevice]SetAsInactiveDevice start: " + m_deviceInfo.productName);
    if (m_pGlobalIPCLock->IsLockAcquired()) {
        m_logger.WriteLog(LogLevel::Info, "[SetAsInactiveDevice] Setting device to idle");
        SendOutputReport(m_eVendorBit);
    }
    m_eOutputReport = 0;
    m_eShadowOutput.reset();
    m_pGlobalIPCLock->ReleaseLock();
    m_logger.WriteLog(LogLevel::Info, "[SetAsInactiveDevice]SetAsInactiveDevice end: " + m_deviceInfo.productName);
}

bool CHeadset::SendCallState(std::uint8_t callState) {
    return SendOutputReport(m_eOnlineBit | m_eVendorBit | callState);
}

bool CHeadset::SendOutputReport(std::uint8_t byte) {
    m_logger.WriteLog(LogLevel::Info, "Output report Decimal: " + ByteText(byte));
    bool sent = false;
    try {
        const auto result = m_pCallControl->send({byte}, kSendTimeout);
        sent = result == jov::result_e::Success;
        if (sent) {
            m_logger.WriteLog(LogLevel::Debug, "Write is successful on device " + m_deviceInfo.productName);
        } else {
            m_logger.WriteLog(LogLevel::Error, "Write to device failed with error" + CodeText(result));
        }
    } catch (const jov::jov_exception& error) {
        m_logger.WriteLog(LogLevel::Error, "Exception in Headset state update to JOV" + error.message());
    }

    // Also after a failure: the device may have had the byte all the same, and will echo it.
    const bool offHook = (byte & OUTPUT_OFF_HOOK) != 0;
    if (std::exchange(m_bLastOffHook, offHook) != offHook) {
        m_logger.WriteLog(LogLevel::Info, "Off hook status has changed in output report");
        m_lastHookStatusChangeTime = Clock::now();
    }
    return sent;
}

}  // namespace wardline
