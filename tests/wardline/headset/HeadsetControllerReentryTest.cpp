// Listeners that call the controller from inside its own calls.
#include <set>

#include "tests/wardline/headset/ControllerTest.h"

namespace telk::test {
namespace {

using namespace wardline;

// Everything hangs on one hook, react, which runs while the controller is still inside a call to a
// listener. OnceInside aims it at one named call; InterruptEveryCall moves it through a whole
// story, one call further each time.
struct HeadsetControllerReentryTest : ControllerTest {
    HeadsetControllerReentryTest() {
        // Looks react up at each call, so a test that replaces the hook later also reaches the
        // platform listener.
        platform.react = [this](const std::string& line) { react(line); };
    }

    void OnceInside(const std::string& call, const std::function<void()>& action) {
        // The action and the text are copied because the hook outlives this call. The flag is set
        // before the action runs, so a matching call that the action itself causes does not start
        // it again.
        react = [call, action, done = false](const std::string& line) mutable {
            if (line.starts_with(call) && !std::exchange(done, true)) {
                action();
            }
        };
    }

    // Brings about every kind of call to a listener. Each step goes on regardless of what became of the others.
    std::vector<std::function<void()>> Story() {
        // Steps are handed out as functions so that the caller can check the state between them
        // and stop early. They read the controller when they run, not when the list is made.
        return {
            [this] { controller->AddDevice(a); },
            [this] { controller->AddPlatformListener(&platform); },
            [this] { controller->AddDevice(b); },
            [this] { LogIn(1); },
            [this] { LogIn(2); },
            [this] { PressIfOpen(*a); },
            [this] { Write(1, OUTPUT_RING); },
            [this] { PressIfOpen(*a); },
            [this] { Choose(1, "B"); },
            [this] { controller->SendCallDetails("Phone1", "", "Incoming", "", ""); },
            [this] { controller->RemoveDevice(b); },
            [this] { controller->RemoveDevice(a); },
            [this] { controller->AddDevice(a); },
        };
    }

    void PressIfOpen(FakeHeadset& headset) {
        // An interruption may have taken the headset away, and then it has no channel to press a
        // button on.
        if (headset.OpenChannels() > 0) {
            Press(headset, INPUT_MUTE);
        }
    }

    // What each softphone has heard, taken in order, amounts to how things are.
    void ExpectEveryoneUpToDate() {
        // The controller's own list is the measure; the softphones' records are held against it.
        std::set<std::string> connected;
        for (const auto& info : controller->GetDeviceList()) {
            connected.insert(info.instanceId);
        }
        for (const auto& [number, softphone] : softphones) {
            std::set<std::string> known;
            std::string active;
            // The replay starts from nothing, so it needs the whole record and leaves it in place
            // for the check after the next step.
            for (const auto& line : softphone->All()) {
                const auto id = line.substr(line.find(' ') + 1);
                if (line.starts_with("connected")) {
                    known.insert(id);
                } else if (line.starts_with("removed")) {
                    known.erase(id);
                } else if (!line.starts_with("button")) {
                    // A "cleared" line empties the choice, while a "button" line touches nothing.
                    // So "connected A", "set A", "removed A", "cleared A" ends with no headset
                    // known and none active.
                    active = line.starts_with("set") ? id : "";
                }
            }
            SCOPED_TRACE(testing::PrintToString(softphone->All()));
            EXPECT_EQ(known, connected);
            EXPECT_EQ(active, controller->GetActiveDeviceInstanceId(softphone.get()));
            // As soon as one headset is connected, each softphone must have one of them active. An
            // interruption that leaves a softphone without a headset by choice would therefore
            // fail here.
            EXPECT_EQ(connected.contains(active), !connected.empty());
        }
    }

    // Tells the story once for each call to a listener in it, and interrupts that call.
    void InterruptEveryCall(const std::function<void()>& interruption) {
        bool interrupted = true;
        // The first pass that ends without an interruption has run past the last call and closes
        // the loop. With 25 calls, targets 0 to 24 interrupt and target 25 does not.
        for (int target = 0; interrupted && !HasFailure(); ++target) {
            SCOPED_TRACE("call " + std::to_string(target));
            interrupted = false;
            react = [&, calls = 0](const std::string&) mutable {
                // The count goes up before the interruption runs, so calls that the interruption
                // causes get higher numbers and cannot interrupt again.
                if (calls++ == target) {
                    interrupted = true;
                    interruption();
                }
            };
            const auto told = controller;
            for (const auto& step : Story()) {
                // Once an interruption has put another controller in place, the remaining steps
                // would tell the rest of the story to the wrong one.
                if (controller == told) {
                    step();
                    ExpectEveryoneUpToDate();
                }
            }
            // Guards against passing for lack of calls: a story with fewer than 21 would end the
            // loop at a target of 20 or less.
            EXPECT_TRUE(interrupted || target > 20) << "the story has lost calls";
            StartAfresh();
        }
    }

