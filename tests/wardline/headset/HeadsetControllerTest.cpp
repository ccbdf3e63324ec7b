/*
 * Drives a controller with up to three fake headsets and several numbered softphones, and checks
 * what comes out at each end: the lines softphones and platform listener hear, and the bytes
 * headsets are sent. Reading the lines or bytes usually empties the record, so each check covers
 * what happened since the one before. TakeSent gives what has gone out already, whereas NextSent
 * gives what follows once the headset's lock has been obtained. In the bytes, 0x80 is the vendor
 * bit, 0x20 the audio link, 0x40 hold, 0x02 off hook, 0x09 ring and 0x14 mute.
 */
#include "tests/wardline/headset/ControllerTest.h"

namespace telk::test {
namespace {

using namespace wardline;
using HeadsetControllerTest = ControllerTest;

TEST_F(HeadsetControllerTest, EveryLoginHearsOfAllHeadsetsAndGetsTheFirst) {
    controller->AddPlatformListener(&platform);
    controller->AddDevice(b);
    controller->AddDevice(a);
    LogIn(1);
    // B was added first, yet A is named first and chosen: the order goes by instance id, not by
    // arrival.
    EXPECT_EQ(Heard(1), (Lines{"connected A", "connected B", "set A"}));

    // Neither the last logout nor the platform listener's going while a softphone is logged in ends the controller's
    // work.
    LogOut(1);
    // Nobody is logged in now, but the headset must be kept for the next login.
    controller->AddDevice(c);
    LogIn(2);
    controller->RemovePlatformListener(&platform);
    LogIn(1);
    EXPECT_EQ(Heard(1), (Lines{"connected A", "connected B", "connected C", "set A"}));

    controller->RemoveDevice(b);
    LogOut(1);
    controller->AddDevice(b);
    LogIn(1);
    // B left and came back last and still stands between A and C.
    EXPECT_EQ(Heard(1), (Lines{"connected A", "connected B", "connected C", "set A"}));
    EXPECT_EQ(CHeadsetController::CreateHeadsetControllerInstance(logger), controller);
}

TEST_F(HeadsetControllerTest, ANewHeadsetGoesToTheSoftphonesThatHaveNone) {
    LogIn(1);
    LogIn(2);
    // Choosing this id means wanting no headset, so softphone 2 hears of B and A below but is
    // given neither.
    EXPECT_TRUE(Choose(2, UnsupportedDeviceInstanceId));
    // There is no headset to write to, hence false, but the state is kept. It reaches B on arrival
    // as 0x80 + 0x09 + 0x14 = 0x9D.
    EXPECT_FALSE(Write(1, OUTPUT_RING | OUTPUT_MUTE));

    controller->AddDevice(b);
    controller->AddDevice(a);
    // A comes before B in the order, but a softphone that already has a headset is not moved to
    // another.
    EXPECT_EQ(Heard(1), (Lines{"connected B", "set B", "connected A"}));
    EXPECT_EQ(Heard(2), (Lines{"connected B", "connected A"}));
    EXPECT_EQ(NextSent(*b), Bytes{0x9D});
}

TEST_F(HeadsetControllerTest, IgnoresADeviceWithoutChannelAndKeepsTheFirstOfTwoAlike) {
    LogIn(1);
    b->makeCallControl = nullptr;
    // Two ways to lack a channel: B has no function to make one, C has one that returns null.
    // Neither may be announced, and the removal of B, which was never taken in, must pass in
    // silence too.
    c->makeCallControl = [] { return nullptr; };
    controller->AddDevice(b);
    controller->AddDevice(c);
    controller->RemoveDevice(b);
    EXPECT_EQ(Heard(1), Lines{});

    const auto twin = std::make_shared<FakeHeadset>("A");
    controller->AddDevice(a);
    // The second device with the same instance id is turned away before a channel to it is left
    // open; the first stays in use.
    controller->AddDevice(twin);
    EXPECT_EQ(a->OpenChannels(), 1);
    EXPECT_EQ(twin->OpenChannels(), 0);
}

TEST_F(HeadsetControllerTest, ACallMovesToTheFirstRemainingHeadsetWhenItsOwnGoes) {
    // C arrives before B, so that the move to B below shows the order by id at work.
    for (const auto& device : {a, c, b}) {
        controller->AddDevice(device);
    }
    controller->AddPlatformListener(&platform);
    LogIn(1);
    Write(1, OUTPUT_OFF_HOOK | OUTPUT_HOLD);
    Heard(1);

    controller->RemoveDevice(a);
    // The news that A is gone comes before the loss of it as active headset, and the replacement
    // comes last. The call's state goes along: 0x80 + 0x40 + 0x02 = 0xC2.
    EXPECT_EQ(Heard(1), (Lines{"removed A", "cleared A", "set B"}));
    EXPECT_EQ(a->OpenChannels(), 0);
    EXPECT_EQ(NextSent(*b), Bytes{0xC2});

    controller->RemoveDevice(c);
    controller->RemoveDevice(b);
    // Nobody was using C, so its going brings no "cleared" line. After B there is nothing left to
    // set.
    EXPECT_EQ(Heard(1), (Lines{"removed C", "removed B", "cleared B"}));
    // Each message to the platform listener names all headsets that are connected after the
    // change, so the last one names none.
    EXPECT_EQ(platform.All(), (Lines{"OnHeadsetConnected A B C", "OnLastUsedSoftphoneChanged Phone1",
                                     "OnHeadsetDisconnected B C", "OnHeadsetDisconnected B", "OnHeadsetDisconnected"}));
}

TEST_F(HeadsetControllerTest, ASoftphoneChoosesItsHeadset) {
    controller->AddDevice(a);
    controller->AddDevice(b);
    LogIn(1);
    Heard(1);
    const struct {
        std::string choice;
        // What the choice returns, which is not the same as whether something was cleared: the
        // empty id takes A away and still returns false.
        bool changed;
        Lines heard;
        std::string active;
    } kSteps[] = {
        {"A", false, {}, "A"},
        {"unknown", false, {}, "A"},
        {"B", true, {"cleared A", "set B"}, "B"},
        {"UnsupportedDevice", true, {"cleared B"}, "UnsupportedDevice"},
        {"UnsupportedDevice", false, {}, "UnsupportedDevice"},
        {"A", true, {"set A"}, "A"},
        {"", false, {"cleared A"}, ""},
    };
    // The steps build on each other, so their order matters. An unknown id leaves the choice as it
    // was, while the unsupported one is remembered as the active id although no headset stands
    // behind it.
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.choice);
        EXPECT_EQ(Choose(1, step.choice), step.changed);
        EXPECT_EQ(Heard(1), step.heard);
        EXPECT_EQ(controller->GetActiveDeviceInstanceId(softphones[1].get()), step.active);
    }
    // Number 0 has not logged in, so its choice and its write are refused, and the refused ring
    // leaves the state at "Idle".
    EXPECT_FALSE(Choose(0, "A"));
    EXPECT_FALSE(Write(0, OUTPUT_RING));
    EXPECT_EQ(controller->GetDeviceState(), "Idle");
}

