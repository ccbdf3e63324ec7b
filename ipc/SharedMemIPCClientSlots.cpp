// The send queue, the slots and the client entries.
#include <algorithm>

#include "ipc/SharedMemIPCClient.h"
#include "util/Mutex.h"

namespace telk_sdk::internal::secure_ipc_client::shared_mem {

bool CSharedMemIPCClient::SendMessage(const Bytes& bytes) {
    stMessage message{};
    if (bytes.size() >= message.data.size()) {
        Log(LogLevel::Error,
            "[CSharedMemIPCClient-SendMessage]Can't send, buffer size exceeds fixed maximum message size");
        return false;
    }
    message.inUse = 1;
    message.sender = m_clientId;
    std::copy_n(g_strServerAddress, message.receiver.size(), message.receiver.begin());
    message.dataLength = static_cast<std::uint32_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), message.data.begin());

    Log(LogLevel::Debug, "[CSharedMemIPCClient] Add message to queue");
    const telk::MutexLock lock(m_sendQueueMutex);
    m_sendQueue.push(message);
    return true;
}

// Releases the channel lock through a scope guard, so that a throw releases it too.
void CSharedMemIPCClient::PerformSharedMemTask() {
    const telk::HeldLock<CSecureIPCSharedMemLock, &CSecureIPCSharedMemLock::ReleaseLock> held(m_sharedMemLock);
    UpdateClientHeartbeat();

    MessageQueue outgoing;
    {
        const telk::MutexLock lock(m_sendQueueMutex);
        outgoing.swap(m_sendQueue);
    }
    for (; !outgoing.empty(); outgoing.pop()) {
        SendDataToServer(outgoing.front());
    }

    MessageQueue incoming;
    ReadServerDataFromSharedMemory(incoming);
    NotifyIPCListener(incoming);
}

// A client that finds every entry taken goes on without one.
void CSharedMemIPCClient::UpdateClientHeartbeat() {
    auto& entries = m_pClientSharedData->clientHeartbeats;
    for (auto& entry : entries) {
        if (entry.clientId == m_clientId) {
            entry.heartbeat = telk::interprocess::Now();
            return;
        }
    }
    for (auto& entry : entries) {
        if (entry.inUse == 0) {
            entry.inUse = 1;
            entry.heartbeat = telk::interprocess::Now();
            entry.clientId = m_clientId;
            return;
        }
    }
}

bool CSharedMemIPCClient::SendDataToServer(const stMessage& message) {
    if (!m_pClientSharedData) {
        Log(LogLevel::Error, "[CSharedMemIPCClient-SendDataToServer] m_pClientSharedData is NULL");
        return false;
    }
    for (auto& slot : m_pClientSharedData->slots) {
        if (slot.inUse == 0) {
            slot = message;
            Log(LogLevel::Debug, "[CSharedMemIPCClient] Write message into shared memory");
            return true;
        }
    }
    Log(LogLevel::Error, "[CSharedMemIPCClient-SendDataToServer] Can't send, message queue is full.");
    return false;
}

// In slot order, which need not be the order in which the server wrote them.
void CSharedMemIPCClient::ReadServerDataFromSharedMemory(MessageQueue& messages) {
    if (!m_pClientSharedData) {
        Log(LogLevel::Error, "[CSharedMemIPCClient-ReadServerDataFromSharedMemory] Invalid Shared memory data");
        return;
    }
    for (auto& slot : m_pClientSharedData->slots) {
        if (slot.inUse != 0 && slot.receiver == m_clientId) {
            messages.push(slot);
            slot.inUse = 0;
        }
    }
}

// Also runs without the channel lock, which a dead server may have taken with it.
void CSharedMemIPCClient::CleanMyData() {
    for (auto& slot : m_pClientSharedData->slots) {
        if (slot.inUse != 0 && (slot.sender == m_clientId || slot.receiver == m_clientId)) {
            slot.inUse = 0;
        }
    }
}

}  // namespace telk_sdk::internal::secure_ipc_client::shared_mem
