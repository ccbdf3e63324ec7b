// Everything at once, at random. For a longer run, or to repeat one:
//
//     TELK_CHURN_SEED=7 TELK_CHURN_SECONDS=600 build/tsan/tests/sdk/frame/churn_test
//
// The seed fixes each thread's choices, not how the threads interleave.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "tests/sdk/frame/Leftovers.h"
#include "tests/sdk/frame/Softphone.h"
#include "tests/support/Applications.h"

namespace telk::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// An unset variable gives the fallback; text that does not start with a number makes std::stoul
// throw and so fails the test.
unsigned Setting(const char* name, unsigned fallback) {
    const char* const text = std::getenv(name);
    return text ? static_cast<unsigned>(std::stoul(text)) : fallback;
}

// Repeats the same choices for the same seed. The engine is not locked, so one object must not be
// used by two threads at once.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    // Gives 0 to limit - 1, so the limit must not be 0. OneIn(3) is true when Below(3) gives 0,
    // about one time in three.
    size_t Below(size_t limit) { return m_engine() % limit; }
    bool OneIn(size_t chances) { return Below(chances) == 0; }
    template <typename List>
    auto& AnyOf(List& list) {
        return list[Below(std::size(list))];
    }

private:
    std::mt19937 m_engine;
};

// A place that any thread may read or refill. What it held is released outside its lock, since that deletes interfaces.
template <typename T>
class Slot {
public:
    // Returns a shared copy, so what the caller got stays alive even if another thread refills the
    // slot meanwhile.
    std::shared_ptr<T> Get() const {
        const std::lock_guard lock(m_mutex);
        return m_pContent;
    }

    void Set(std::shared_ptr<T> content) {
        const std::lock_guard lock(m_mutex);
        // The old content moves into the parameter, which outlives the local guard. If it were
        // released under the lock, a callback during the deletion could come back to this slot and
        // block on the mutex.
        m_pContent.swap(content);
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<T> m_pContent;  // Guarded by m_mutex.
};

// Ends the process when the test is still running long after its run should have ended, so that a hang fails a run of
// any length.
class Watchdog {
public:
    explicit Watchdog(steady_clock::duration allowed)
        : m_thread([this, allowed] {
              std::unique_lock lock(m_mutex);
              // Returns false only when the time is up and the flag is still unset; the predicate
              // also covers spurious wake-ups and a finish that comes before the wait.
              if (!m_finished.wait_for(lock, allowed, [this] { return m_bFinished; })) {
                  std::cerr << "The churn hangs\n";
                  // Aborts instead of failing an expectation, since a hung test would never get to
                  // report it.
                  std::abort();
              }
          }) {}

    ~Watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_bFinished = true;
        }
        m_finished.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_bFinished = false;  // Guarded by m_mutex.
    // Declared last, because the thread starts in the constructor and uses the mutex, the
    // condition and the flag at once.
    std::thread m_thread;
};

// Lets one thread play with the devices and three with the library until the deadline, then
// deletes everything and waits for quiet. It is also the logger and the owner of all listeners, so
// it must outlive the interfaces. Callbacks re-enter the library through the same random choices.
class Churn : public sdk::ILogger {
public:
    explicit Churn(unsigned seed) : m_seed(seed), m_callbackDice(seed) {}

