// What the library costs its host while nothing happens. These come first: memory that a later benchmark frees would
// still count as resident.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "benchmarks/ResidentMemory.h"
#include "benchmarks/Rig.h"
#include "busylight/BLSharedMemLayout.h"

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

// The fewest that the rig's fixed timers allow: the task thread's idle wait of 200 ms, the visits to the busylight
// table, and the run loops of device tracking and of the headset's and the busylight's receive threads, in slices of
// 0.1 s.
constexpr double kFewestWakeUpsPerSecond =
    Seconds(1s) / 200ms + Seconds(1s) / telk_sdk::busylight::internal::kBLVisitPeriod + 3 * (Seconds(1s) / 100ms);

// A thread that waits gives the processor up of its own accord, and does so once for each time that it is woken.
// Counted by thread, so that one that ends meanwhile does not take its count away from the others'.
std::map<std::string, long long> WaitsOfOtherThreads() {
    const auto self = std::to_string(gettid());
    std::map<std::string, long long> waits;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const auto thread = task.path().filename().string();
        std::ifstream status(task.path() / "status");
        for (std::string line; thread != self && std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) {
                waits[thread] = std::stoll(line.substr(line.find(':') + 1));
            }
        }
    }
    return waits;
}

struct Footprint {
    double percentOfACore = 0;
    double wakeUpsPerSecond = 0;
};

// What the process's other threads cost while this one sleeps.
Footprint WhileSleeping() {
    constexpr auto kSpan = 5s;
    const auto waitsBefore = WaitsOfOtherThreads();
    const auto before = std::clock();
    std::this_thread::sleep_for(kSpan);
    const auto cpu = std::clock() - before;
    long long wakeUps = 0;
    for (const auto& [thread, waits] : WaitsOfOtherThreads()) {
        const auto earlier = waitsBefore.find(thread);
        wakeUps += waits - (earlier == waitsBefore.end() ? 0 : earlier->second);
    }
    return {.percentOfACore = 100.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC / kSpan.count(),
            .wakeUpsPerSecond = static_cast<double>(wakeUps) / kSpan.count()};
}

void Idle(benchmark::State& state) {
    while (state.KeepRunning()) {
        state.counters["baseline_percent"] = WhileSleeping().percentOfACore;
        const Rig rig;
        const auto idle = WhileSleeping();
        state.counters["percent"] = idle.percentOfACore;
        state.counters["wakeups_per_s"] = idle.wakeUpsPerSecond;
        state.counters["fewest_wakeups_per_s"] = kFewestWakeUpsPerSecond;
        std::ostringstream wakeUps;
        wakeUps.precision(3);
        wakeUps << "wake-ups a second " << idle.wakeUpsPerSecond << ", fewest " << kFewestWakeUpsPerSecond << '.';
        state.SetLabel(Verdict("percent of a core", idle.percentOfACore, 0.5) + wakeUps.str());
    }
}
BENCHMARK(Idle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace telk::bench
