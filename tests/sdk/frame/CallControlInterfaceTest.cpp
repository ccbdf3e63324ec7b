// What the interface offers beyond the public headers.
#include <gmock/gmock.h>

#include "sdk/frame/CallControlInterface.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {
namespace {

using callcontrol::sdk::CCallControlInterface;

TEST(CallControlInterface, CanEndItsSessionAheadOfItsDeletion) {
    RecordingLogger log;
    RecordingListener heard;
    {
        CCallControlInterface phone({"Phone", "", ""}, &heard, log, {.forceInProcess = true});
        phone.GetSoftphoneEventHandler()->SendLoginEvent();
        ASSERT_TRUE(heard.WaitFor("LoggedIn"));

        // The logout must be heard before this returns, since the next line looks for it without
        // waiting.
        phone.ResetTELKSDKAdapterInstanceNoWait();
        EXPECT_TRUE(heard.Has("LoggedOut"));
        // Comes after the end of the session and must not start a new one. The exact list below
        // also shows that deleting the interface reports no second logout.
        phone.GetSoftphoneEventHandler()->SendLoginEvent();
    }
    EXPECT_THAT(heard.All(), testing::ElementsAre("OnLoginStatusChanged LoggedIn", "OnLoginStatusChanged LoggedOut"));
}

}  // namespace
}  // namespace telk::test
