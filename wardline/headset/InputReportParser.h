#pragma once

#include <utility>
#include <vector>

#include <telk/ILogger.h>

#include "jov/api/call_control.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// Each event is one input bit and, for the hook switch, whether it is now off hook.
using InputEvents = std::vector<std::pair<vorn::jov::CallControl::Input, bool>>;

// Turns the levels of a headset's input reports into events: one when a button is released, and one for each change of
// the hook switch.
class IInputReportParser {
public:
    virtual ~IInputReportParser() = default;

    virtual InputEvents ParseReport(vorn::jov::CallControl::Input input) = 0;
};

// Owned by an input worker, and called on its thread alone.
class CInputReportParser final : public IInputReportParser {
public:
    explicit CInputReportParser(sdk::ILogger& logger) : m_logger(logger) {}

    InputEvents ParseReport(vorn::jov::CallControl::Input input) override;

private:
    sdk::ILogger& m_logger;
    bool m_bFlashPressed = false;
    bool m_bRedialPressed = false;
    bool m_bMutePressed = false;
    bool m_bDropPressed = false;
    bool m_bOffHook = false;
};

}  // namespace wardline
