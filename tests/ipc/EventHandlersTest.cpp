/*
 * Tests the two halves of the client side without a channel. One handler takes what comes from the
 * server and passes connection and login states through callbacks to the other, which sends the
 * softphone's events and uses these states to decide what may go out. A fake client keeps the
 * kinds of the sent messages, and the listener and the log keep what the host would see. A typical
 * test connects, sends a login, answers it and then compares these records.
 */
#include <gmock/gmock.h>

#include "ipc/SDKEventHandler.h"
#include "ipc/SoftphoneEventHandlerSDK.h"
#include "sdk/executor/TaskLock.h"
#include "tests/ipc/ChannelFakes.h"

namespace telk::test {
namespace {

namespace sdk = callcontrol::sdk;
using testing::ElementsAre;
using testing::IsEmpty;

struct FakeClient : telk_sdk::internal::secure_ipc_client::ISecureIPCClient {
    bool Connect() override { return true; }
    // Keeps only the kind, so these tests don't notice a wrong call id or name in a sent message.
    void SendMessage(const CIPCMessage& message) override { sent.push_back(message.event); }
    void Disconnect() override {}
    void DestroyClientInstance() override {}

    std::vector<Events> sent;
};

struct DeviceListener : RecordingListener {
    // Keeps the whole device for a comparison by field, and leaves no line in the listener's
    // record.
    void OnHeadsetAvailable(const sdk::DeviceInfo& available) override { device = available; }

    sdk::DeviceInfo device;
};

// The two handlers, wired to each other.
class EventHandlers : public testing::Test {
protected:
    EventHandlers() {
        events.SetSdkConnectionStatusCallBack([this](bool connected) { softphone.SetSdkConnectionStatus(connected); });
        events.SetSdkLoginStatusCallBack([this](bool loggedIn) { softphone.SetSdkLoginStatus(loggedIn); });
    }

    // The server answers login and logout with the same message; only the flag tells them apart.
    void AnswerLogin(bool loggedIn) {
        CIPCMessage answer(Events::MSG_SP_LOGIN_STATUS);
        answer.loginStatus = loggedIn;
        events.OnMessageReceived(answer);
    }

    // Runs inside the next listener call, as a queued task does when the host runs the queue from there.
    void InsideListener(const std::function<void()>& task) {
        listener.react = [task, done = false](const std::string&) mutable {
            // The mark is set before the task runs, because the task may cause another listener
            // call, which would otherwise start it again without end.
            if (!std::exchange(done, true)) {
                task();
            }
        };
    }

    std::vector<Events> TakeSent() { return std::exchange(client->sent, {}); }

