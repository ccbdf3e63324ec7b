#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "examples/host/DescribingListeners.h"
#include "simulator/Busylight.h"
#include "simulator/Headset.h"

namespace telk::bench {

namespace sdk = callcontrol::sdk;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A mutex, a queue and a condition variable: the bare hand-off between two threads.
template <typename T>
class Mailbox {
public:
    void Put(T item) {
        {
            const std::lock_guard lock(m_mutex);
            m_items.push_back(std::move(item));
        }
        m_filled.notify_one();
    }

    T Take() {
        std::unique_lock lock(m_mutex);
        m_filled.wait(lock, [this] { return !m_items.empty(); });
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::deque<T> m_items;  // Guarded by m_mutex.
};

inline double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// For a label, as in "ratio 2.1, limit 5: met."
inline std::string Verdict(const std::string& figure, double value, double limit) {
    std::ostringstream text;
    text.precision(3);
    text << figure << ' ' << value << ", limit " << limit << (value <= limit ? ": met. " : ": MISSED. ");
    return text.str();
}

struct DiscardingLogger final : sdk::ILogger {
    void WriteLog(sdk::LogLevel, const std::string&) override {}
};

// A logged-in softphone that notes when it hears of a headset, a request to end a call, and an answer.
class Phone final : private example::DescribingListener {
public:
    Phone(const std::string& name, sdk::ILogger& logger)
        : callControl(sdk::CreateCallControlInstance({name, "", ""}, *this, logger, false)),
          report(callControl->GetSoftphoneEventHandler()) {
        report->SendLoginEvent();
        report->SetPresenceStatus("Available");
    }

    // Returns when the task thread has dealt with every report so far.
    void Drain() {
        report->RequestSystemInformation();
        m_answers.Take();
    }

    Mailbox<bool> headsets;
    Mailbox<Clock::time_point> endRequests;

private:
    void OnHeadsetAvailable(const sdk::DeviceInfo&) override { headsets.Put(true); }
    void OnEndCall(const std::string&) override { endRequests.Put(Clock::now()); }
    void OnSystemInformation(const std::string&, const std::string&) override { m_answers.Put(true); }
    void Heard(const std::string&) override {}

    Mailbox<bool> m_answers;

public:
    std::unique_ptr<sdk::ICallControlInterface> callControl;
    const std::shared_ptr<sdk::ISoftphoneEventHandler> report;
};

// Softphones, headsets and a busylight, all idle and past their start-up.
struct Rig {
    using Observer = simulator::Recorder<std::uint8_t>::Observer;

    explicit Rig(const Observer& observer = kIgnore, int phoneCount = 1, int headsetCount = 1) {
        for (int index = 0; index < headsetCount; ++index) {
            headsets.emplace_back(
                simulator::HeadsetOptions{.serial = "H" + std::to_string(index), .observer = observer});
        }
        for (int index = 0; index < phoneCount; ++index) {
            phones.emplace_back("Phone " + std::to_string(index), logger);
        }
        for (int index = 0; index < headsetCount; ++index) {
            phones.front().headsets.Take();
        }
        // A new headset is written idle once, when its lock arrives.
        while (!light.LastState() ||
               !std::all_of(headsets.begin(), headsets.end(), [](auto& headset) { return headset.LastOutput(); })) {
            std::this_thread::sleep_for(1ms);
        }
        phones.front().Drain();
    }

    // Starts a call and waits until a headset shows it, which means that its lock is held.
    void StartCall() {
        phones.front().report->SendActiveCallEvent("call");
        while (std::none_of(headsets.begin(), headsets.end(), [](auto& one) { return one.LastOutput() == 0x82; })) {
            std::this_thread::sleep_for(1ms);
        }
    }

    static constexpr auto kIgnore = [](const auto&) {};

    DiscardingLogger logger;
    std::deque<simulator::Headset> headsets;
    simulator::Busylight light{{.observer = kIgnore}};
    std::deque<Phone> phones;
};

}  // namespace telk::bench
