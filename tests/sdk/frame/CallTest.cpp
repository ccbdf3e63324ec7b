// Calls from a softphone's report to a simulated device's bytes, and from its buttons back.
#include <algorithm>
#include <atomic>
#include <future>

#include "tests/sdk/frame/Softphone.h"

namespace telk::test {
namespace {

using simulator::Busylight;
using simulator::Headset;
using testing::ElementsAre;

// Starts every test with one logged-in softphone whose active headset is H1. The members are
// destroyed in reverse order, so the softphone goes before the headset and the log it uses.
class Call : public testing::Test {
protected:
    void SetUp() override {
        phone.Reports({"login"});
        ASSERT_TRUE(phone.heard.WaitFor("OnActiveDeviceSet " + HeadsetId("H1")));
    }

    // A hook event soon after a change of the off-hook bit counts as its echo, so the user keeps trying.
    bool MovesTheHook(bool offHook, Softphone& softphone, const std::string& expected) {
        // Each try first sets the opposite state, so that the second call is a real change of the
        // hook, then leaves 50 ms for the callback. Tries repeat until the callback is heard or
        // Eventually gives up.
        return Eventually([&] {
            headset.SetHook(!offHook);
            headset.SetHook(offHook);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return softphone.heard.Has(expected);
        });
    }
    bool HangsUp(Softphone& softphone, const std::string& callId) {
        return MovesTheHook(false, softphone, "OnEndCall " + callId);
    }

