#pragma once

#include "ipc/Bytes.h"

namespace telk_sdk::internal::secure_ipc_client::shared_mem {

// Carries byte strings to and from the server, which is the companion application.
class ISharedMemIPCClient {
public:
    virtual ~ISharedMemIPCClient() = default;

    // Starts looking for the server, under this 16-byte id. A second call changes nothing.
    virtual bool Connect(const secure_ipc::Bytes& clientId) = 0;
    // Queues the bytes for the next pass; false when they do not fit a slot.
    virtual bool SendMessage(const secure_ipc::Bytes& bytes) = 0;
    // Queues a farewell, and nothing else.
    virtual void Disconnect() = 0;
};

// Called by tasks that the transport queues, in the order of the events.
class ISharedMemIPCClientListener {
public:
    virtual ~ISharedMemIPCClientListener() = default;

    // The version is 0 for a loss, and for a server of no known version. One loss may be reported twice.
    virtual void ConnectionStatusChanged(bool connected, int serverVersion) = 0;
    virtual void OnMessageReceived(const secure_ipc::Bytes& bytes) = 0;
};

}  // namespace telk_sdk::internal::secure_ipc_client::shared_mem
