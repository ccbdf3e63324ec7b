// The connected busylights, and what is written to them.
#include <charconv>
#include <utility>

#include "busylight/BLController.h"
#include "busylight/BLDevice.h"
#include "jov/api/device.h"
#include "jov/base/exception.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {
namespace {

// Two digits for each of the three channels; the "#" is not counted.
constexpr std::size_t kColourDigits = 6;

template <typename Enum>
std::string NumberText(Enum value) {
    return std::to_string(static_cast<std::int32_t>(value));
}

// A state that neither table knows is a steady black.
BLLEDSettings LEDSettingsOf(const BLConfigValues& config, const std::string& finalState) {
    // Call states are looked up first, so a name found in both tables takes its call-state
    // setting.
    for (const auto* table : {&config.callStateLEDSettings, &config.presenceLEDSettings}) {
        if (const auto entry = table->find(finalState); entry != table->end()) {
            return entry->second;
        }
    }
    return {OFFLINE_COLOR, Busylight::led_pattern_e::On};
}

}  // namespace

void CBLController::AddDevice(std::shared_ptr<vorn::jov::Device> device) {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return;
    }
    const std::string id = device->get_instance_id();
    Log(LogLevel::Info, "Instance Id: " + id);
    try {
        // A device whose id is already listed keeps its present entry, since try_emplace does not
        // overwrite. If opening the busylight throws, the list stays as it was and no write
        // follows.
        m_mapBLDevices.try_emplace(id, std::make_shared<CBLDevice>(device->create_busylight_interface(), *m_pLogger));
    } catch (const vorn::jov::jov_exception& error) {
        Log(LogLevel::Error, "Caught JOV exception: " + error.message());
        Log(LogLevel::Error, "Ignoring device: " + id);
        return;
    }

    // The new device must show what the others show. WriteToBLDevice writes nothing during an
    // upgrade, so the upgrade display is repeated with the stored kind. In shared mode without any
    // record yet, the first write is left to a delivery.
    if (m_bDeviceUpgradeInProgress) {
        ProcessDeviceUpgrade(m_eDeviceUpgrade, true);
    } else if (!m_bUseSharedMemory || !m_mapBLStateInfo.empty()) {
        WriteToBLDevice();
    }
}

void CBLController::RemoveDevice(std::shared_ptr<vorn::jov::Device> device) {
    sdk::CTaskLock::AssertHeld();
    const std::string id = device->get_instance_id();
    Log(LogLevel::Info, "Instance Id: " + id);
    if (m_mapBLDevices.erase(id) != 0) {
        Log(LogLevel::Info, "[RemoveDevice]Remove Busy Light device from list");
    }
}

bool CBLController::WriteToBLDevice() {
    // The preview belongs to this write alone, not to one that the listener causes.
    const bool preview = std::exchange(m_bRingtonePreview, false);
    // The flag is already cleared here, so a preview asked for during an upgrade is dropped, not
    // played later.
    if (m_bReset) {
        return true;
    }
    if (m_bDeviceUpgradeInProgress) {
        Log(LogLevel::Info, "[WriteToBLDevice]Device upgrade in progress");
        return true;
    }

    bool ringOn = false;
    GetBusylightFinalState(ringOn);
    // Empty means that nothing has been written since this point. A write that the listener causes
    // runs through this method too and fills it, which is how the outer call notices.
    m_writeResult.reset();
    if (m_pPlatformListener != nullptr) {
        // Copies, because a nested write may change the members while the listener still reads its
        // arguments.
        const std::string presence = m_strBLPresenceState;
        const std::string softphone = m_strPresenceSoftphone;
        m_pPlatformListener->OnBLPresenceStateChanged(presence, softphone);
    }

    // The listener may have put something newer on the busylights. Only a preview is still owed then.
    if (m_bReset || m_bDeviceUpgradeInProgress) {
        return true;
    }
    // ringOn dates from before the listener, but it counts only when no nested write came between;
    // a preview rings whatever it says.
    if (preview || !m_writeResult.has_value()) {
        m_writeResult = WriteFinalState(ringOn, preview);
    }
    return *m_writeResult;
}

