// The settings, the ringtone preview and the upgrade display.
#include "busylight/BLController.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {
namespace {

using Pattern = Busylight::led_pattern_e;

// Each colour channel is divided by this number, so High leaves the colour as it is and Low keeps
// a quarter. A zero must not be added here.
constexpr NamedValue<std::int32_t> kBrightnessDivisors[] = {
    {ULV_LEDBRIGHTNESS_LOW, 4},
    {ULV_LEDBRIGHTNESS_MED, 2},
    {ULV_LEDBRIGHTNESS_HIGH, 1},
};

// Unknown text gives the fallback, here and in the three conversions below, and so replaces the
// earlier setting instead of keeping it.
Busylight::ringing_pattern_e GetRingingPatternConversion(std::string_view text) {
    return ValueOf(g_RingingPatternMap, text, Busylight::ringing_pattern_e::PlayOnRepeat);
}

Busylight::ringing_volume_e GetRingingVolumeSettings(std::string_view text) {
    return ValueOf(g_RingingVolumeMap, text, Busylight::ringing_volume_e::Medium);
}

Busylight::ringtone_e GetRingToneSettings(std::string_view text) {
    return ValueOf(g_RingtoneMap, text, Busylight::ringtone_e::Ringtone1);
}

Pattern GetLEDPatternConversion(std::string_view text) {
    return ValueOf(g_LEDPatternMap, text, Pattern::On);
}

// Judges the shape alone. A colour of three digits passes, and shows black.
bool isValidHexaCode(std::string_view text) {
    // Accepts "#F00" and "#FF0000" by length; whether the characters are hexadecimal digits is
    // only found out in ConvertHexToRGBColor.
    return text.starts_with('#') && (text.size() == 4 || text.size() == 7);
}

// Any mode but softphone integration is itself a colour, which every state named takes.
template <typename HostTable>
void Merge(BLLEDTable& table, const HostTable& changes, const std::string& mode) {
    // Only the states named in the changes are touched; the others keep their entries, and new
    // names are added. With mode "#00FF00", a change for Busy with colour "#FF0000" stores
    // "#00FF00"; with softphone integration it stores "#FF0000".
    for (const auto& [state, setting] : changes) {
        table[state] = {mode == SOFTPHONEINTEGRATION ? setting.color : mode, GetLEDPatternConversion(setting.pattern)};
    }
}

}  // namespace

// Assigns both tables whole, so a call drops whatever Merge or SetBLControlPresenceStatus has
// stored before. Later settings are laid over these defaults state by state.
void CBLController::InitializeBLSettings() {
    m_pBLConfigValues->callStateLEDSettings = {
        {INCOMINGCALL, {"#FF0000", Pattern::LongFlash}}, {OUTGOINGCALL, {"#FF0000", Pattern::LongFlash}},
        {PRESENTING, {"#FF00FF", Pattern::On}},          {INACALL, {"#FF0000", Pattern::On}},
        {IMNOTIFICATION, {"#0000FF", Pattern::Flash}},
    };
    m_pBLConfigValues->presenceLEDSettings = {
        {AVAILABLE, {"#00FF00", Pattern::On}},   {AWAY, {LEDCOLOR_YELLOW, Pattern::On}},
        {BUSY, {"#FF0000", Pattern::On}},        {DND, {"#0000FF", Pattern::On}},
        {OFFLINE, {OFFLINE_COLOR, Pattern::On}},
    };
}

// Takes over all the settings first and writes to the devices last, because the write reads the
// brightness, the integration flag and the tables from the members filled here.
void CBLController::ProcessBLConfigurationSettings(const sdk::BLConfigValues& settings) {
    sdk::CTaskLock::AssertHeld();
    Log(LogLevel::Info, "[ProcessBLConfigurationSettings]Processing and Parsing JSON settings");
    m_pBLConfigValues->ringingPattern = GetRingingPatternConversion(settings.ringingPattern);
    m_pBLConfigValues->ringingVolume = GetRingingVolumeSettings(settings.ringingVolume);
    m_pBLConfigValues->ringtone = GetRingToneSettings(settings.ringtone);
    SetLEDBrightness(settings.ledBrightness);
    // The comparison is exact. Any other text turns integration off, which makes the light steady
    // and limits ringing to previews.
    m_bSoftphoneIntegration = settings.mode == SOFTPHONEINTEGRATION;
    UpdateCallStateConfigValues(settings.callStateLEDSettings, settings.mode);
    UpdatePresenceStateConfigValues(settings.presenceLEDSettings, settings.mode);
    m_strIMPriorityState = settings.imPriorityState;

    // The preview does its own write with the new settings, so a second one here would be
    // superfluous and would replace the preview's ringing state.
    if (settings.ringtonePreview) {
        RingtonePreview();
        return;
    }
    Log(LogLevel::Info, WriteToBLDevice() ? "[ProcessBLConfigurationSettings]Busy Light state is updated successfully"
                                          : "[ProcessBLConfigurationSettings]Busy Light state is not updated");
}