    void Run(std::chrono::seconds duration) {
        const auto deadline = m_start + duration;
        std::vector<std::thread> threads;
        for (unsigned index = 1; index <= 4; ++index) {
            threads.emplace_back([this, deadline, index] {
                // Gives each thread its own sequence: seed 7 leads to 71, 72, 73 and 74, while the
                // dice for callbacks use 7 itself.
                Dice dice(m_seed * 10 + index);
                while (steady_clock::now() < deadline) {
                    index == 1 ? UseDevices(dice) : UseLibrary(dice);
                    std::this_thread::sleep_for(std::chrono::microseconds(dice.Below(3000)));
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        // From here on new callbacks only count themselves and leave the library alone, so the
        // loop below can come to an end.
        m_ending = true;
        // A callback that began before the end may still add an interface, or be deleting one.
        ASSERT_TRUE(Eventually([&] {
            DeleteEverything();
            return m_callbacksRunning == 0 && m_hosts == 0;
        }));
        m_companion.reset();
        // Set after the last interface has gone; any log line from now on fails the test in
        // WriteLog.
        m_ended = true;
    }

    std::atomic<size_t> callbacks = 0;
    std::atomic<size_t> deletions = 0;

private:
    // A listener that goes with its interface, so that a late call reaches freed memory.
    template <typename Listener, typename Interface>
    struct Host {
        // Passes whatever the listener hears to the churn, whatever the callback was.
        struct Ear final : Listener {
            explicit Ear(Churn& owner) : churn(owner) {}
            void Heard(const std::string&) override { churn.InCallback(); }

            Churn& churn;
        };

        explicit Host(Churn& churn) : ear(churn) { ++churn.m_hosts; }
        ~Host() {
            // Deletes the interface while the ear is still alive, as the deletion itself may call
            // back. The host count falls last, so a count of zero means that the interfaces have
            // been deleted.
            interface.reset();
            ++ear.churn.deletions;
            --ear.churn.m_hosts;
        }

        Ear ear;
        std::unique_ptr<Interface> interface;
    };
    using Phone = Host<example::DescribingListener, sdk::ICallControlInterface>;
    using Platform = Host<example::DescribingPlatformListener, sdk::IPlatformInterface>;

    void WriteLog(sdk::LogLevel, const std::string& message) override { EXPECT_FALSE(m_ended) << message; }

    // Half of the time nothing is deleted or pulled out, so that locks arrive and calls reach the devices.
    bool IsStormy() const { return (steady_clock::now() - m_start) % 4s < 2s; }

    void InCallback() {
        ++callbacks;
        // Library calls made in a callback can lead to further callbacks before they return. The
        // count limits this nesting: the first three levels may go on, the fourth does nothing
        // more. The dice are rolled last, after the cheaper conditions.
        if (++m_callbacksRunning <= 3 && !m_ending && m_callbackDice.OneIn(3)) {
            UseLibrary(m_callbackDice);
        }
        --m_callbacksRunning;
    }

    void UseLibrary(Dice& dice) {
        auto& slot = dice.AnyOf(m_phones);
        // Storms fill the first two of every four seconds, so at 5 s (1 s into the second round)
        // the limit is 100. In a calm phase the roll stays below 90 and cannot reach the branches
        // that delete.
        const auto roll = dice.Below(IsStormy() ? 100 : 90);
        if (roll < 75) {
            // In a storm, out of 100 rolls 75 report, 15 call the platform, 8 empty one slot, 1
            // deletes the platform and 1 starts over.
            MakeReport(dice, slot);
        } else if (roll < 90) {
            CallPlatform(dice);
        } else if (roll < 98) {
            slot.Set(nullptr);
        } else if (roll < 99) {
            m_platform.Set(nullptr);
        } else {
            DeleteEverything();
            // The slot for the platform starts empty and is filled nowhere else, so CallPlatform
            // does nothing until a storm has rolled this branch.
            CreatePlatform();
        }
    }

    void MakeReport(Dice& dice, Slot<Phone>& slot) {
        static constexpr Creator kCreators[] = {sdk::CreateCallControlInstance,
                                                sdk::CreateCallControlInterfaceWithSequenceHeadsetEvents,
                                                sdk::CreateTelephonyPageCallControlInterface};
        // Six names for four slots, so two live interfaces often share one and the later login
        // meets a namesake.
        static constexpr const char* kNames[] = {"A", "B", "C", "D", "E", "F"};
        // "login" stands here three times among 28 entries, which makes it three times as likely
        // as "logout".
        static constexpr const char* kReports[] = {"login",
                                                   "login",
                                                   "login",
                                                   "logout",
                                                   "incoming a",
                                                   "incoming b",
                                                   "outgoing a",
                                                   "outgoing c",
                                                   "active a",
                                                   "active b",
                                                   "hold a",
                                                   "hold b",
                                                   "end a",
                                                   "end b",
                                                   "end c",
                                                   "mute 1",
                                                   "mute 0",
                                                   "dnd 1",
                                                   "dnd 0",
                                                   "presenting 1",
                                                   "presenting 0",
                                                   "im",
                                                   "info",
                                                   "presence Busy",
                                                   "presence Lunch,#102030,2",
                                                   "foreign speaker",
                                                   "device usb\\Simulated_Headset#H1",
                                                   "device usb\\Simulated_Headset#H2"};

        std::shared_ptr<sdk::ISoftphoneEventHandler> handler;
        if (const auto phone = slot.Get()) {
            // The host is held just for this block. Afterwards another thread may delete the
            // interface, so the report below can reach a handler that has outlived it.
            handler = phone->interface->GetSoftphoneEventHandler();
        } else {
            const auto made = std::make_shared<Phone>(*this);
            made->interface = dice.AnyOf(kCreators)({dice.AnyOf(kNames), "", ""}, made->ear, *this, false);
            handler = made->interface->GetSoftphoneEventHandler();
            handler->SendLoginEvent();
            // Another thread may have filled the slot in the meantime; its interface is then
            // replaced and released here.
            slot.Set(made);
        }
        Report(*handler, dice.AnyOf(kReports));
    }

    void CreatePlatform() {
        const auto made = std::make_shared<Platform>(*this);
        made->interface.reset(sdk::CreatePlatformInterface(*this, made->ear, false));
        // Creation may give no interface. The slot then keeps its content and the new host is
        // dropped.
        if (made->interface) {
            m_platform.Set(made);
        }
    }

    void CallPlatform(Dice& dice) {
        // Keeps the platform alive through the call. If the slot is emptied meanwhile, the
        // deletion happens when this copy goes.
        const auto held = m_platform.Get();
        if (!held) {
            return;
        }
        auto& platform = *held->interface;
        // No phone is ever called "None", so half of the calls name a softphone that does not
        // exist.
        std::string name = dice.OneIn(2) ? "A" : "None";
        switch (dice.Below(6)) {
            case 0:
                platform.GetApplicationState();
                platform.GetConnectedHSList();
                platform.GetActiveDevice(name);
                platform.GetBLPresenceState(name);
                break;
            case 1:
                platform.SetBLCurrentSettings({.mode = "Softphone Integration", .ringtonePreview = dice.OneIn(2)});
                break;
            case 2:
                platform.NotifyDeviceUpgrade(sdk::DeviceUpgrade::HeadsetUpgrade, dice.OneIn(8), HeadsetId("H2"));
                break;
            case 3:
                platform.SetDefaultSoftphone(name);
                break;
            case 4:
                platform.UpdateAudioLink(dice.OneIn(2));
                break;
            default:
                // Goes through InCallback, so a task may use the library just as a listener's
                // callback does, half of the time asked for inline.
                platform.GetTaskExecutor()->AddTaskToQueue([this] { InCallback(); }, dice.OneIn(2));
        }
    }

    void DeleteEverything() {
        m_platform.Set(nullptr);
        for (auto& slot : m_phones) {
            // Gives up the slot's share only; a host that another thread is using lives until that
            // thread lets go.
            slot.Set(nullptr);
        }
    }

    void UseDevices(Dice& dice) {
        auto& headset = dice.AnyOf(m_headsets);
        auto& light = dice.AnyOf(m_lights);
        // In a calm phase the roll ends at 6, so unplugging and installing happen in storms alone.
        // An unplug also needs a one in four chance, 1 in 40 turns against 1 in 10 for a plug, so
        // the devices are mostly present.
        switch (dice.Below(IsStormy() ? 10 : 7)) {
            case 0:
            case 1:
                return headset.SetHook(dice.OneIn(2));
            case 2:
                return dice.OneIn(2) ? headset.PressFlash() : headset.PressMute();
            case 3:
                return dice.OneIn(2) ? headset.PressRedial() : headset.PressDrop();
            case 4:
                return headset.Plug();
            case 5:
                return light.Plug();
            case 6:
                return m_companion.reset();
            case 7:
                return dice.OneIn(4) ? headset.Unplug() : void();
            case 8:
                return dice.OneIn(4) ? light.Unplug() : void();
            default:
                // An interface that is the first at this moment, and all that join it, run in another mode.
                if (IsSandboxed() && dice.OneIn(4)) {
                    m_companion.emplace(kVornConnect, PropertyList(dice.OneIn(3) ? "6.0.0" : "6.1.0"));
                }
        }
    }

    static constexpr auto kIgnore = [](const auto&) {};

    const unsigned m_seed;
    // Set on construction; both the deadline and the storm phases count from here.
    const steady_clock::time_point m_start = steady_clock::now();
    Dice m_callbackDice;  // The library makes one callback at a time.
    std::atomic<int> m_callbacksRunning = 0;
    std::atomic<int> m_hosts = 0;
    std::atomic<bool> m_ending = false;
    std::atomic<bool> m_ended = false;

    std::array<Slot<Phone>, 4> m_phones;
    Slot<Platform> m_platform;

    // For the one thread that uses the devices.
    simulator::Headset m_headsets[2] = {
        simulator::Headset({.serial = "H1", .observer = kIgnore}),
        simulator::Headset(
            {.serial = "H2", .productId = 0x400C, .inputReportId = 4, .outputReportId = 5, .observer = kIgnore})};
    simulator::Busylight m_lights[2] = {simulator::Busylight({.observer = kIgnore}),
                                        simulator::Busylight({.observer = kIgnore})};
    std::optional<InstalledApplication> m_companion;
};

TEST(Churn, LeavesNothingBehindAndALibraryThatStillRings) {
    const auto seed = Setting("TELK_CHURN_SEED", 1);
    const std::chrono::seconds duration(Setting("TELK_CHURN_SECONDS", 12));
    // Adds the seed to each failure message on this thread, so that the run can be repeated.
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each wait for the end may take all the patience there is.
    const Watchdog watchdog(duration + 4 * kPatience);
    const Leftovers leftovers;
    {
        Churn churn(seed);
        churn.Run(duration);
        // Checked while the churn still exists, after Run has deleted the interfaces.
        leftovers.ExpectNone();
        std::cout << churn.callbacks << " callbacks, " << churn.deletions << " deletions\n";
        // Guards against a run that passes because nothing was ever called back.
        EXPECT_GT(churn.callbacks, 0U);
    }

    RecordingLogger log;
    const simulator::Headset headset({.serial = "H1"});
    // The churn and its simulated devices have gone by now, so this fresh softphone and headset
    // show that the library still works after all those deletions.
    Softphone phone("Last", log);
    phone.Reports({"login", "incoming call"});
    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
    EXPECT_FALSE(log.Has("start recover"));
}

}  // namespace
}  // namespace telk::test
