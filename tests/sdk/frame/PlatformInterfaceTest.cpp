#include <atomic>
#include <thread>

#include "tests/sdk/frame/Softphone.h"

namespace telk::test {
namespace {

using simulator::Busylight;
using simulator::Headset;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(PlatformCreation, IsRefusedWhileAnyInterfaceExists) {
    RecordingLogger log;
    {
        const Softphone phone("Phone", log);
        EXPECT_EQ(Manager(log).platform, nullptr);
    }
    const Manager first(log);
    EXPECT_NE(first.platform, nullptr);
    EXPECT_EQ(Manager(log).platform, nullptr);
    EXPECT_EQ(log.Count("Error: CreatePlatformInterfaceInstance() should be called first"), 2U);
}

// A 64-byte report whose first bytes are these and the rest zero.
simulator::Bytes Report64(simulator::Bytes start) {
    start.resize(64);
    return start;
}

TEST(BusylightOutput, TurnsARingingCallIntoThreeReportsAndTellsThePlatformListener) {
    RecordingLogger log;
    Busylight light({.keepsRequests = true});
    Manager manager(log);
    Softphone phone("Phone", log);
    phone.Reports({"login", "presence Available", "incoming call-1"});
    ASSERT_TRUE(Shows(light, "#FF0000 LongFlash ringing"));

    auto requests = light.Requests();
    std::erase_if(requests, [](const auto& request) { return request[2] == 0x01; });  // The details query.
    ASSERT_GE(requests.size(), 3U);
    EXPECT_THAT(std::vector(requests.end() - 3, requests.end()),
                ElementsAre(
                    // Lights: red twice, flashing 100000 times, 600 ms on and 600 ms off.
                    Report64({0x01, 0x12, 0x02, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x02, 0xA0, 0x86, 0x01, 0x00, 0x58,
                              0x02, 0x58, 0x02}),
                    // The highest volume.
                    Report64({0x01, 0x04, 0x08, 0x06}),
                    // The first ringtone, on until told otherwise.
                    Report64({0x01, 0x09, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})));
    EXPECT_TRUE(manager.heard.WaitFor("OnBLPresenceStateChanged Available Phone"));
}

TEST(PlatformListener, GetsAnInlineTaskThatItQueuesOnItsOwnThreadRunOnTheTaskThreadAfterItReturns) {
    RecordingLogger log;
    Busylight light;
    Journal ran;
    const auto host = std::this_thread::get_id();
    std::atomic<bool> inside = false;
    RecordingPlatformListener heard;
    std::unique_ptr<sdk::IPlatformInterface> platform;
    heard.react = [&](const std::string& line) {
        if (std::this_thread::get_id() == host && line.starts_with("OnBLPresenceStateChanged") && ran.All().empty()) {
            ran.Add("queued");
            inside = true;
            platform->GetTaskExecutor()->AddTaskToQueue(
                [&] {
                    ran.Add(std::this_thread::get_id() == host ? "on the platform's thread" : "on the task thread");
                    ran.Add(inside ? "inside the listener call" : "after it");
                },
                true);
            inside = false;
        }
    };
    platform.reset(sdk::CreatePlatformInterface(log, heard, false));
    Softphone phone("Phone", log);
    phone.Reports({"login", "presence Busy"});

    platform->SetBLCurrentSettings({.mode = "Softphone Integration"});
    ASSERT_TRUE(Eventually([&] { return ran.All().size() >= 3; }));
    EXPECT_THAT(ran.All(), ElementsAre("queued", "on the task thread", "after it"));
}

class PlatformInterface : public testing::Test {
protected:
    void SetUp() override {
        phone.Reports({"login", "presence Busy"});
        ASSERT_TRUE(phone.heard.WaitFor("OnActiveDeviceSet"));
        ASSERT_TRUE(Shows(light, "#FF0000 On"));
    }