TEST_F(HeadsetControllerTest, TwoSoftphonesHandAHeadsetOverWhenItsHolderGoesIdleLeavesOrLogsOut) {
    controller->AddDevice(a);
    LogIn(1);
    LogIn(2);
    Write(2, OUTPUT_RING);
    EXPECT_EQ(NextSent(*a), Bytes{0x89});
    // Softphone 2 holds the headset, so this write is refused, but the state is kept and goes out
    // when the headset becomes free.
    EXPECT_FALSE(Write(1, OUTPUT_OFF_HOOK));
    // The listener alone is enough to find the softphone; the other half of the pair may be null.
    // With all four states on, the byte is 0x80 + 0x40 + 0x02 + 0x09 + 0x14 = 0xDF.
    EXPECT_TRUE(controller->WriteToDevice({nullptr, softphones[2].get()}, true, true, true, true));
    EXPECT_EQ(a->TakeSent(), Bytes{0xDF});

    // Each time the headset goes idle, which lets other processes have a turn, before the next softphone gets it.
    EXPECT_TRUE(Write(2, 0));
    EXPECT_EQ(a->TakeSent(), Bytes{0x80});
    // This is the off-hook state that was refused above. It needs the lock anew, since going idle
    // gave it up.
    EXPECT_EQ(NextSent(*a), Bytes{0x82});

    EXPECT_FALSE(Write(2, OUTPUT_HOLD));
    // Giving up the headset by choice frees it just as an idle write does, and the hold state that
    // softphone 2 has waiting follows.
    Choose(1, UnsupportedDeviceInstanceId);
    EXPECT_EQ(a->TakeSent(), Bytes{0x80});
    EXPECT_EQ(NextSent(*a), Bytes{0xC0});

    Choose(1, "A");
    // Softphone 1 is back and still off hook, but must queue behind softphone 2, so nothing may be
    // sent until that one logs out.
    EXPECT_EQ(a->TakeSent(), Bytes{});
    LogOut(2);
    EXPECT_EQ(a->TakeSent(), Bytes{0x80});
    EXPECT_EQ(NextSent(*a), Bytes{0x82});
}

