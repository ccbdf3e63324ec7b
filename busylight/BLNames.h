/*
 * Ties the texts used in settings and records to the values that the device library and the
 * controller work with. State names serve as keys of the LED tables, while the arrays of text and
 * value pairs are searched by ValueOf, which turns text into a value with a fallback chosen by the
 * caller. CallStateText goes the other way, from a call state to its text. Everything is a
 * compile-time constant, so there is no order of initialisation to respect.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "busylight/StateInfo.h"
#include "jov/api/busylight.h"

// The texts by which hosts and other processes name states and settings. All are case-sensitive.
namespace telk_sdk::busylight {

using vorn::jov::Busylight;

// Keys of the call-state LED table. A final state must match one exactly to get its light.
inline constexpr const char* INCOMINGCALL = "IncomingCall";
inline constexpr const char* OUTGOINGCALL = "OutgoingCall";
inline constexpr const char* PRESENTING = "Presenting";
inline constexpr const char* INACALL = "InaCall";
inline constexpr const char* IMNOTIFICATION = "IMNotification";

// Keys of the presence LED table, to which a softphone's custom presences may be added at run
// time.
inline constexpr const char* AVAILABLE = "Available";
inline constexpr const char* AWAY = "Away";
inline constexpr const char* BUSY = "Busy";
inline constexpr const char* DND = "DoNotDisturb";
inline constexpr const char* OFFLINE = "Offline";

// Colours are written as red, green, blue with two hexadecimal digits each.
inline constexpr const char* OFFLINE_COLOR = "#000000";
inline constexpr const char* LEDCOLOR_YELLOW = "#FFFF00";

inline constexpr const char* SOFTPHONEINTEGRATION = "Softphone Integration";
inline constexpr const char* ULV_LEDBRIGHTNESS_LOW = "Low";
inline constexpr const char* ULV_LEDBRIGHTNESS_MED = "Medium";
inline constexpr const char* ULV_LEDBRIGHTNESS_HIGH = "High";

template <typename Value>
struct NamedValue {
    // Only a view, so the text must outlive the row, as the string literals used here do.
    std::string_view text;
    Value value;
};

// Compares exactly, row by row, and the first match wins: "low" is not "Low", so looking it up
// among the volumes gives the caller's fallback. Table and fallback must have the same value type,
// or the template argument cannot be deduced.
template <typename Value, std::size_t Size>
constexpr Value ValueOf(const NamedValue<Value> (&table)[Size], std::string_view text, Value fallback) {
    for (const auto& row : table) {
        if (row.text == text) {
            return row.value;
        }
    }
    return fallback;
}

inline constexpr NamedValue<Busylight::ringing_pattern_e> g_RingingPatternMap[] = {
    {"Play On Repeat", Busylight::ringing_pattern_e::PlayOnRepeat},
    {"Play Once", Busylight::ringing_pattern_e::PlayOnce},
};

inline constexpr NamedValue<Busylight::ringing_volume_e> g_RingingVolumeMap[] = {
    {"Off", Busylight::ringing_volume_e::Off},   {"Very Low", Busylight::ringing_volume_e::VeryLow},
    {"Low", Busylight::ringing_volume_e::Low},   {"Medium", Busylight::ringing_volume_e::Medium},
    {"High", Busylight::ringing_volume_e::High},
};

inline constexpr NamedValue<Busylight::ringtone_e> g_RingtoneMap[] = {
    {"Ringtone 1", Busylight::ringtone_e::Ringtone1},
    {"Ringtone 2", Busylight::ringtone_e::Ringtone2},
    {"Ringtone 3", Busylight::ringtone_e::Ringtone3},
    {"Ringtone custom", Busylight::ringtone_e::RingtoneCustom},
};

inline constexpr NamedValue<Busylight::led_pattern_e> g_LEDPatternMap[] = {
    {"Off", Busylight::led_pattern_e::Off},
    {"On", Busylight::led_pattern_e::On},
    {"Pulse", Busylight::led_pattern_e::Pulse},
    {"Flash", Busylight::led_pattern_e::Flash},
    {"Long Flash", Busylight::led_pattern_e::LongFlash},
};

// The digit in a softphone's custom presence. Softphones number Flash and Pulse the other way round than the device.
inline constexpr NamedValue<Busylight::led_pattern_e> g_CustomLEDPatternMap[] = {
    {"0", Busylight::led_pattern_e::Off},       {"1", Busylight::led_pattern_e::On},
    {"2", Busylight::led_pattern_e::Flash},     {"3", Busylight::led_pattern_e::Pulse},
    {"4", Busylight::led_pattern_e::LongFlash},
};

// A record carries its call state as one of these texts. A new call state needs a row here, or it
// is written as "UNDEFINED".
inline constexpr NamedValue<CallStates> g_CallStatesMap[] = {
    {"UNDEFINED", CallStates::UNDEFINED},
    {"CALL_INCOMING", CallStates::CALL_INCOMING},
    {"CALL_OUTGOING", CallStates::CALL_OUTGOING},
    {"CALL_ACTIVE", CallStates::CALL_ACTIVE},
    {"CALL_HOLD", CallStates::CALL_HOLD},
    {"CALL_ACTIVE_HOLD", CallStates::CALL_ACTIVE_HOLD},
    {"CALL_INCOMING_ACTIVE", CallStates::CALL_INCOMING_ACTIVE},
};

// A value without a text of its own is undefined.
inline std::string CallStateText(CallStates state) {
    for (const auto& row : g_CallStatesMap) {
        if (row.value == state) {
            return std::string(row.text);
        }
    }
    // The recursion ends after one step because UNDEFINED has a row of its own; without that row
    // it would never end.
    return CallStateText(CallStates::UNDEFINED);
}

}  // namespace telk_sdk::busylight
