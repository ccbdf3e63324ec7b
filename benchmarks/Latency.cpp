// How long things take, each beside its baseline from the same run.
#include <atomic>

#include "benchmarks/Rig.h"
#include "wardline/headset/GlobalIPCLockLayout.h"

namespace telk::bench {
namespace {

// Between samples every thread goes back to sleep, as it does between a user's actions.
constexpr auto kRest = 300us;
constexpr int kSamples = 3000;

// Threads in a row, each waking the next.
class Relay {
public:
    explicit Relay(size_t handOffs) : m_boxes(handOffs) {
        for (size_t index = 0; index < handOffs; ++index) {
            m_threads.emplace_back([this, index] {
                for (bool goOn = true; goOn;) {
                    goOn = m_boxes[index].Take();
                    index + 1 < m_boxes.size() ? m_boxes[index + 1].Put(goOn) : m_arrivals.Put(Clock::now());
                }
            });
        }
    }

    ~Relay() {
        m_boxes.front().Put(false);
        for (auto& thread : m_threads) {
            thread.join();
        }
    }

    Seconds Sample() {
        std::this_thread::sleep_for(kRest);
        const auto start = Clock::now();
        m_boxes.front().Put(true);
        return m_arrivals.Take() - start;
    }

private:
    std::deque<Mailbox<bool>> m_boxes;
    Mailbox<Clock::time_point> m_arrivals;
    std::vector<std::thread> m_threads;
};

// Takes a sample and one of the baseline in turn, so that both meet the same machine.
template <typename Sample>
void CompareWithHandOffs(benchmark::State& state, size_t handOffs, int limit, Sample sample) {
    Relay relay(handOffs);
    std::vector<double> samples;
    std::vector<double> baselines;
    while (state.KeepRunning()) {
        baselines.push_back(relay.Sample().count());
        samples.push_back(Seconds(sample()).count());
        state.SetIterationTime(samples.back());
    }
    state.counters["median_us"] = Median(samples) * 1e6;
    state.counters["baseline_us"] = Median(baselines) * 1e6;
    state.SetLabel(Verdict("ratio", Median(samples) / Median(baselines), limit));
}

// Notes when a headset receives a byte, once switched on.
struct Arrivals {
    Rig::Observer Observer() {
        return [this](std::uint8_t) {
            if (on) {
                times.Put(Clock::now());
            }
        };
    }

    std::atomic<bool> on = false;
    Mailbox<Clock::time_point> times;
};

void ReportToHeadset(benchmark::State& state) {
    Arrivals arrivals;
    Rig rig(arrivals.Observer());
    rig.StartCall();
    rig.phones.front().Drain();
    arrivals.on = true;

    auto& report = *rig.phones.front().report;
    bool held = false;
    CompareWithHandOffs(state, 1, 5, [&] {
        const std::string call = "call";
        held = !held;
        std::this_thread::sleep_for(kRest);
        const auto start = Clock::now();
        held ? report.SendHoldCallEvent(call) : report.SendActiveCallEvent(call);
        return arrivals.times.Take() - start;
    });
}
BENCHMARK(ReportToHeadset)->UseManualTime()->Iterations(kSamples)->Unit(benchmark::kMicrosecond);

void ButtonToListener(benchmark::State& state) {
    Rig rig;
    rig.StartCall();
    std::this_thread::sleep_for(1100ms);  // Until then a hook event counts as the echo of going off hook.

    auto& headset = rig.headsets.front();
    CompareWithHandOffs(state, 3, 2, [&] {
        headset.SetHook(true);
        std::this_thread::sleep_for(kRest);
        const auto start = Clock::now();
        headset.SetHook(false);
        return rig.phones.front().endRequests.Take() - start;
    });
}
BENCHMARK(ButtonToListener)->UseManualTime()->Iterations(kSamples)->Unit(benchmark::kMicrosecond);

// An idle headset rings when its lock is first tried, a period after the report.
void FirstRing(benchmark::State& state) {
    Arrivals arrivals;
    Rig rig(arrivals.Observer());
    arrivals.on = true;

    auto& phone = rig.phones.front();
    Seconds slowest{};
    while (state.KeepRunning()) {
        const auto start = Clock::now();
        phone.report->SendIncomingCallEvent("call");
        const Seconds taken = arrivals.times.Take() - start;
        state.SetIterationTime(taken.count());
        slowest = std::max(slowest, taken);

        phone.report->SendEndCallEvent("call");
        arrivals.times.Take();
        phone.Drain();
    }
    state.counters["slowest_ms"] = slowest / 1ms;
    state.counters["baseline_ms"] = wardline::kGlobalLockPeriod.count();
    state.SetLabel(Verdict("ms over", (slowest - wardline::kGlobalLockPeriod) / 1ms, 20));
}
BENCHMARK(FirstRing)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The median over batches, of the time per report until the task thread has dealt with it.
double CostOfAReport(int phones, int headsets) {
    constexpr int kBatch = 1000;
    Rig rig(Rig::kIgnore, phones, headsets);
    rig.StartCall();

    auto& phone = rig.phones.front();
    std::vector<double> samples(100);
    for (auto& sample : samples) {
        const auto start = Clock::now();
        for (int count = 0; count < kBatch; count += 2) {
            phone.report->SendHoldCallEvent("call");
            phone.report->SendActiveCallEvent("call");
        }
        phone.Drain();
        sample = Seconds(Clock::now() - start).count() / kBatch;
    }
    return Median(samples);
}

void ReportAmong20SoftphonesAnd8Headsets(benchmark::State& state) {
    while (state.KeepRunning()) {
        const auto alone = CostOfAReport(1, 1);
        const auto crowded = CostOfAReport(20, 8);
        state.SetIterationTime(crowded);
        state.counters["median_us"] = crowded * 1e6;
        state.counters["baseline_us"] = alone * 1e6;
        state.SetLabel(Verdict("ratio", crowded / alone, 2));
    }
}
BENCHMARK(ReportAmong20SoftphonesAnd8Headsets)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void DeleteTheLastInterface(benchmark::State& state) {
    Seconds slowest{};
    for (auto delay = 0ms; state.KeepRunning(); delay += 11ms) {
        Rig rig;
        rig.StartCall();
        std::this_thread::sleep_for(delay);  // Meets the library's periodic threads in different phases.

        const auto start = Clock::now();
        rig.phones.front().callControl.reset();
        const Seconds taken = Clock::now() - start;
        state.SetIterationTime(taken.count());
        slowest = std::max(slowest, taken);
    }
    state.SetLabel(Verdict("slowest ms", slowest / 1ms, 250));
}
BENCHMARK(DeleteTheLastInterface)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace telk::bench