    // Declared first, so it is taken before the handlers are built and released after they are
    // destroyed.
    const sdk::CTaskLock taskLock;  // Held as the task thread holds it.
    RecordingLogger log;
    DeviceListener listener;
    std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
    // Gets plain references and pointers to the log and the listener, which therefore have to be
    // declared above it.
    wardline::CSoftphoneEventHandlerSDK softphone{client, log, &listener, {"Phone", "Brand", "1"}};
    wardline::CSDKEventHandler events{log, &listener};
};

TEST_F(EventHandlers, DropReportsUntilTheLoginIsConfirmed) {
    // Before the connection a request for system information is dropped for good, while a login is
    // remembered and goes out once the connection is there.
    softphone.RequestSystemInformation();
    softphone.SendLoginEvent();
    events.OnConnectionStatusChanged(true);
    softphone.SendIncomingCallEvent("a");
    softphone.SendActiveDeviceChanged(true, "headset");
    // System information needs only the connection, not the login, so it is sent although the two
    // reports before it are dropped.
    softphone.RequestSystemInformation();
    AnswerLogin(true);
    softphone.SendMuteStatus(true);

    EXPECT_THAT(TakeSent(), ElementsAre(Events::MSG_SP_LOGIN, Events::MSG_SYSTEM_INFO, Events::MSG_SP_MUTE));
    EXPECT_THAT(listener.All(), ElementsAre("OnLoginStatusChanged WaitingForSdk", "OnLoginStatusChanged WaitingForSdk",
                                            "OnLoginStatusChanged LoggedInThroughSdk"));
    // The incoming call was dropped without a line; the change of the active device has one.
    EXPECT_THAT(log.All(),
                ElementsAre("Info: Ignore system info event, waiting for connection with Sdk",
                            "Info: Ignore login event, waiting for connection with Sdk",
                            "Info: [CSDKEventHandler] Client connected with server",
                            "Info: [CSDKEventHandler] SdkConnectionCallback calling",
                            "Info: Sdk connection established. So sending login event", "Info: Login Event Phone",
                            "Info: Ignored ActiveDeviceChanged event, waiting for sdk login",
                            "Info: System Info Event ", "Info: Processing Login status", "Info: Mute Status 1"));
}

TEST_F(EventHandlers, CountALogoutOnlyOnceItIsAnswered) {
    events.OnConnectionStatusChanged(true);
    // Without a login there is nothing to end, so this sends nothing.
    softphone.SendLogoutEvent();
    softphone.SendLoginEvent();
    AnswerLogin(true);
    softphone.SendLogoutEvent();
    // The logout is sent but not yet answered, so the softphone still counts as logged in and a
    // new login is refused.
    softphone.SendLoginEvent();
    EXPECT_TRUE(log.Has("Error: SendLoginEvent: Already logged in, so ignoring"));
    AnswerLogin(false);
    softphone.SendEndCallEvent("a");
    events.OnConnectionStatusChanged(false);
    // After a logout the connection alone must not bring the login back, so the list below holds
    // just one.
    events.OnConnectionStatusChanged(true);
    EXPECT_THAT(TakeSent(), ElementsAre(Events::MSG_SP_LOGIN, Events::MSG_SP_LOG_OUT));
}

TEST_F(EventHandlers, SendNothingAfterTheReset) {
    AnswerLogin(true);
    softphone.ResetSoftphoneHandler();
    softphone.SendEndCallEvent("a");
    // The event is still logged, so the log alone doesn't prove that something was sent.
    EXPECT_TRUE(log.Has("Info: End call a"));
    EXPECT_THAT(TakeSent(), IsEmpty());
    // Only the test's own pointer is left: the reset gave up the handler's share of the client.
    EXPECT_EQ(client.use_count(), 1);
}

TEST_F(EventHandlers, LetWhatRunsInsideTheListenerHaveTheLastWord) {
    events.OnConnectionStatusChanged(true);
    // The login tells the listener before it sends. The logout that runs in there withdraws it, so
    // the outer call has to look again and send nothing.
    InsideListener([&] { softphone.SendLogoutEvent(); });
    softphone.SendLoginEvent();
    EXPECT_THAT(TakeSent(), IsEmpty());

    // The reconnection runs inside the report of the disconnection. If the outer call stored its
    // old state afterwards, the request below would be dropped.
    InsideListener([&] { events.OnConnectionStatusChanged(true); });
    events.OnConnectionStatusChanged(false);
    softphone.RequestSystemInformation();
    EXPECT_THAT(TakeSent(), ElementsAre(Events::MSG_SYSTEM_INFO));
}

TEST_F(EventHandlers, DescribeAHeadsetWhateverItsIdsSay) {
    // Numbers are read as decimal up to the first character that doesn't fit: " -7 up" gives -7,
    // and "0x1F" stops at the x and gives 0 without a warning. A text without digits, or
    // 2147483648, one more than a 32-bit int holds, gives 0 and a warning.
    const struct {
        const char* text;
        int value;
        size_t warnings;
    } cases[] = {{"4096", 4096, 0}, {" -7 up", -7, 0}, {"0x1F", 0, 0}, {"", 0, 1}, {"abc", 0, 1}, {"2147483648", 0, 1}};
    for (const auto& [text, value, warnings] : cases) {
        SCOPED_TRACE(text);
        CIPCMessage message(Events::MSG_HS_AVAILABLE);
        message.headsetInfo = {"id", "friendly", "serial", "name", "path", text, "65520"};
        // Cleared so that a message that never reaches the listener can't pass with the device of
        // the case before.
        listener.device = {};
        log.Take();
        events.OnMessageReceived(message);
        // The message has the friendly name before the name, the device has them the other way
        // round.
        EXPECT_THAT(listener.device,
                    testing::FieldsAre("id", "name", "friendly", "serial", sdk::HeadsetRole::Unknown, value, 65520));
        EXPECT_EQ(log.Count("Warning: "), warnings);
    }
}

TEST_F(EventHandlers, DoWithoutAListenerOrCallbacks) {
    wardline::CSDKEventHandler bare(log, nullptr);
    bare.OnConnectionStatusChanged(false);
    // A device message without a listener is an error in the log; the change of connection above
    // passes without one.
    bare.OnMessageReceived(CIPCMessage(Events::MSG_HS_REDIAL));
    wardline::CSoftphoneEventHandlerSDK(client, log, nullptr, {}).SendLoginEvent();
    EXPECT_THAT(log.All(), ElementsAre("Info: [CSDKEventHandler] Disconnected from server",
                                       "Error: Call Control Listener interface returns nullptr",
                                       "Info: Ignore login event, waiting for connection with Sdk"));
}

}  // namespace
}  // namespace telk::test
