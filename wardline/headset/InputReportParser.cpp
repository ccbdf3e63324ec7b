/*
 * Turns a headset's reports, which give the level of each bit, into events by comparing them with
 * the levels remembered from the report before. A button counts when it is released, the hook
 * switch when it changes either way, so a report that changes nothing yields an empty list.
 */
#include "wardline/headset/InputReportParser.h"

#include <string>

#include "wardline/headset/ReportBits.h"

namespace wardline {

using sdk::LogLevel;
using Input = vorn::jov::CallControl::Input;

InputEvents CInputReportParser::ParseReport(Input input) {
    struct Button {
        std::uint8_t bit;
        bool CInputReportParser::*pressed;
        const char* line;
    };
    // In the order in which buttons that are released together are reported.
    static constexpr Button kButtons[] = {
        {INPUT_FLASH, &CInputReportParser::m_bFlashPressed, "Sending Flash Event"},
        {INPUT_MUTE, &CInputReportParser::m_bMutePressed, "Sending Mute Event"},
        {INPUT_REDIAL, &CInputReportParser::m_bRedialPressed, "Sending Redial Event"},
        {INPUT_DROP, &CInputReportParser::m_bDropPressed, "Sending Drop Event"},
    };

    m_logger.WriteLog(LogLevel::Debug, "Parsing input report -> " + std::to_string(input.bits));
    InputEvents events;
    for (const auto& button : kButtons) {
        const bool pressed = (input.bits & button.bit) != 0;
        // The exchange stores the new level and returns the old one. Mute going 0, 1, 1, 0 gives
        // one event, at the last report.
        if (std::exchange(this->*button.pressed, pressed) && !pressed) {
            m_logger.WriteLog(LogLevel::Debug, button.line);
            events.emplace_back(Input{button.bit}, false);
        }
    }

    const bool offHook = (input.bits & INPUT_HOOK_SWITCH) != 0;
    // Comes after the buttons, so a hook change is the last event of its report.
    if (std::exchange(m_bOffHook, offHook) != offHook) {
        m_logger.WriteLog(LogLevel::Info, offHook ? "Off Hook Event" : "On Hook Event");
        events.emplace_back(Input{INPUT_HOOK_SWITCH}, offHook);
    }
    return events;
}

}  // namespace wardline
