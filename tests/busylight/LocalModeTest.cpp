/*
 * Runs the controller in local mode and checks what the light shows, what the listener hears and
 * what is logged, from the first report to the reset. Each test is itself a ControllerRig, so it
 * starts with one light and empty journals and runs queued tasks by hand. The last test differs:
 * it gives up the task lock and lets a real task thread serve the controller.
 */
#include "jov/ulv/protocol.h"
#include "sdk/executor/TaskExecutor.h"
#include "tests/busylight/ControllerRig.h"
#include "tests/jov/base/captured_log.h"
#include "tests/jov/ulv/fake_busylight.h"

namespace telk::test {
namespace {

using enum CallStates;

struct BusylightLocalMode : testing::Test, ControllerRig {};

TEST_F(BusylightLocalMode, FollowsSoftphonesFromReportToLogoutAndGoesDarkAtTheReset) {
    Report("a", "Away");
    Report("b", "", CALL_INCOMING);
    Report("", "Busy");
    controller->SoftphoneLoggedOut("stranger");
    controller->SoftphoneLoggedOut("b");
    controller->SoftphoneLoggedOut("a");
    controller->ResetBLController();

    // The report without a name and the logout of a stranger write nothing. When b leaves, the
    // light returns to a's yellow; when a leaves, nobody is left and it turns green, before the
    // reset darkens it.
    EXPECT_THAT(shown.All(),
                ElementsAre("FFFF00 On", "FF0000 LongFlash ringing", "FFFF00 On", "00FF00 On", "000000 Off"));
    EXPECT_EQ(last.ringing_volume, jov::Busylight::ringing_volume_e::Medium);
    // Five writes but four calls: the dark write of the reset is not told to the listener.
    EXPECT_EQ(listener.All().size(), 4);
    EXPECT_TRUE(log.Has("Warning: [HandleStateInfo]Softphone name is empty. Event not processed"));
}

TEST_F(BusylightLocalMode, AResetControllerLeavesALoggedInSoftphoneLitAndDoesNothingMore) {
    Report("a", "Busy");
    controller->ResetBLController();
    EXPECT_TRUE(log.Has("Warning: [ResetBLController] Softphone not loggedOut: a"));

    const auto successor = Instance(Mode::Local);
    EXPECT_NE(successor, controller);
    ReportMessage("a", "Away");
    controller->SoftphoneLoggedOut("a");
    controller->SetDefaultSoftphone("a");
    controller->ProcessBLConfigurationSettings(Settings());
    controller->ProcessDeviceUpgrade(sdk::DeviceUpgrade::HeadsetUpgrade, true);
    controller->AddDevice(light);
    controller->ResetBLController();

    // This is the write of the first report. None of the calls made on the controller after its
    // reset reached the light or the listener.
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 On"));
    EXPECT_EQ(listener.All().size(), 1);
    // While an instance is in use, asking for the other mode returns that same instance.
    EXPECT_EQ(Instance(Mode::Shared), successor);
    // The rig's destructor resets only its own controller, so this one is reset here.
    successor->ResetBLController();
}

TEST_F(BusylightLocalMode, AMessageShowsUntilItsTimerEndsAndTheNextOneShowsAgain) {
    ReportMessage("a", "Away");
    Report("a", "Busy");
    ReportMessage("a", "Busy");
    // The queued task ends the message, and the light falls back to Busy, which was reported while
    // the message covered it.
    queue->RunNext();
    EXPECT_THAT(shown.Take(), ElementsAre("0000FF Flash", "0000FF Flash", "0000FF Flash", "FF0000 On"));

    ReportMessage("a", "Busy");
    EXPECT_THAT(shown.Take(), ElementsAre("0000FF Flash"));
}

TEST_F(BusylightLocalMode, AFailingBusylightIsLoggedAndTheOthersAreStillWritten) {
    const auto withoutInterface = std::make_shared<FakeDevice>();
    withoutInterface->instanceId = "broken";
    const std::pair<std::shared_ptr<FakeDevice>, const char*> cases[] = {
        {BusylightDevice("broken", [](auto&) { return jov::result_e::InvalidParameter; }),
         "Info: [SetBLDeviceState]Busylight state is updated with code 1000"},
        {BusylightDevice("broken",
                         [](auto&) -> jov::result_e { throw jov::jov_exception(jov::result_e::InvalidParameter, ""); }),
         "Error: Set Busy Light device state failed due to a JOV exception:Error Code: 1000"},
        {withoutInterface, "Info: [SetBLDeviceState]Updating device state"},
    };
    // The three devices fail in different ways: by a result code, by an exception and by having no
    // busylight to offer. They share one id, so each is removed before the next is added.
    for (const auto& [device, line] : cases) {
        SCOPED_TRACE(line);
        controller->AddDevice(device);
        shown.Take();
        log.Take();
        Report("a", "Busy");
        EXPECT_THAT(shown.Take(), ElementsAre("FF0000 On"));
        EXPECT_TRUE(log.Has(line));
        // One failing device is enough for the report to count as not updated, although the other
        // light was written.
        EXPECT_TRUE(log.Has("[HandleStateInfo]Busy Light state is not updated"));

        controller->RemoveDevice(device);
        EXPECT_THAT(shown.All(), IsEmpty());
        Report("a", "Busy");
        EXPECT_TRUE(log.Has("[HandleStateInfo]Busy Light state is updated successfully"));
    }
}

TEST_F(BusylightLocalMode, IgnoresABusylightThatCannotBeOpenedAndASecondOfTheSameId) {
    const auto refusing = std::make_shared<FakeDevice>();
    refusing->instanceId = "refusing";
    refusing->makeBusylight = []() -> std::unique_ptr<jov::Busylight> {
        throw jov::jov_exception(jov::result_e::DeviceIsInaccessible, "no access");
    };
    controller->AddDevice(refusing);
    EXPECT_TRUE(log.Has("Error: Caught JOV exception: no access"));
    EXPECT_TRUE(log.Has("Error: Ignoring device: refusing"));
    EXPECT_THAT(shown.All(), IsEmpty());

    controller->AddDevice(BusylightDevice("light", [](auto&) { return jov::result_e::InvalidParameter; }));
    // This look comes from the first light, as the second device records nothing in the journal.
    EXPECT_THAT(shown.All(), ElementsAre("00FF00 On"));
}

TEST_F(BusylightLocalMode, TheListenerHearsEveryWriteUntilItIsRemoved) {
    controller->RemoveDevice(light);
    // A null listener does not replace the present one, which still hears the two reports below,
    // even with no light attached.
    controller->AddPlatformListener(nullptr);
    Report("a", "Busy");
    Report("a", "Busy");
    controller->RemovePlatformListener();
    Report("a", "Away");
    EXPECT_THAT(listener.All(), ElementsAre("OnBLPresenceStateChanged Busy a", "OnBLPresenceStateChanged Busy a"));
}

// Through the device library's protocol, to a device that sends a report of its own accord at every read.
TEST_F(BusylightLocalMode, ABusylightThatIsNeverQuietHoldsUpTheTaskThreadOnlyForAWhile) {
    const jov::test::CapturedLog deviceLog;
    const auto port = std::make_shared<jov::test::FakePort>();
    jov::test::act_as_busylight(*port);
    port->times_out_at_once = true;
    jov::ulv::Protocol protocol(std::make_shared<jov::test::FakeIO>(port));
    controller->AddDevice(BusylightDevice("chatty", [&](const LightState& state) {
        const jov::ulv::ColorRGB colour{state.red, state.green, state.blue};
        return protocol.show_leds({colour, colour, jov::ulv::LEDOperation::On});
    }));
    port->written.Take();
    shown.Take();
    // The chatter starts only after the device has been added and the journals emptied, so the
    // counts at the end cover just the two reports.
    port->chatter = jov::test::report({1, 4, 0x7F});
    port->chatter_left = std::numeric_limits<std::size_t>::max();

    taskLock.reset();  // The task thread plays itself here.
    auto taskThread = sdk::CTaskExecutor::CreateInstance();
    Journal ran;
    sdk::CTaskExecutor::AddTask([&] { Report("a", "Busy"); }, false);
    sdk::CTaskExecutor::AddTask([&] { Report("b", "Away"); }, false);
    sdk::CTaskExecutor::AddTask([&] { ran.Add("served"); }, false);
    // The result is kept and checked later, so that the chatter is stopped and the thread ended
    // whether or not the tasks got through. The mark is queued behind both reports and so proves
    // that they are done.
    const bool served = ran.WaitFor("served");
    port->chatter_left = 0;  // Lets a test that fails end.
    taskThread->DestroyInstance();
    taskThread.reset();  // Waits for the tasks.
    EXPECT_TRUE(served);
    EXPECT_THAT(shown.All(), ElementsAre("FF0000 On", "FFFF00 On"));
    // Each request went ahead once the flush before it had come to its bound.
    EXPECT_EQ(port->written.Count("01 12 02"), 2U);
    EXPECT_EQ(deviceLog->Count("ULV device keeps sending"), 2U);
}

}  // namespace
}  // namespace telk::test
