#pragma once

#include "ipc/IPCMessage.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::internal::secure_ipc_client {

// The channel to the companion application. Called under CTaskLock.
class ISecureIPCClient {
public:
    virtual ~ISecureIPCClient() = default;

    // Starts looking for the companion application, if that is not under way. False once the client is destroyed.
    virtual bool Connect() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // Queues the message. One that cannot be sent is logged and dropped.
    virtual void SendMessage(const secure_ipc::CIPCMessage& message) REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // Queues a farewell, which goes out only if the client lives until the next pass.
    virtual void Disconnect() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // Ends the channel thread and leaves the client inert, for all its holders. Calls no listener.
    virtual void DestroyClientInstance() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

// Called under CTaskLock; it may destroy the client.
class ISecureIPCClientListener {
public:
    virtual ~ISecureIPCClientListener() = default;

    virtual void OnConnectionStatusChanged(bool connected) REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // What could not be read arrives as a message of kind MSG_UNKNOWN.
    virtual void OnMessageReceived(const secure_ipc::CIPCMessage& message)
        REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace telk_sdk::internal::secure_ipc_client