void CBLController::UpdateCallStateConfigValues(const HostLEDTable& table, const std::string& mode) {
    Merge(m_pBLConfigValues->callStateLEDSettings, table, mode);
}

void CBLController::UpdatePresenceStateConfigValues(const HostLEDTable& table, const std::string& mode) {
    Merge(m_pBLConfigValues->presenceLEDSettings, table, mode);
}

void CBLController::SetLEDBrightness(const std::string& brightness) {
    Log(LogLevel::Info, "Brightness: " + brightness);
    // Unlike the ringing settings, an unknown text keeps the present value: after "Low", an
    // unrecognised text leaves the divisor at 4.
    m_iBrightnessDivisor = ValueOf(kBrightnessDivisors, brightness, m_iBrightnessDivisor);
}

void CBLController::RingtonePreview() {
    Log(LogLevel::Info, "[RingtonePreview]Ringtone Preview");
    // Set directly before the write, which takes the flag and clears it. During an upgrade the
    // write returns true without playing anything, so the success line does not prove that a sound
    // was heard.
    m_bRingtonePreview = true;
    Log(LogLevel::Info, WriteToBLDevice()
                            ? "[RingtonePreview]Busy Light state is updated successfully for ringtone preview"
                            : "[RingtonePreview]Busy Light state is not updated for ringtone preview");
}

// Changes the table behind the pointer, which a const method may do, but writes nothing to the
// devices. The new look appears with the next write.
void CBLController::SetBLControlPresenceStatus(const std::string& presence, const std::string& colour,
                                               const std::string& pattern) const {
    sdk::CTaskLock::AssertHeld();
    // On a malformed colour or an empty pattern, any earlier entry for this presence stays in
    // force.
    if (!isValidHexaCode(colour) || pattern.empty()) {
        return;
    }
    Log(LogLevel::Info, "Inserting custom state for Busylight");
    // The pattern is a digit here, not a word as in the host's settings: "2" gives Flash. An
    // unknown digit gives a steady light.
    m_pBLConfigValues->presenceLEDSettings[presence] = {colour, ValueOf(g_CustomLEDPatternMap, pattern, Pattern::On)};
}

bool CBLController::ProcessDeviceUpgrade(sdk::DeviceUpgrade kind, bool inProgress) {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return true;
    }
    // Both are stored before anything is shown: AddDevice repeats the display from them for a
    // device that arrives later, and WriteToBLDevice returns without writing while the flag is
    // set. For the same reason the flag must be cleared before the write that ends an upgrade.
    m_bDeviceUpgradeInProgress = inProgress;
    m_eDeviceUpgrade = kind;
    if (!inProgress) {
        return WriteToBLDevice();
    }

    const std::string announcement = "[ProcessDeviceUpgrade] Device upgrade is inprogress with upgrade state: ";
    State state = kOfflineState;
    switch (kind) {
        case sdk::DeviceUpgrade::None:
        case sdk::DeviceUpgrade::BusylightUpgrade:
            Log(LogLevel::Info, announcement + "1");
            break;
        case sdk::DeviceUpgrade::HeadsetUpgrade:
            Log(LogLevel::Info, announcement + "2");
            // Yellow is dimmed like any other colour: with divisor 2, red and green become 127 and
            // blue stays 0.
            UpdateLEDColorWithBrightness(state, LEDCOLOR_YELLOW);
            state.led_pattern = Pattern::On;
            break;
        default:
            state.led_pattern = Pattern::On;
            break;
    }
    // Goes straight to the devices, since WriteToBLDevice would hold back during the upgrade.
    return SetBLDevice(state);
}

}  // namespace telk_sdk::busylight