bool CBLController::WriteFinalState(bool ringOn, bool preview) const {
    const auto& config = *m_pBLConfigValues;
    const std::string colour = GetLEDColorFromFinalStatus(m_strFinalState);
    // Volume Off silences even a preview. Otherwise a preview rings regardless of ringOn and
    // softphone integration, while a normal write needs both.
    const bool ring =
        config.ringingVolume != Busylight::ringing_volume_e::Off && (preview || (ringOn && m_bSoftphoneIntegration));

    State state;
    // Without softphone integration the light is steady, whatever pattern the tables hold.
    state.led_pattern =
        m_bSoftphoneIntegration ? GetLEDPatternFromFinalStatus(m_strFinalState) : Busylight::led_pattern_e::On;
    state.ringtone = config.ringtone;
    state.ringing_volume = config.ringingVolume;
    state.ringing_pattern = preview ? Busylight::ringing_pattern_e::PlayOnce : config.ringingPattern;
    state.ringing_state = ring ? Busylight::ringing_state_e::On : Busylight::ringing_state_e::Off;

    Log(LogLevel::Info, "[WriteToBLDevice]Final BL state: " + m_strFinalState);
    Log(LogLevel::Debug, "[WriteToBLDevice]Write Busy Light state to all " + std::to_string(m_mapBLDevices.size()) +
                             " devices with color: " + colour);
    Log(LogLevel::Debug, "[WriteToBLDevice] Ring Volume:" + NumberText(state.ringing_volume));
    Log(LogLevel::Debug, "[WriteToBLDevice] Ring State:" + NumberText(state.ringing_state));
    Log(LogLevel::Debug, "[WriteToBLDevice] LED Pattern:" + NumberText(state.led_pattern));
    Log(LogLevel::Debug, "[WriteToBLDevice] Ring Pattern:" + NumberText(state.ringing_pattern));
    Log(LogLevel::Debug, "[WriteToBLDevice] Ring Tone:" + NumberText(state.ringtone));

    UpdateLEDColorWithBrightness(state, colour);
    return SetBLDevice(state);
}

bool CBLController::SetBLDevice(State state) const {
    Log(LogLevel::Info, "[SetBLDevice]Write the current state to Busy Light devices");
    // One failing device does not keep the rest from being written. With no devices the result is
    // true.
    bool allWritten = true;
    for (const auto& [id, device] : m_mapBLDevices) {
        if (!device->SetBLDeviceState(state)) {
            allWritten = false;
        }
    }
    return allWritten;
}

std::string CBLController::GetLEDColorFromFinalStatus(const std::string& finalState) const {
    return LEDSettingsOf(*m_pBLConfigValues, finalState).color;
}

Busylight::led_pattern_e CBLController::GetLEDPatternFromFinalStatus(const std::string& finalState) const {
    return LEDSettingsOf(*m_pBLConfigValues, finalState).pattern;
}

// Reads six hexadecimal digits after an optional "#". Red is the lowest byte of the result.
std::uint32_t CBLController::ConvertHexToRGBColor(const std::string& colour) const {
    const auto digits = std::string_view(colour).substr(colour.starts_with('#') ? 1 : 0);
    const char* const end = digits.data() + digits.size();
    std::uint32_t rgb = 0;
    // The length check keeps the value within 24 bits, and from_chars must have used up every
    // digit: "12G456" stops at the G and gives 0, which is black. "#F00" fails on its length.
    if (digits.size() != kColourDigits || std::from_chars(digits.data(), end, rgb, 16).ptr != end) {
        Log(LogLevel::Info, "[ConvertHexToRGBColor]Invalid RGB color");
        return 0;
    }
    // Swaps the outer bytes: "#FF8000" is read as 0xFF8000 and becomes 0x0080FF, with 0xFF for red
    // lowest, then 0x80 for green and 0 for blue.
    return (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

void CBLController::UpdateLEDColorWithBrightness(State& state, const std::string& colour) const {
    const std::uint32_t packed = ConvertHexToRGBColor(colour);
    // Whole-number division rounds down: 255 becomes 127 with divisor 2 and 63 with divisor 4. The
    // lock requirement is repeated on the lambda because the thread-safety analysis treats it as a
    // function of its own.
    const auto dimmed = [&](int shift) REQUIRES(sdk::kTaskLock) {
        return static_cast<std::uint8_t>(((packed >> shift) & 0xFF) / m_iBrightnessDivisor);
    };
    state.red = dimmed(0);
    state.green = dimmed(8);
    state.blue = dimmed(16);
}

}  // namespace telk_sdk::busylight
