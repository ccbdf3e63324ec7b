// Deleting interfaces at awkward moments. The address sanitizer is half of each test's verdict.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdk/frame/Leftovers.h"
#include "tests/sdk/frame/Softphone.h"
#include "tests/support/Applications.h"
#include "tests/support/ChildProcess.h"

namespace telk::test {
namespace {

using simulator::Busylight;
using simulator::Headset;

class Lifetime : public testing::Test {
protected:
    void TearDown() override { leftovers.ExpectNone(); }

    Leftovers leftovers;
    Headset headset{{.serial = "H1"}};
    Busylight light;
};

TEST_F(Lifetime, TheLastInterfaceTakesEverythingWithItAndTheNextStartsAfresh) {
    for (int round = 0; round < 2; ++round) {
        RecordingLogger log;
        Softphone phone("Phone", log);
        headset.TakeOutputs();
        phone.Reports({"login", "presence Busy", "im", round == 0 ? "active call" : "incoming call"});
        ASSERT_TRUE(Shows(headset, round == 0 ? "0x82 offhook vendor" : "0x89 ring vendor"));

        phone.handler->RequestSystemInformation();
        phone.callControl.reset();

        EXPECT_FALSE(headset.IsOpen() || light.IsOpen());
        EXPECT_THAT(standin::LiveObjects(), testing::IsEmpty());
        EXPECT_EQ(phone.heard.Count("OnSystemInformation"), 2U);
        EXPECT_FALSE(phone.heard.Has("LoggedOut"));
        EXPECT_EQ(log.Take().back(), "Info: CallControlInterface dtor completed");
        phone.handler->SendLoginEvent();
        leftovers.ExpectNone();
        EXPECT_THAT(log.All(), testing::IsEmpty());
    }
}

TEST_F(Lifetime, AnInterfaceCreatedWhileTheLastIsBeingDeletedWorks) {
    RecordingLogger log;
    auto phone = std::make_unique<Softphone>("Phone", log);
    for (int round = 0; round < 10; ++round) {
        std::thread deleter([old = std::move(phone)]() mutable { old.reset(); });
        std::this_thread::sleep_for(std::chrono::microseconds(100 * round));
        phone = std::make_unique<Softphone>("Phone " + std::to_string(round), log);
        deleter.join();

        phone->Reports({"login"});
        ASSERT_TRUE(phone->heard.WaitFor("OnActiveDeviceSet"));
    }
    phone->Reports({"incoming call"});
    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
}

TEST_F(Lifetime, AListenerMayDeleteItsOwnInterfaceOrAnotherAndTheRestCarriesOn) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "its own" : "another");
        RecordingLogger log;
        auto first = std::make_unique<Softphone>("First", log);
        auto second = std::make_unique<Softphone>("Second", log);
        auto& doomed = own ? first : second;
        auto& survivor = own ? second : first;
        first->heard.react = [&](const std::string& line) {
            if (line.starts_with("OnAcceptCall")) {
                doomed->callControl.reset();
            }
        };
        second->Reports({"login"});
        first->Reports({"login", "incoming a"});
        ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));

        headset.SetHook(true);
        ASSERT_TRUE(doomed->heard.WaitFor("OnLoginStatusChanged LoggedOut"));
        survivor->Reports({"end a", "active b"});
        EXPECT_TRUE(Shows(headset, "0x82 offhook vendor"));
        EXPECT_EQ(doomed->heard.All().back(), "OnLoginStatusChanged LoggedOut");
        headset.SetHook(false);
    }
}

struct Ending {
    const char* name;
    const char* companionVersion;  // Installed, and running when it is supported; null for none.
    const char* loggedIn;
    enum { NoPlatform, PlatformFirst, PlatformLast } platform = NoPlatform;
};

// The kept outcome of a probe decides the mode of a platform interface, so those rows come before the others.
const Ending kEndings[] = {
    {"InProcess", nullptr, "OnLoginStatusChanged LoggedIn"},
    {"PlatformDeletedFirst", nullptr, "OnLoginStatusChanged LoggedIn", Ending::PlatformFirst},
    {"PlatformDeletedLast", nullptr, "OnLoginStatusChanged LoggedIn", Ending::PlatformLast},
    {"Unsupported", "6.0.0", "OnLoginStatusChanged NotSupported"},
    {"Companion", "6.1.0", "OnLoginStatusChanged LoggedInThroughSdk"},
};