TEST_F(HeadsetControllerTest, ButtonsReachTheHolderOrElseEveryone) {
    controller->AddDevice(a);
    // A client without an event listener. Handing a button to everyone must step over it.
    controller->AddCCEventListener({Handler(0), nullptr}, "Deaf", false);
    LogIn(1);
    LogIn(2);
    const auto whoHears = [&](std::uint8_t button) {
        // Both records are emptied first, so that only the press below can account for a "button"
        // line.
        Heard(1);
        Heard(2);
        Press(*a, button);
        return std::pair(softphones[1]->Has("button A"), softphones[2]->Has("button A"));
    };
    EXPECT_EQ(whoHears(INPUT_REDIAL), std::pair(true, true));

    Write(2, OUTPUT_RING);
    EXPECT_EQ(whoHears(INPUT_MUTE), std::pair(false, true));
    // A redial while a softphone holds the headset goes to nobody, not even to the holder.
    EXPECT_EQ(whoHears(INPUT_REDIAL), std::pair(false, false));

    // The deaf client queues for the headset and gets it when softphone 2 goes idle. The button
    // then belongs to a holder that cannot hear it, and must not fall back to the others.
    Write(0, OUTPUT_RING);
    Write(2, 0);
    EXPECT_EQ(whoHears(INPUT_MUTE), std::pair(false, false));
}

TEST_F(HeadsetControllerTest, TheLastUsedSoftphoneKeepsItsTitleWhileItIsBusyAndLoggedIn) {
    controller->AddPlatformListener(&platform);
    LogIn(1);
    LogIn(2);
    const auto takesTitle = [&](int number, int state) {
        Write(number, state);
        // Compares all that the platform listener heard, so a second or a different message also
        // counts as no.
        return platform.Take() == Lines{"OnLastUsedSoftphoneChanged Phone" + std::to_string(number)};
    };
    EXPECT_TRUE(takesTitle(1, 0));
    // Softphone 1 has the title already, so there is no news, but mute alone makes it busy. That
    // is why the ring of softphone 2 on the next line does not take the title.
    EXPECT_FALSE(takesTitle(1, OUTPUT_MUTE));
    EXPECT_FALSE(takesTitle(2, OUTPUT_RING));
    // Going idle frees the title without passing it on: softphone 2 gets it with its own next
    // write, even though it was ringing before.
    EXPECT_FALSE(takesTitle(1, 0));
    EXPECT_TRUE(takesTitle(2, OUTPUT_RING));

    LogOut(1);
    LogIn(1);
    EXPECT_FALSE(takesTitle(1, OUTPUT_RING));
    // Logging out ends the claim of softphone 2, and logging in again does not bring it back,
    // although it was ringing when it left.
    LogOut(2);
    LogIn(2);
    EXPECT_TRUE(takesTitle(1, OUTPUT_RING));
}

TEST_F(HeadsetControllerTest, ATelephonyPageOnlyTurnsTheVendorBitOff) {
    controller->AddDevice(a);
    LogIn(1, true);
    LogIn(2);
    EXPECT_FALSE(Write(1, OUTPUT_RING));
    // Neither the ring bit nor the vendor bit is set: the page's ring does not reach the headset,
    // and the device state stays "Idle".
    EXPECT_EQ(NextSent(*a), Bytes{0x00});
    EXPECT_EQ(controller->GetDeviceState(), "Idle");

    // Softphone 1 is still busy and so remains the last used one, which keeps the vendor bit off
    // although softphone 2 is the one writing.
    Write(2, 0);
    EXPECT_EQ(NextSent(*a), Bytes{0x00});
    Write(1, 0);
    Write(2, OUTPUT_RING);
    EXPECT_EQ(NextSent(*a), Bytes{0x89});
    EXPECT_EQ(controller->GetDeviceState(), "Active");
}

TEST_F(HeadsetControllerTest, TheVendorBitFollowsTheDefaultSoftphone) {
    controller->AddDevice(a);
    LogIn(1, true);
    LogIn(2);
    const auto vendorBitAfter = [&](const std::string& name) {
        // The log is emptied first, so that an earlier vendor bit message cannot be taken for an
        // answer to this call.
        logger.Take();
        controller->SetDefaultSoftphone(name);
        return logger.Has("Vendor Bit Enabled 1") ? "on" : logger.Has("Vendor Bit Enabled 0") ? "off" : "untouched";
    };
    EXPECT_STREQ(vendorBitAfter("None"), "untouched");
    // A name that nobody is logged in under turns the bit off, as does that of the telephony page
    // below; "None" leaves it alone.
    EXPECT_STREQ(vendorBitAfter("Stranger"), "off");
    EXPECT_STREQ(vendorBitAfter("Phone2"), "on");
    EXPECT_STREQ(vendorBitAfter("Phone1"), "off");
    EXPECT_EQ(NextSent(*a), Bytes{0x00});
    // With the default softphone gone, its telephony page no longer keeps the vendor bit off.
    LogOut(1);
    EXPECT_EQ(NextSent(*a), Bytes{0x80});
}

