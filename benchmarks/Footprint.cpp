// What the library costs its host while nothing happens. These come first: memory that a later benchmark frees would
// still count as resident.
#include <cstdio>
#include <ctime>

#include "benchmarks/ResidentMemory.h"
#include "benchmarks/Rig.h"

namespace telk::bench {
namespace {

double BareHostMiB() {
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen("'" BARE_HOST "'", "r"), pclose);
    char text[32] = {};
    return std::stod(output && std::fgets(text, sizeof text, output.get()) ? text : "");
}

// This process also holds the benchmark library, the stand-in and the simulator, so the figure errs on the high side.
void Memory(benchmark::State& state) {
    constexpr int kCalls = 100'000;
    while (state.KeepRunning()) {
        Rig rig;
        auto& phone = rig.phones.front();
        // Ringing throughout, so that each call reaches the headset instead of waiting for its lock.
        phone.report->SendIncomingCallEvent("waiting");
        while (rig.headsets.front().LastOutput() != 0x89) {
            std::this_thread::sleep_for(1ms);
        }
        const auto before = ResidentMiB();

        for (int count = 0; count < kCalls; ++count) {
            const auto call = "call-" + std::to_string(count);
            phone.report->SendIncomingCallEvent(call);
            phone.report->SendActiveCallEvent(call);
            phone.report->SendEndCallEvent(call);
            phone.Drain();
        }

        const auto growth = ResidentMiB() - before;
        const auto bare = BareHostMiB();
        state.counters["resident_MiB"] = before;
        state.counters["baseline_MiB"] = bare;
        state.SetLabel(Verdict("MiB above", before - bare, 8) + Verdict("MiB of growth", growth, 1));
    }
}
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

double PercentOfACoreWhileSleeping() {
    constexpr auto kSpan = 5s;
    const auto before = std::clock();
    std::this_thread::sleep_for(kSpan);
    return 100.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC / kSpan.count();
}

void Idle(benchmark::State& state) {
    while (state.KeepRunning()) {
        state.counters["baseline_percent"] = PercentOfACoreWhileSleeping();
        const Rig rig;
        const auto percent = PercentOfACoreWhileSleeping();
        state.counters["percent"] = percent;
        state.SetLabel(Verdict("percent of a core", percent, 0.5));
    }
}
BENCHMARK(Idle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace telk::bench