    void StartAfresh() {
        // The reset has to come first. While the old controller is valid, asking for an instance
        // gives that same one back, and it would still know the softphones that are cleared next.
        controller->ResetHeadsetController();
        softphones.clear();
        controller = CHeadsetController::CreateHeadsetControllerInstance(logger);
    }
};

TEST_F(HeadsetControllerReentryTest, AListenerMayLogSoftphonesOutAndIn) {
    InterruptEveryCall([this] { LogOut(1); });
    InterruptEveryCall([this] { LogOut(2); });
    InterruptEveryCall([this] {
        LogOut(1);
        // No step of the story logs softphone 3 in or out, so it joins in the middle of whatever
        // call is under way and must still end up with the right picture.
        LogIn(3);
    });
}

TEST_F(HeadsetControllerReentryTest, AListenerMayRemoveAndAddHeadsets) {
    InterruptEveryCall([this] { controller->RemoveDevice(a); });
    InterruptEveryCall([this] { controller->RemoveDevice(b); });
    // The story never removes this headset, so when it takes A and B away the softphones must move
    // on to C.
    InterruptEveryCall([this] { controller->AddDevice(c); });
    InterruptEveryCall([this] {
        controller->RemoveDevice(a);
        controller->AddDevice(a);
    });
}

TEST_F(HeadsetControllerReentryTest, AListenerMayChooseAnotherHeadset) {
    // In some passes the named headset is not connected at that moment, so the choice must also do
    // no harm then.
    InterruptEveryCall([this] { Choose(1, "A"); });
    InterruptEveryCall([this] { Choose(1, "B"); });
}

TEST_F(HeadsetControllerReentryTest, AListenerThatResetsTheControllerEndsItsWorkAtOnce) {
    InterruptEveryCall([this] {
        // A headset that is being removed is no longer the controller's, and ends with its removal.
        const auto kept = controller->GetDeviceList();
        StartAfresh();
        for (const auto& info : kept) {
            // The story uses no other headsets than A and B. Their channels must be closed when
            // the reset returns, although a call of the old controller is still on the stack.
            EXPECT_EQ((info.instanceId == a->get_instance_id() ? a : b)->OpenChannels(), 0) << info.instanceId;
        }
    });
    // By now the removals that were interrupted have ended as well, so this covers the headset
    // that the kept list left out.
    EXPECT_EQ(a->OpenChannels() + b->OpenChannels(), 0);
}

TEST_F(HeadsetControllerReentryTest, ThePlatformListenerHearsNothingOnceItIsRemoved) {
    controller->AddDevice(a);
    // With a softphone logged in, the going of the platform listener does not reset the
    // controller.
    LogIn(1);
    OnceInside("OnHeadsetConnected", [this] { controller->RemovePlatformListener(&platform); });
    controller->AddPlatformListener(&platform);
    Write(1, OUTPUT_RING);
    EXPECT_EQ(platform.Take(), Lines{"OnHeadsetConnected A"});

    controller->AddPlatformListener(&platform);
    // The softphone hears of B before the platform listener does, so the reset must hold back both
    // "OnHeadsetConnected A B" and the call details that follow.
    OnceInside("connected B", [this] { controller->ResetHeadsetController(); });
    controller->AddDevice(b);
    controller->SendCallDetails("Phone1", "", "Incoming", "", "");
    EXPECT_EQ(platform.Take(), Lines{"OnHeadsetConnected A"});
}

TEST_F(HeadsetControllerReentryTest, AStateWrittenFromInsideAWriteIsTheOneThatStays) {
    controller->AddDevice(a);
    controller->AddPlatformListener(&platform);
    LogIn(1);
    // The title changes hands before the ring state is sent. The outer write must then not put its
    // older state back: 0x82 goes out, not 0x89.
    OnceInside("OnLastUsedSoftphoneChanged", [this] { Write(1, OUTPUT_OFF_HOOK); });
    Write(1, OUTPUT_RING);
    EXPECT_EQ(NextSent(*a), Bytes{0x82});
}

TEST_F(HeadsetControllerReentryTest, TheVendorBitFollowsTheSoftphoneThatTookOverFromInsideAWrite) {
    controller->AddDevice(a);
    controller->AddPlatformListener(&platform);
    LogIn(1, true);
    LogIn(2);
    // Softphone 1 is a telephony page, whose write turns the vendor bit off. Softphone 2 takes the
    // title before that write is done, so the outer write must go by the new holder: 0x89 has the
    // vendor bit, 0x09 would not.
    OnceInside("OnLastUsedSoftphoneChanged", [this] { Write(2, OUTPUT_RING); });
    Write(1, 0);
    EXPECT_EQ(NextSent(*a), Bytes{0x89});
}

TEST_F(HeadsetControllerReentryTest, AHeadsetThatIsTakenWhileItsHolderLeavesIsNotMadeIdle) {
    controller->AddDevice(a);
    LogIn(1);
    LogIn(2);
    Write(1, OUTPUT_OFF_HOOK);
    // Softphone 1 has let go of A but its call to the controller is not over. If that call went on
    // to make the headset idle, it would wipe out the ring state of softphone 2.
    OnceInside("cleared A", [this] { Write(2, OUTPUT_RING); });
    Choose(1, "");
    EXPECT_EQ(NextSent(*a), Bytes{0x89});
}

TEST_F(HeadsetControllerReentryTest, AHeadsetThatReturnsDuringItsRemovalShowsTheCallAgain) {
    controller->AddDevice(a);
    LogIn(1);
    Write(1, OUTPUT_RING);
    // The headset is back before its removal has finished. The rest of the removal must not undo
    // the new connection, and the ring state kept for the softphone is sent to it again.
    OnceInside("removed A", [this] { controller->AddDevice(a); });
    controller->RemoveDevice(a);
    EXPECT_EQ(NextSent(*a), Bytes{0x89});
}

}  // namespace
}  // namespace telk::test