TEST_F(HeadsetControllerTest, PlatformSettingsReachPresentAndLaterHeadsets) {
    // Without this capability the audio link would not show in the bytes.
    a->capabilities.audio_via_offhook = b->capabilities.audio_via_offhook = true;
    controller->AddDevice(a);
    controller->SetAudioLink(true);
    controller->SetDefaultSoftphone("Stranger");
    controller->AddDevice(b);
    // The audio link is on and the vendor bit off, hence 0x20 and not 0xA0. B arrived after both
    // settings and must show the same.
    EXPECT_EQ(NextSent(*a), Bytes{0x20});
    EXPECT_EQ(NextSent(*b), Bytes{0x20});

    // While A is being updated nothing may be written to it, so just B gets the change of the
    // audio link.
    controller->SetDeviceUpdate(true, "A");
    controller->SetAudioLink(false);
    EXPECT_EQ(NextSent(*b), Bytes{0x00});
    EXPECT_EQ(a->TakeSent(), Bytes{});
}

TEST_F(HeadsetControllerTest, CallDetailsAreCompletedForTheAttachedListener) {
    RecordingPlatformListener stranger;
    controller->AddPlatformListener(&platform);
    // This listener was never attached, so removing it must leave the attached one in place.
    controller->RemovePlatformListener(&stranger);
    controller->AddDevice(a);
    LogIn(1);
    EXPECT_EQ(controller->GetActiveDevice("Phone1"), "A");
    EXPECT_EQ(controller->GetActiveDevice("Stranger"), "");

    // Whichever of softphone and headset is left empty is filled in from the other. A softphone
    // that is not logged in is passed on with the headset fields empty.
    controller->SendCallDetails("Phone1", "", "Incoming", "1", "2");
    controller->SendCallDetails("", "A", "Outgoing", "3", "4");
    controller->SendCallDetails("Stranger", "", "Outgoing", "5", "6");
    controller->RemovePlatformListener(&platform);
    // The logged-in softphone keeps the controller alive, but with the listener gone neither these
    // details nor the write below may reach it.
    controller->SendCallDetails("Phone1", "", "Incoming", "7", "8");
    Write(1, OUTPUT_RING);
    EXPECT_EQ(platform.All(), (Lines{"OnHeadsetConnected A", "OnCallDetails Phone1, Headset A, A, Incoming, 1, 2",
                                     "OnCallDetails Phone1, Headset A, A, Outgoing, 3, 4",
                                     "OnCallDetails Stranger, , , Outgoing, 5, 6"}));
}

TEST_F(HeadsetControllerTest, ThePlatformListenerTakesTheHeadsetsAlongWhenNoSoftphoneIsLoggedInAndNoneNeedsThem) {
    constexpr char kReset[] = "Info:  Resetting headset controller as there are no clients";
    controller->AddDevice(a);
    controller->AddPlatformListener(&platform);
    // The flag says that the headsets are still needed, which spares the controller the reset even
    // though nobody is logged in.
    controller->RemovePlatformListener(&platform, true);
    EXPECT_FALSE(logger.Has(kReset));
    EXPECT_EQ(a->OpenChannels(), 1);

    controller->AddPlatformListener(&platform);
    controller->RemovePlatformListener(&platform);
    EXPECT_EQ(logger.Count(kReset), 1U);
    EXPECT_EQ(a->OpenChannels(), 0);
    // The controller has been reset and takes in nothing more: the headset is not added, and the
    // softphone that logs in is told of none.
    controller->AddDevice(b);
    LogIn(1);
    EXPECT_EQ(Heard(1), Lines{});
    EXPECT_TRUE(logger.Has("Error: HeadsetController instance is not valid, returning"));

    // The old controller is held on to while the new one is made, so the comparison is between two
    // that exist at the same time.
    const auto earlier = std::exchange(controller, CHeadsetController::CreateHeadsetControllerInstance(logger));
    EXPECT_NE(earlier, controller);
    EXPECT_EQ(platform.All(), (Lines{"OnHeadsetConnected A", "OnHeadsetConnected A"}));
}

TEST_F(HeadsetControllerTest, AResetControllerStaysOutOfItsSuccessorsWay) {
    controller->AddDevice(a);
    controller->ResetHeadsetController();
    EXPECT_EQ(a->OpenChannels(), 0);

    const auto earlier = std::exchange(controller, CHeadsetController::CreateHeadsetControllerInstance(logger));
    earlier->AddDevice(a);
    // A second reset of the old controller must not unseat the new one, which the last line checks
    // by asking for the current instance.
    earlier->ResetHeadsetController();
    EXPECT_TRUE(logger.Has("Error: HeadsetController instance is not valid, returning"));
    EXPECT_EQ(CHeadsetController::CreateHeadsetControllerInstance(logger), controller);
}

}  // namespace
}  // namespace telk::test