TEST_F(Lifetime, NoThreadRunsAndNothingCallsTheHostOnceTheLastInterfaceIsGone) {
    std::string skipped;
    for (const auto& row : kEndings) {
        SCOPED_TRACE(row.name);
        if (row.companionVersion && !IsSandboxed()) {
            skipped += std::string(" ") + row.name;
            continue;
        }
        const Leftovers before;
        std::optional<InstalledApplication> installed;
        std::optional<ChildProcess> companion;
        if (row.companionVersion) {
            installed.emplace(kVornConnect, PropertyList(row.companionVersion));
            if (row.name == std::string("Companion")) {
                companion.emplace(std::vector<std::string>{TELK_SIMULATED_COMPANION, "4"});
            }
        }
        RecordingLogger log;
        auto manager = row.platform == Ending::NoPlatform ? nullptr : std::make_unique<Manager>(log);
        Softphone phone("Phone", log);
        for (const auto* line : {"login", "presence Busy", "incoming call"}) {
            Report(*phone.handler, line);
        }
        ASSERT_TRUE(phone.heard.WaitFor(row.loggedIn));
        if (!row.companionVersion) {
            ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
            ASSERT_TRUE(Shows(light, "#FF0000 LongFlash ringing"));
        }

        if (row.platform == Ending::PlatformFirst) {
            manager->platform.reset();
        }
        phone.callControl.reset();
        if (manager) {
            manager->platform.reset();
        }
        log.Take();
        phone.heard.Take();
        if (manager) {
            manager->heard.Take();
        }

        Report(*phone.handler, "active call");
        headset.SetHook(true);
        if (companion) {
            companion->Send(R"(json {"MessageId": "MSG_HS_ACCEPT_CALL","CallId": "call"})");
            EXPECT_EQ(companion->Finish(), 0);
        }
        before.ExpectNone();
        EXPECT_THAT(log.All(), testing::IsEmpty());
        EXPECT_THAT(phone.heard.All(), testing::IsEmpty());
        if (manager) {
            EXPECT_THAT(manager->heard.All(), testing::IsEmpty());
        }
        headset.SetHook(false);
    }
    // The next test in this process starts from a probe that found nothing.
    RecordingLogger log;
    Softphone("Phone", log).Reports({"login"});
    if (!skipped.empty()) {
        GTEST_SKIP() << "without application folders of its own, these did not run:" << skipped;
    }
}

TEST_F(Lifetime, TheLastInterfaceDeletedInTheFirstOfTwoRequestsOfAButtonHearsNotTheSecond) {
    RecordingLogger log;
    auto phone = std::make_unique<Softphone>("Phone", log);
    std::atomic<bool> deleted = false;
    phone->heard.react = [&](const std::string& line) {
        if (line.starts_with("OnHoldCall")) {
            phone->callControl.reset();
            deleted = true;
        }
    };
    phone->Reports({"login", "active talking", "incoming ringing"});
    ASSERT_TRUE(Shows(headset, "0x8B offhook ring vendor"));

    headset.PressFlash();
    ASSERT_TRUE(Eventually([&] { return deleted.load(); }));
    leftovers.ExpectNone();
    EXPECT_EQ(phone->heard.All().back(), "OnHoldCall talking");
}

// A host's logger that it frees along with its interface: nothing may write to it afterwards.
class LoggerOfOneInterface final : public sdk::ILogger {
public:
    void WriteLog(sdk::LogLevel, const std::string& message) override {
        if (freed) {
            const std::lock_guard lock(m_mutex);
            m_lateLines.push_back(message);
        }
    }

    std::vector<std::string> Late() {
        const std::lock_guard lock(m_mutex);
        return m_lateLines;
    }

    std::atomic<bool> freed = false;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lateLines;  // Guarded by m_mutex.
};

TEST_F(Lifetime, EachHostMayFreeItsLoggerOnceItsInterfaceIsGone) {
    LoggerOfOneInterface managerLog;
    LoggerOfOneInterface firstLog;
    RecordingLogger laterLog;
    auto manager = std::make_unique<Manager>(managerLog);
    auto first = std::make_unique<Softphone>("First", firstLog);
    Softphone later("Later", laterLog);
    first->Reports({"login"});

    manager.reset();
    managerLog.freed = true;
    first.reset();
    firstLog.freed = true;
    later.Reports({"login", "incoming call"});
    ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
    headset.Unplug();
    ASSERT_TRUE(later.heard.WaitFor("OnHeadsetRemoved"));

    EXPECT_THAT(managerLog.Late(), testing::IsEmpty());
    EXPECT_THAT(firstLog.Late(), testing::IsEmpty());
    EXPECT_TRUE(laterLog.Has("Info: Add CC event handler"));
}

// The managing application's logger, which waits at the first line of the destructor of the platform interface's own
// interface for a softphone of another thread to come and go: after the platform interface has let its controllers go,
// and before the last interface takes the rest down.
class LoggerThatLetsASoftphoneComeAndGo final : public sdk::ILogger {
public:
    void WriteLog(sdk::LogLevel, const std::string& message) override {
        if (message == "CCallControlInterface destructor " && armed.exchange(false)) {
            std::thread([] {
                RecordingLogger log;
                Softphone("Between", log);
            }).join();
        }
    }