    RecordingLogger log;
    Headset headset{{.serial = "H1"}};
    Softphone phone{"Phone", log};
};

TEST_F(Call, RingsTheHeadsetWhoseHookAnswersAndEndsIt) {
    const Busylight light;
    phone.Reports({"presence Available", "incoming call-1"});
    ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
    ASSERT_TRUE(Shows(light, "#FF0000 LongFlash ringing"));

    headset.SetHook(true);
    ASSERT_TRUE(phone.heard.WaitFor("OnAcceptCall call-1"));
    // Drops the bytes written so far, so that the exact list below begins with the answered call.
    headset.TakeOutputs();
    phone.Reports({"active call-1"});
    ASSERT_TRUE(Shows(light, "#FF0000 On"));

    headset.PressMute();
    ASSERT_TRUE(phone.heard.WaitFor("OnMuteCall 1"));
    ASSERT_TRUE(HangsUp(phone, "call-1"));
    phone.Reports({"end call-1"});
    // 0x82 is off-hook with the vendor bit, and the closing 0x80 is the vendor bit alone, left
    // once the call has ended.
    EXPECT_THAT(headset.Outputs(), ElementsAre(0x82, 0x96, 0x82, 0x80));
    EXPECT_TRUE(Shows(light, "#00FF00 On"));

    phone.handler->SendLogoutEvent();
    phone.callControl.reset();
    // Read without a wait, so the light must be dark by the time the interface has been deleted.
    EXPECT_EQ(light.LastState()->colour, 0U);
}

TEST_F(Call, IsQueuedAndReachesTheHeadsetOnceTheTaskThreadIsFree) {
    std::promise<void> release;
    Softphone busy("Busy", log);
    // Blocks the task thread inside a callback until the promise is set. The future is shared
    // because a std::function must be copyable, and later callbacks pass at once.
    busy.heard.react = [done = release.get_future().share()](const std::string&) { done.wait(); };
    busy.handler->RequestSystemInformation();
    ASSERT_TRUE(busy.heard.WaitFor("OnSystemInformation"));

    phone.handler->SendIncomingCallEvent("call-1");
    // The send has returned although the task thread is blocked, and nothing may have been written
    // yet.
    EXPECT_THAT(headset.Outputs(), testing::IsEmpty());
    release.set_value();
    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
}

TEST_F(Call, WaitsForTheHeadsetWhileAnotherSoftphoneHasIt) {
    Softphone other("Other", log);
    phone.Reports({"active first"});
    ASSERT_TRUE(Shows(headset, "0x82 offhook vendor"));
    headset.TakeOutputs();

    other.Reports({"login", "incoming second"});
    headset.PressFlash();
    // The button still belongs to the softphone with the active call. Waiting for its callback
    // also gives the second call time to show up on the headset, which it must not do.
    ASSERT_TRUE(phone.heard.WaitFor("OnHoldCall first"));
    EXPECT_THAT(headset.Outputs(), testing::IsEmpty());

    // Deleting the holder's interface frees the headset, and the waiting call then rings there.
    phone.callControl.reset();
    ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
    headset.PressDrop();
    EXPECT_TRUE(other.heard.WaitFor("OnRejectCall second"));
    EXPECT_EQ(phone.heard.All().back(), "OnLoginStatusChanged LoggedOut");
}

TEST_F(Call, PassesTheHeadsetToTheOtherSoftphoneOnceTheHolderIsIdle) {
    Softphone other("Other", log);
    other.Reports({"login"});
    phone.Reports({"active first"});
    ASSERT_TRUE(Shows(headset, "0x82 offhook vendor"));

    other.Reports({"incoming second"});
    phone.Reports({"hold first"});
    // A held call still keeps the headset: the output is hold with the vendor bit, not the other
    // softphone's ring. It passes on after "end first".
    ASSERT_TRUE(Shows(headset, "0xC0 hold vendor"));
    phone.Reports({"end first"});

    ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
    EXPECT_TRUE(MovesTheHook(true, other, "OnAcceptCall second"));
    EXPECT_FALSE(phone.heard.Has("OnAcceptCall"));
}

TEST_F(Call, OfASequencedSoftphoneIsTakenOnlyOnceTheOtherIsHeld) {
    Softphone sequenced("Sequenced", log, sdk::CreateCallControlInterfaceWithSequenceHeadsetEvents);
    sequenced.Reports({"login", "active first", "incoming second"});
    // Both calls belong to one softphone, so their bits combine: 0x89 for ring and vendor with
    // 0x02 for off-hook gives 0x8B.
    ASSERT_TRUE(Shows(headset, "0x8B offhook ring vendor"));

    headset.PressFlash();
    ASSERT_TRUE(sequenced.heard.WaitFor("OnHoldCall first"));
    sequenced.Reports({});
    // The flash has asked for the hold, but the softphone has not reported it yet, so the second
    // call must not be accepted. The report of "hold first" is what lets it through.
    EXPECT_FALSE(sequenced.heard.Has("OnAcceptCall"));
    sequenced.Reports({"hold first"});
    EXPECT_TRUE(sequenced.heard.Has("OnAcceptCall second"));
}

TEST_F(Call, OfATelephonyPageOnlyClearsTheVendorBit) {
    Softphone page("Page", log, sdk::CreateTelephonyPageCallControlInterface);
    page.Reports({"login", "incoming call-1"});
    // The incoming call would give 0x89 with the other interfaces; here neither the ring nor the
    // vendor bit is set.
    EXPECT_TRUE(Eventually([&] { return headset.LastOutput() == 0x00; }));
}

TEST_F(Call, FollowsTheSoftphoneToAnotherHeadsetWhenItsOwnIsPulledOut) {
    const Headset spare({.serial = "H2", .productId = 0x4000, .inputReportId = 4, .outputReportId = 5});
    ASSERT_TRUE(phone.heard.WaitFor("OnHeadsetAvailable " + HeadsetId("H2")));
    phone.Reports({"incoming call-1"});
    ASSERT_TRUE(Shows(headset, "0x89 ring vendor"));
    // Forgets the callbacks so far, so that the exact list below holds just what the unplugging
    // causes.
    phone.heard.Take();

    headset.Unplug();

    // Waiting for the ring on the spare first means that the callbacks compared next have already
    // arrived.
    EXPECT_TRUE(Shows(spare, "0x89 ring vendor"));
    EXPECT_THAT(phone.heard.All(),
                ElementsAre("OnHeadsetRemoved " + HeadsetId("H1"), "OnActiveDeviceCleared " + HeadsetId("H1"),
                            "OnActiveDeviceSet " + HeadsetId("H2")));
}

TEST_F(Call, ReachesTheOtherBusylightsWhenOneIsPulledOutDuringTheWrite) {
    // Declared before the lights because the observer of the first one uses it until that light is
    // destroyed.
    std::atomic<Busylight*> victim = nullptr;
    Busylight first({.serial = "A", .observer = [&](const auto& state) {
                         // The exchange hands the pointer out once, so the light is unplugged a
                         // single time. Testing for ringing first keeps other writes from using it
                         // up.
                         if (const auto light = state.ringing ? victim.exchange(nullptr) : nullptr) {
                             light->Unplug();
                         }
                     }});
    Busylight second({.serial = "B"});
    Busylight third({.serial = "C"});
    phone.Reports({"presence Available"});
    for (const auto* light : {&first, &second, &third}) {
        ASSERT_TRUE(Shows(*light, "#00FF00 On"));
    }
    // Set after all three lights show green, so that the unplugging falls into the round of writes
    // for the incoming call.
    victim = &second;

    phone.Reports({"incoming call-1"});
    EXPECT_TRUE(Shows(third, "#FF0000 LongFlash ringing"));
    EXPECT_TRUE(Shows(first, "#FF0000 LongFlash ringing"));
    // Still green, so the red of the call did not reach the light that was pulled out.
    EXPECT_EQ(second.LastState()->Describe(), "#00FF00 On");
    // Depending on how far the removal has gone, the write to the one pulled out fails with a code or a throw.
    const std::string written = "Info: [SetBLDeviceState]Busylight state is updated with code ";
    const std::string thrown = "Error: Set Busy Light device state failed due to a JOV exception";
    EXPECT_TRUE(Eventually([&] {
        return std::ranges::any_of(log.All(), [&](const auto& line) {
            return (line.starts_with(written) && line != written + "0") || line.starts_with(thrown);
        });
    }));
}

TEST_F(Call, StillRingsAfterTheOnlySoftphoneLoggedOutAndIn) {
    phone.Reports({"logout", "login", "incoming call-1"});
    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));

    // A headset plugged in after the new login must still be noticed.
    const Headset later({.serial = "H2"});
    EXPECT_TRUE(phone.heard.WaitFor("OnHeadsetAvailable " + HeadsetId("H2")));
}

TEST_F(Call, OfANamesakeOutlivesTheEarlierInterface) {
    phone.Reports({"active old"});
    Softphone namesake("Phone", log);
    namesake.Reports({"login", "incoming new"});
    EXPECT_TRUE(phone.heard.Has("OnLoginStatusChanged LoggedOut"));

    // Deletes the interface that the namesake has already logged out. They share a name, so this
    // must not end the namesake's session.
    phone.callControl.reset();

    EXPECT_TRUE(Shows(headset, "0x89 ring vendor"));
    EXPECT_FALSE(namesake.heard.Has("LoggedOut"));
}

}  // namespace
}  // namespace telk::test
