#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/Description.h"
#include "simulator/Recorder.h"
#include "util/Mutex.h"

namespace simulator {

struct HeadsetOptions {
    std::string serial;  // Made up when empty.
    std::uint16_t productId = 0x1000;
    std::uint16_t vendorId = kVendorId;
    std::string product = "Simulated Headset";
    std::uint32_t location = 0;  // One of its own when 0.

    std::uint8_t inputReportId = 2;
    std::uint8_t outputReportId = 2;
    bool describesReportIds = true;  // Whether the host can look them up by their usages.
    bool shifted = false;            // The buttons lie one bit higher, and call control is on page 0xFF58.
    std::vector<Usage> usages;       // Telephony and call control when empty.

    // Hears each output byte on the thread that writes it, and then the headset keeps only the last one.
    Recorder<std::uint8_t>::Observer observer;
};

// A USB headset, plugged in from its construction to its destruction. Any thread may call it, and so may its observer,
// which only must not destroy it.
class Headset {
public:
    // The bits of the output byte.
    static constexpr std::uint8_t kOffHook = 0x02;
    static constexpr std::uint8_t kRing = 0x09;
    static constexpr std::uint8_t kMute = 0x14;
    static constexpr std::uint8_t kOnline = 0x20;
    static constexpr std::uint8_t kHold = 0x40;
    static constexpr std::uint8_t kVendor = 0x80;

    // An output byte as in "0x89 ring vendor".
    static std::string Describe(std::uint8_t output);

    explicit Headset(HeadsetOptions options = {});

    void Plug() { m_connection.Plug(); }
    void Unplug() { m_connection.Unplug(); }

    // Whether a host listens. What is pressed before that is lost.
    bool IsOpen() const { return m_connection.HasListener(); }

    // The hook is a level, which every later report repeats.
    void SetHook(bool offHook);
    // Each sends a report with the button down and one with it up.
    void PressFlash();
    void PressRedial();
    void PressMute();
    void PressDrop();
    // Any bytes, beginning with the report id.
    void SendReport(const Bytes& report) { m_connection.SendInput(0, report); }

    std::optional<std::uint8_t> LastOutput() const { return m_outputs.Last(); }
    std::vector<std::uint8_t> Outputs() const { return m_outputs.All(); }
    std::vector<std::uint8_t> TakeOutputs() { return m_outputs.Take(); }

private:
    telk::standin::DeviceDescription Description();
    void Press(std::uint8_t button);
    void SendButtons(std::uint8_t buttons) REQUIRES(m_buttonMutex);

    const HeadsetOptions m_options;
    Recorder<std::uint8_t> m_outputs;

    telk::Mutex m_buttonMutex;  // Also keeps the reports of one press together.
    bool m_offHook GUARDED_BY(m_buttonMutex) = false;

    telk::standin::Connection m_connection;  // Last, because its handlers use the other members.
};

}  // namespace simulator