    RecordingLogger log;
    Headset headset{{.serial = "H1", .productId = 0x400C, .inputReportId = 4, .outputReportId = 5}};
    Busylight light;
    Manager manager{log};
    sdk::IPlatformInterface& platform = *manager.platform;
    Softphone phone{"Phone", log};
};

TEST_F(PlatformInterface, SeesTheHeadsetsAndTheCalls) {
    const auto headsets = platform.GetConnectedHSList();
    ASSERT_EQ(headsets.size(), 1U);
    EXPECT_EQ(headsets[0].productName + " " + headsets[0].serialNumber, "Simulated Headset H1");
    EXPECT_EQ(headsets[0].vid, 0xFFF0);
    EXPECT_EQ(headsets[0].pid, 0x400C);
    EXPECT_THAT(platform.GetConnectedBLList(), IsEmpty());
    EXPECT_EQ(platform.GetActiveDevice("Phone"), HeadsetId("H1"));
    EXPECT_EQ(platform.GetActiveDevice("Nobody"), "");

    phone.Reports({"outgoing call-1"});
    EXPECT_EQ(platform.GetApplicationState(), "Active");
    phone.Reports({"end call-1"});
    EXPECT_EQ(platform.GetApplicationState(), "Idle");
    headset.Unplug();

    EXPECT_TRUE(manager.heard.Has("OnHeadsetConnected " + HeadsetId("H1")));
    EXPECT_TRUE(manager.heard.Has("OnLastUsedSoftphoneChanged Phone"));
    EXPECT_TRUE(manager.heard.Has("OnCallDetails Phone, Simulated Headset, " + HeadsetId("H1") + ", Outgoing, "));
    EXPECT_TRUE(manager.heard.WaitFor("OnHeadsetDisconnected"));
}

TEST_F(PlatformInterface, DecidesWhatTheBusylightShows) {
    Softphone other("Other", log);
    other.Reports({"login", "presence Away"});
    manager.heard.Take();

    platform.SetDefaultSoftphone("Other");
    platform.SetBLCurrentSettings({.presenceLEDSettings = {{"Away", {"#80FF40", "Pulse"}}},
                                   .ledBrightness = "Medium",
                                   .mode = "Softphone Integration"});

    EXPECT_EQ(light.LastState()->Describe(), "#407F20 Pulse");
    EXPECT_EQ(manager.heard.Count("OnBLPresenceStateChanged Away Other"), 2U);
    std::string whose;
    EXPECT_EQ(platform.GetBLPresenceState(whose), "Away");
    EXPECT_EQ(whose, "Other");
}

TEST_F(PlatformInterface, SwitchesTheAudioLinkAndKeepsCallsFromAHeadsetThatIsUpgraded) {
    platform.UpdateAudioLink(true);
    phone.Reports({"active call-1"});
    ASSERT_TRUE(Eventually([&] { return headset.LastOutput() == 0xA2; }));
    headset.TakeOutputs();

    platform.NotifyDeviceUpgrade(sdk::DeviceUpgrade::HeadsetUpgrade, true, HeadsetId("H1"));
    phone.Reports({"mute 1"});
    EXPECT_EQ(light.LastState()->Describe(), "#FFFF00 On");
    platform.NotifyDeviceUpgrade(sdk::DeviceUpgrade::HeadsetUpgrade, false, HeadsetId("H1"));
    platform.NotifyDeviceUpgrade(sdk::DeviceUpgrade::BusylightUpgrade, true, HeadsetId("H1"));
    phone.Reports({"hold call-1"});

    EXPECT_THAT(headset.Outputs(), ElementsAre(0xF4));
}

TEST_F(PlatformInterface, LeavesTheDevicesToTheSoftphonesWhenItGoes) {
    phone.Reports({"logout"});
    manager.platform.reset();
    manager.heard.Take();

    Softphone later("Later", log);
    later.Reports({"login", "incoming call-1"});

    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
    EXPECT_TRUE(Shows(light, "#FF0000 LongFlash ringing"));
    EXPECT_THAT(manager.heard.All(), IsEmpty());
    EXPECT_FALSE(log.Has(" Resetting headset controller as there are no clients"));
}

TEST_F(PlatformInterface, LendsATaskThreadThatOutlivesTheInterfaces) {
    auto executor = platform.GetTaskExecutor();
    phone.callControl.reset();
    manager.platform.reset();
    log.Take();

    bool ran = false;
    executor->AddTaskToQueue([&] { ran = true; }, false);
    executor.reset();

    EXPECT_TRUE(ran);
    EXPECT_THAT(log.All(), IsEmpty());
}

TEST_F(PlatformInterface, CanStillBeDeletedAfterTheHostTookTheTaskThreadAway) {
    platform.GetTaskExecutor()->DestroyInstance();
    phone.callControl.reset();
    manager.platform.reset();
    EXPECT_TRUE(Eventually([&] { return !headset.IsOpen() && !light.IsOpen(); }));
}

}  // namespace
}  // namespace telk::test
