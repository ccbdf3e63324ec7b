/*
 * Checks that the controller can be called from inside its own call to the listener, and that its
 * queued tasks cope with losing it. A listener runs one action in the middle of another, and a
 * table gives the looks that the light must show for each pair. Two further tests drop the
 * controller during a task and before one.
 */
#include "tests/busylight/ControllerRig.h"

namespace telk::test {
namespace {

using enum CallStates;
using Action = std::function<void(ControllerRig&)>;

// Acts inside its first call, and checks that its arguments stay as they were.
class MeddlingListener : public RecordingPlatformListener {
public:
    explicit MeddlingListener(std::function<void()> action) : m_action(std::move(action)) {}

    void OnBLPresenceStateChanged(const std::string& presence, const std::string& softphone) override {
        const std::string before = presence + softphone;
        // The exchange empties m_action before the action runs, so calls to the listener from
        // within the action do not start it again.
        if (const auto action = std::exchange(m_action, nullptr)) {
            action();
        }
        // The arguments are references, so this would show if the action had changed the strings
        // behind them.
        EXPECT_EQ(presence + softphone, before);
    }

private:
    std::function<void()> m_action;
};

void Preview(ControllerRig& rig) {
    auto settings = Settings();
    settings.ringtonePreview = true;
    rig.controller->ProcessBLConfigurationSettings(settings);
}

void Dim(ControllerRig& rig) {
    auto settings = Settings();
    settings.ledBrightness = "Low";
    rig.controller->ProcessBLConfigurationSettings(settings);
}

void Ring(ControllerRig& rig) {
    rig.ReportMessage("a", "Away", CALL_INCOMING);
}

void LogOut(ControllerRig& rig) {
    rig.controller->SoftphoneLoggedOut("a");
}

void Unplug(ControllerRig& rig) {
    rig.controller->RemoveDevice(rig.light);
}

void Upgrade(ControllerRig& rig) {
    rig.controller->ProcessDeviceUpgrade(sdk::DeviceUpgrade::BusylightUpgrade, true);
}

void Reset(ControllerRig& rig) {
    rig.controller->RemovePlatformListener();
    rig.controller->ResetBLController();
}

// Logging a out first matters: after Ring, a reset alone finds a still logged in and leaves the
// light unwritten, while this one darkens it.
void Quit(ControllerRig& rig) {
    LogOut(rig);
    Reset(rig);
}

// In the Logout case the listener logs a out before the ringing state is written. The logout
// writes green, and the outer write is then dropped, so "FF0000 LongFlash ringing" never appears.
// A preview is different: it still plays after an inner change of settings, in the new dimmed
// colour.
TEST(BusylightReentrancy, AWriteNeverUndoesWhatItsListenerDid) {
    const struct {
        const char* name;
        Action outer, inner;
        Journal::Lines shown;
    } cases[] = {
        {"Settings", Ring, Dim, {"3F0000 LongFlash ringing"}},
        {"Logout", Ring, LogOut, {"00FF00 On"}},
        {"Unplug", Ring, Unplug, {}},
        {"Upgrade", Ring, Upgrade, {"000000 Off"}},
        {"Reset", Ring, Reset, {}},
        {"Quit", Ring, Quit, {"00FF00 On", "000000 Off"}},
        {"PreviewIsNotCutShort", Dim, Preview, {"003F00 On ringing"}},
        {"PreviewPlaysOnceWithTheNewSettings", Preview, Dim, {"003F00 On", "003F00 On ringing"}},
        {"PreviewYieldsToUpgrade", Preview, Upgrade, {"000000 Off"}},
        {"PreviewYieldsToReset", Preview, Reset, {"000000 Off"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ControllerRig rig;
        MeddlingListener listener([&] { test.inner(rig); });
        rig.controller->AddPlatformListener(&listener);
        test.outer(rig);
        EXPECT_EQ(rig.shown.All(), test.shown);
    }
}

TEST(BusylightReentrancy, ATaskKeepsTheControllerAliveWhenTheListenerDropsIt) {
    ControllerRig rig(Mode::Shared);
    const std::weak_ptr<CBLController> weak = rig.controller;
    MeddlingListener listener([&] {
        Quit(rig);
        rig.controller.reset();
    });
    rig.controller->AddPlatformListener(&listener);
    Ring(rig);
    // In shared mode the report reaches the listener through this queued task. The listener gives
    // up the rig's reference meanwhile, so the task has to hold one of its own until it ends.
    rig.queue->RunNext();

    EXPECT_TRUE(weak.expired());
    EXPECT_THAT(rig.shown.All(), ElementsAre("000000 Off"));
}

TEST(BusylightTasks, DoNothingOnceTheControllerIsGone) {
    const struct {
        const char* name;
        Mode mode;
        Journal::Lines shown;
    } cases[] = {
        {"TimerEndingAMessage", Mode::Local, {"0000FF Flash"}},
        {"TableDelivery", Mode::Shared, {"000000 Off"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ControllerRig rig(test.mode);
        rig.ReportMessage("a", "Away");
        ASSERT_TRUE(rig.queue->WaitForTask());
        const std::weak_ptr<CBLController> weak = rig.controller;
        // The temporary holds the rig's former reference through the reset and releases it at the
        // end of the statement. That the controller is then gone shows that the waiting task does
        // not own it.
        std::exchange(rig.controller, nullptr)->ResetBLController();
        EXPECT_TRUE(weak.expired());

        // The rig owns the queue too, so the task can still run, and it must add nothing to the
        // journal.
        rig.queue->RunNext();
        EXPECT_EQ(rig.shown.All(), test.shown);
    }
}

}  // namespace
}  // namespace telk::test
