#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/Description.h"
#include "simulator/Recorder.h"
#include "util/Mutex.h"

namespace simulator {

// What a busylight shows and plays.
struct BusylightState {
    enum class Pattern { Off, On, Pulse, Flash, LongFlash };

    std::uint32_t colour = 0;  // 0xRRGGBB.
    Pattern pattern = Pattern::Off;
    bool ringing = false;
    bool playOnce = false;
    std::uint8_t ringtone = 0;  // From 0 to 3.
    std::uint8_t volume = 0;    // From 0 to 6.

    bool operator==(const BusylightState&) const = default;

    // As in "#FF0000 LongFlash ringing" and "#00FF00 On".
    std::string Describe() const;
};

struct BusylightOptions {
    std::string serial;  // Made up when empty.
    std::uint16_t productId = 0x7000;
    std::uint16_t vendorId = kVendorId;
    std::string product = "Simulated Busylight";
    std::uint32_t location = 0;  // One of its own when 0.

    // Hears each state on the thread that writes it, and then the busylight keeps only the last one.
    Recorder<BusylightState>::Observer observer;
    bool keepsRequests = false;  // Keeps every output report that reaches it, for Requests().
};

// A USB busylight with firmware 1.2.7, plugged in from its construction to its destruction. A state is complete with
// the ringtone request, which a host sends after those for the light and the volume. Any thread may call it, and so may
// its observer, which only must not destroy it.
class Busylight {
public:
    enum class Answer {
        Properly,
        AfterStrayReply,  // A reply to another command comes first.
        // With these the busylight does not do what it was asked.
        WithError,
        WithBadLength,  // The length byte is too small.
        Truncated,      // The report is cut short.
        Never,
    };

    explicit Busylight(BusylightOptions options = {});

    void Plug() { m_connection.Plug(); }
    void Unplug() { m_connection.Unplug(); }

    bool IsOpen() const { return m_connection.HasListener(); }

    // Holds for every later request.
    void SetAnswer(Answer answer) { m_answer = answer; }

    std::optional<BusylightState> LastState() const { return m_states.Last(); }
    std::vector<BusylightState> States() const { return m_states.All(); }
    std::vector<BusylightState> TakeStates() { return m_states.Take(); }

    // Every 64-byte output report so far, as the host wrote it; empty unless the options ask to keep them.
    std::vector<Bytes> Requests() const { return m_requests.All(); }

private:
    telk::standin::DeviceDescription Description();
    void Serve(const Bytes& request);
    // Returns the status, and gives the state that a request completes.
    std::uint8_t Execute(const Bytes& request, std::optional<BusylightState>& complete) REQUIRES(m_serveMutex);
    Bytes Reply(std::uint8_t command, std::uint8_t status) const REQUIRES(m_serveMutex);

    const Identity m_identity;
    std::atomic<Answer> m_answer = Answer::Properly;
    // Held while a request is carried out, so that the busylight takes one at a time, whichever threads write.
    telk::Mutex m_serveMutex;
    BusylightState m_pending GUARDED_BY(m_serveMutex);
    Recorder<BusylightState> m_states;
    const bool m_keepsRequests;
    Recorder<Bytes> m_requests;

    telk::standin::Connection m_connection;  // Last, because its handlers use the other members.
};

}  // namespace simulator
