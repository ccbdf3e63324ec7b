/*
 * Plays the transport's part towards a CSecureIPCClient and checks which messages it queues, what
 * reaches its listener and what is left of it after its destruction. GetInstance hands out one
 * shared client, so the fixture destroys it after each test; otherwise the next test would be
 * given the old client with the old listener. Whether a message was queued is read from the log,
 * and what was reported from the listener's journal.
 */
#include <gmock/gmock.h>

#include "ipc/SecureIPCClient.h"
#include "sdk/executor/TaskLock.h"
#include "tests/ipc/ChannelFakes.h"

namespace telk::test {
namespace {

using namespace telk_sdk::internal::secure_ipc_client;
using testing::ElementsAre;
using testing::IsEmpty;

struct ClientListener : ISecureIPCClientListener, Journal {
    void OnConnectionStatusChanged(bool connected) override { Add(connected ? "connected" : "lost"); }
    void OnMessageReceived(const CIPCMessage&) override { Add("message"); }
};

// The test plays the transport's reports itself.
class SecureIPCClient : public testing::Test {
protected:
    ~SecureIPCClient() override { client->DestroyClientInstance(); }

    std::shared_ptr<CSecureIPCClient> GetInstance(const std::shared_ptr<ClientListener>& reportTo) {
        return CSecureIPCClient::GetInstance(reportTo, std::make_shared<CSecureIPCLogger>(log),
                                             std::make_shared<HeldTasks>());
    }

    // The log is emptied first, so a line from an earlier send can't count. What it holds
    // afterwards comes from this send alone, which lets a test compare the whole log after a
    // refusal.
    bool Sends(Events kind) {
        log.Take();
        client->SendMessage(CIPCMessage(kind));
        return log.Has("Add message to queue");
    }

    const telk::callcontrol::sdk::CTaskLock taskLock;  // Held as the task thread holds it.
    RecordingLogger log;
    std::shared_ptr<ClientListener> listener = std::make_shared<ClientListener>();
    // Must stay below log and listener: members are initialized in order of declaration, and
    // GetInstance uses both.
    std::shared_ptr<CSecureIPCClient> client = GetInstance(listener);
};

TEST_F(SecureIPCClient, SendsOnlyWhatTheServerKnows) {
    EXPECT_FALSE(Sends(Events::MSG_SP_LOGIN));
    EXPECT_THAT(log.All(), ElementsAre("Error: Ignoring message since no valid encryptor engine found"));

    client->ConnectionStatusChanged(true, 4);
    EXPECT_TRUE(Sends(Events::MSG_SP_PRESENTING_STATUS));

    client->ConnectionStatusChanged(false, 0);
    // The connection is lost and the version is 0, yet this kind is still queued. The refusal of
    // the next one therefore depends on the kind and the version, not on the lost connection.
    EXPECT_TRUE(Sends(Events::MSG_SYSTEM_INFO));
    EXPECT_FALSE(Sends(Events::MSG_SP_PRESENTING_STATUS));
    EXPECT_THAT(log.All(), ElementsAre("Info: Server protocol version 0 does not support messages "
                                       "forMSG_SP_PRESENTING_STATUS, hence ignoring"));
}

TEST_F(SecureIPCClient, IsOneForTheProcessAndKeepsItsFirstListener) {
    const auto other = std::make_shared<ClientListener>();
    // The second call gets the existing client, and the listener it brings is ignored.
    EXPECT_EQ(GetInstance(other), client);
    client->ConnectionStatusChanged(true, 4);
    client->OnMessageReceived({1, 2, 3});
    EXPECT_THAT(listener->All(), ElementsAre("connected", "message"));
    EXPECT_THAT(other->All(), IsEmpty());
}

TEST_F(SecureIPCClient, IsInertOnceDestroyedAndLeavesItsSuccessorAlone) {
    client->ConnectionStatusChanged(true, 4);
    client->DestroyClientInstance();
    // Only the fixture's own pointer is left, so the destroyed client has given up its share of
    // the listener.
    EXPECT_EQ(listener.use_count(), 1);

    client->ConnectionStatusChanged(true, 4);
    client->OnMessageReceived({1, 2, 3});
    client->Disconnect();
    EXPECT_THAT(listener->All(), ElementsAre("connected"));
    EXPECT_FALSE(client->Connect());
    EXPECT_FALSE(Sends(Events::MSG_SP_LOGIN));

    // GetInstance runs before the exchange, and old keeps the first client alive. The two
    // addresses can therefore differ only because a new client was made.
    const auto old = std::exchange(client, GetInstance(listener));
    EXPECT_NE(client, old);
    // A second destruction of the old client must not remove the new one from its place as the
    // shared instance.
    old->DestroyClientInstance();
    EXPECT_EQ(GetInstance(listener), client);
}

}  // namespace
}  // namespace telk::test