    std::atomic<bool> armed = false;
};

TEST_F(Lifetime, ASoftphoneThatComesAndGoesWhileThePlatformInterfaceGoesLeavesNothingBehind) {
    LoggerThatLetsASoftphoneComeAndGo managerLog;
    auto manager = std::make_unique<Manager>(managerLog);
    managerLog.armed = true;
    manager.reset();
    ASSERT_FALSE(managerLog.armed);
    leftovers.ExpectNone();

    RecordingLogger log;
    Softphone phone("Phone", log);
    phone.Reports({"login", "incoming call"});
    EXPECT_TRUE(log.Has("Info: Add CC event handler"));
    EXPECT_TRUE(log.Has("Info: Update call state and presence state into BL state map for the SP : Phone"));
    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
}

// A host with a platform interface and two softphones, all on the heap with their logger, which it frees whole from
// inside the first callback that begins with a given text.
class SelfDestructingHost {
public:
    explicit SelfDestructingHost(std::string trigger) : m_trigger(std::move(trigger)) {
        auto& parts = *m_parts;
        platform = sdk::CreatePlatformInterface(parts.log, parts.manager, false);
        parts.platform.reset(platform);
        parts.first = sdk::CreateCallControlInstance({"First", "", ""}, parts.listener, parts.log, false);
        parts.second = sdk::CreateCallControlInstance({"Second", "", ""}, parts.listener, parts.log, false);
        first = parts.first->GetSoftphoneEventHandler();
        second = parts.second->GetSoftphoneEventHandler();
    }

    void Arm() { m_armed = true; }

    Journal heard;  // Ends with "freed".
    sdk::IPlatformInterface* platform;
    std::shared_ptr<sdk::ISoftphoneEventHandler> first;
    std::shared_ptr<sdk::ISoftphoneEventHandler> second;

private:
    template <typename Listener>
    struct Reacting final : Listener {
        explicit Reacting(SelfDestructingHost& owner) : host(owner) {}
        void Heard(const std::string& line) override { host.React(line); }

        SelfDestructingHost& host;
    };

    struct Parts {
        explicit Parts(SelfDestructingHost& host) : manager(host), listener(host) {}

        RecordingLogger log;
        Reacting<example::DescribingPlatformListener> manager;
        Reacting<example::DescribingListener> listener;
        std::unique_ptr<sdk::IPlatformInterface> platform;
        std::unique_ptr<sdk::ICallControlInterface> first;
        std::unique_ptr<sdk::ICallControlInterface> second;
    };

    void React(const std::string& line) {
        if (line.starts_with(m_trigger) && m_armed.exchange(false)) {
            UseEveryOperation();
            m_parts.reset();
            heard.Add("freed");
        } else {
            heard.Add(line);
        }
    }

    // What a listener may do before it frees everything. The callbacks that these cause in turn are only heard.
    void UseEveryOperation() {
        for (const auto& softphone : {first, second}) {
            for (const auto* line : {"info", "mute 1", "dnd 1", "presenting 1", "im", "presence Lunch,#102030,2",
                                     "incoming new", "outgoing out", "active new", "hold new", "end out", "foreign X",
                                     "device usb\\Simulated_Headset#H1", "login", "logout"}) {
                Report(*softphone, line);
            }
        }
        platform->GetApplicationState();
        platform->GetConnectedHSList();
        platform->GetConnectedBLList();
        std::string whose;
        platform->GetBLPresenceState(whose);
        platform->GetActiveDevice("First");
        platform->SetBLCurrentSettings({.mode = "Softphone Integration"});
        platform->NotifyDeviceUpgrade(sdk::DeviceUpgrade::BusylightUpgrade, false, HeadsetId("H1"));
        platform->SetDefaultSoftphone("Second");
        platform->UpdateAudioLink(true);
        const auto executor = platform->GetTaskExecutor();
        executor->AddTaskToQueue([this] { heard.Add("queued task"); }, false);
        executor->AddTaskToQueue([this] { heard.Add("inline task"); }, true);
    }

    const std::string m_trigger;
    std::atomic<bool> m_armed = false;
    std::unique_ptr<Parts> m_parts = std::make_unique<Parts>(*this);
};

struct Case {
    const char* name;
    const char* callback;
    // Causes it, while the first softphone has the headset for an active call and a ringing one.
    void (*cause)(SelfDestructingHost& host, Headset& headset);
};

void Reports(SelfDestructingHost& host, std::initializer_list<const char*> lines) {
    for (const auto* line : lines) {
        Report(*host.first, line);
    }
}

