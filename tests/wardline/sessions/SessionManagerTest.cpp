/*
 * Tests the life of a session from login to logout, removal or replacement by another softphone of
 * the same name. Most tests play the task thread themselves and read the shared journal for the
 * order of announcements. Several change the sessions from inside a listener's callback, where the
 * manager is still in the middle of its own work.
 */
#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/wardline/sessions/SessionFixture.h"

namespace wardline {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SessionManager : public testing::Test, public SessionRig {};

TEST_F(SessionManager, ALoginIsAnnouncedOnceAndBeforeTheHeadsets) {
    phone->SendLoginEvent();
    phone->SendLoginEvent();
    // Asks the manager directly, past the handler. Neither this nor the second login event may add
    // a line to the journal; they leave only errors in the log.
    sessions->RequestLogin("Phone", phone.get());

    EXPECT_THAT(told.All(), ElementsAre("OnLoginStatusChanged LoggedIn", "register Phone"));
    EXPECT_TRUE(sessions->GetLoginStatus("Phone"));
    EXPECT_TRUE(log.Has("Error: Phone is already logged in"));
    EXPECT_TRUE(log.Has("Error: Softphone already logged in"));
}

TEST_F(SessionManager, RemovalLogsOutAndForgetsTheName) {
    phone->SendLoginEvent();
    told.Take();

    sessions->RemoveEventHandlers("Phone", phone.get());
    // The handler still exists, but its name is no longer known to the manager, so this login is
    // refused.
    sessions->RequestLogin("Phone", phone.get());

    EXPECT_THAT(told.All(), ElementsAre("light forgets Phone", "unregister", "OnLoginStatusChanged LoggedOut"));
    EXPECT_TRUE(log.Has("Error: Login requested for unknown softphone Phone"));
}

TEST_F(SessionManager, RefusalsReachOnlyTheLog) {
    phone->SendLogoutEvent();
    // The empty name is refused at registration. The handler is created all the same, and its
    // login must reach nobody.
    AddSoftphone(&told, "")->SendLoginEvent();
    sessions->RemoveEventHandlers("Phone", phone.get());

    EXPECT_THAT(told.All(), IsEmpty());
    EXPECT_TRUE(log.Has("Error: Phone is not logged in"));
    EXPECT_TRUE(log.Has("Error: SetEventHandlers softphone name is empty"));
    EXPECT_TRUE(log.Has("Error: Softphone not logged in"));
}

TEST_F(SessionManager, ASoftphoneWithoutAListenerIsStillRegistered) {
    AddSoftphone(nullptr, "Page", true)->SendLoginEvent();
    EXPECT_THAT(told.All(), ElementsAre("register Page as page"));
}

// The listener is told of the login before the headset registration, so it can remove the session
// in between. The login has to notice this when the callback returns, or a removed handler would
// stay registered.
TEST_F(SessionManager, ASessionRemovedWhileItHearsOfItsLoginIsNotRegistered) {
    told.react = [&](const std::string& line) {
        if (line.ends_with("LoggedIn")) {
            sessions->RemoveEventHandlers("Phone", phone.get());
        }
    };
    phone->SendLoginEvent();
    EXPECT_THAT(neighbours->registered, IsEmpty());
}

TEST_F(SessionManager, ANamesakeLogsTheEarlierSessionOutAndIsSafeFromIt) {
    // Gives up the rig's lock so that the real task thread can run. From here on, each use of the
    // library takes the lock for itself.
    taskLock.reset();
    const auto executor = sdk::CTaskExecutor::CreateInstance();
    telk::test::RecordingListener laterListener;
    told.react = [](const std::string& line) {
        // The logout caused by the replacement must arrive on the task thread, and every other
        // line on the test's thread.
        EXPECT_EQ(sdk::CTaskExecutor::IsExecutorThread(), line.ends_with("LoggedOut"));
    };
    const auto later = [&] {
        const sdk::CTaskLock lock;
        phone->SendLoginEvent();
        return AddSoftphone(&laterListener);
    }();
    // Waits without the task lock, because the logout is announced by a task that needs it.
    ASSERT_TRUE(told.WaitFor("OnLoginStatusChanged LoggedOut"));

    const sdk::CTaskLock lock;
    later->SendLoginEvent();
    // The earlier handler has the same name as the later session but is no longer its owner. Its
    // logout and its removal must leave the later one logged in and registered.
    phone->SendLogoutEvent();
    sessions->RemoveEventHandlers("Phone", phone.get());

    EXPECT_THAT(laterListener.All(), ElementsAre("OnLoginStatusChanged LoggedIn"));
    EXPECT_THAT(neighbours->registered, ElementsAre(later.get()));
    EXPECT_EQ(told.Count("LoggedOut"), 1U);
}

TEST_F(SessionManager, ASessionThatIsReplacedDuringItsRemovalHasHeardTheLastWhenThatReturns) {
    telk::test::RecordingListener leavingListener;
    phone->SendLoginEvent();
    const auto leaving = AddSoftphone(&leavingListener);
    leaving->SendLoginEvent();
    told.react = [&](const std::string& line) {
        if (line.ends_with("LoggedOut")) {
            // Puts a third softphone under the name from within a logout announcement. It never
            // logs in, so at the end no handler may be registered.
            AddSoftphone(nullptr);
        }
    };

    sessions->RemoveEventHandlers("Phone", leaving.get());

    // Checked right after the removal returns, without running any tasks: the leaving listener
    // must have heard its logout by then.
    EXPECT_TRUE(leavingListener.Has("LoggedOut"));
    EXPECT_THAT(neighbours->registered, IsEmpty());
}

}  // namespace
}  // namespace wardline