// With a second headset, which is nobody's active one, until the host is gone.
template <typename Use>
void WithSpare(SelfDestructingHost& host, Use use) {
    Headset spare({.serial = "H2", .productId = 0x4000, .inputReportId = 4, .outputReportId = 5});
    // Unless hearing of it already freed the host.
    ASSERT_TRUE(
        Eventually([&] { return host.heard.Has("OnHeadsetAvailable " + HeadsetId("H2")) || host.heard.Has("freed"); }));
    use(spare);
    ASSERT_TRUE(host.heard.WaitFor("freed"));
}

const Case kCases[] = {
    {"Logout", "OnLoginStatusChanged", [](auto& host, auto&) { host.first->SendLogoutEvent(); }},
    {"Login", "OnLoginStatusChanged", [](auto& host, auto&) { host.second->SendLoginEvent(); }},
    {"HeadsetListOfALogin", "OnHeadsetAvailable", [](auto& host, auto&) { host.second->SendLoginEvent(); }},
    {"Unplugging", "OnHeadsetRemoved", [](auto&, auto& headset) { headset.Unplug(); }},
    {"UnpluggingHeardByThePlatform", "OnHeadsetDisconnected", [](auto&, auto& headset) { headset.Unplug(); }},
    {"ChangeOfDevice", "OnActiveDeviceCleared", [](auto& host, auto&) { Report(*host.first, "foreign X"); }},
    {"ActiveDeviceOfALogin", "OnActiveDeviceSet", [](auto& host, auto&) { host.second->SendLoginEvent(); }},
    {"ButtonWithTwoRequests", "OnHoldCall", [](auto&, auto& headset) { headset.PressFlash(); }},
    {"SecondRequestOfAButton", "OnAcceptCall", [](auto&, auto& headset) { headset.PressFlash(); }},
    {"SwapOfCalls", "OnResumeCall",
     [](auto& host, auto& headset) {
         Reports(host, {"active ringing", "hold talking"});
         headset.PressFlash();
     }},
    {"DisplacedCall", "OnHoldCall", [](auto& host, auto&) { Report(*host.first, "active ringing"); }},
    {"DisplacedDialling", "OnEndCall",
     [](auto& host, auto&) {
         Reports(host, {"outgoing dialling", "active ringing"});
     }},
    {"Drop", "OnRejectCall", [](auto&, auto& headset) { headset.PressDrop(); }},
    {"Mute", "OnMuteCall", [](auto&, auto& headset) { headset.PressMute(); }},
    {"HookOfAnotherHeadset", "OnOffHook",
     [](auto& host, auto&) { WithSpare(host, [](auto& spare) { spare.SetHook(true); }); }},
    {"RedialOfAnIdleSoftphone", "OnRedial",
     [](auto& host, auto& headset) {
         Reports(host, {"end talking", "end ringing"});
         ASSERT_TRUE(Shows(headset, "0x80 vendor"));
         headset.PressRedial();
     }},
    {"SystemInformation", "OnSystemInformation", [](auto& host, auto&) { Report(*host.first, "info"); }},
    {"PluggingHeardByThePlatform", "OnHeadsetConnected", [](auto& host, auto&) { WithSpare(host, [](auto&) {}); }},
    {"CallDetails", "OnCallDetails", [](auto& host, auto&) { Report(*host.first, "end ringing"); }},
    {"BusylightWrite", "OnBLPresenceStateChanged", [](auto& host, auto&) { Report(*host.first, "im"); }},
    {"NewLastUsedSoftphone", "OnLastUsedSoftphoneChanged",
     [](auto& host, auto&) {
         Reports(host, {"end talking", "end ringing"});
         Report(*host.second, "login");
         Report(*host.second, "incoming other");
     }},
    {"PlatformOperationOnTheHostsThread", "OnBLPresenceStateChanged",
     [](auto& host, auto&) {
         host.platform->NotifyDeviceUpgrade(sdk::DeviceUpgrade::HeadsetUpgrade, false, HeadsetId("H1"));
     }},
};

class FreeingEverything : public Lifetime, public testing::WithParamInterface<Case> {};

TEST_P(FreeingEverything, IsSafeInTheCallbackOf) {
    SelfDestructingHost host(GetParam().callback);
    for (const auto* line : {"login", "active talking", "incoming ringing"}) {
        Report(*host.first, line);
    }
    ASSERT_TRUE(Shows(headset, "0x8B offhook ring vendor"));
    ASSERT_TRUE(Shows(light, "#FF0000 LongFlash"));

    host.Arm();
    GetParam().cause(host, headset);

    ASSERT_TRUE(host.heard.WaitFor("freed"));
    leftovers.ExpectNone();
    EXPECT_EQ(host.heard.All().back(), "freed");
}

INSTANTIATE_TEST_SUITE_P(, FreeingEverything, testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace telk::test
