#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>

#include "interprocess/PeriodicThread.h"
#include "interprocess/RecoveryFlag.h"
#include "interprocess/SharedRegion.h"
#include "ipc/ISecureIPCLogger.h"
#include "ipc/ISecureIPCTaskExecutor.h"
#include "ipc/ISharedMemIPCClient.h"
#include "ipc/SecureIPCSharedMemLock.h"
#include "ipc/SharedMemLayout.h"
#include "util/Mutex.h"

namespace telk_sdk::internal::secure_ipc_client::shared_mem {

using namespace secure_ipc;
using namespace secure_ipc::shared_mem;

// The client's end of the shared region. Its channel thread makes a pass every kChannelPassPeriod, in which it keeps up
// the handshake and the heartbeat, writes what is queued and takes what the server has left.
//
// Owned by the channel client. Once Connect has returned, any thread may send or disconnect. The logger and the task
// executor must outlive it; the listener need not.
class CSharedMemIPCClient final : public ISharedMemIPCClient {
public:
    // `watchRefusals` hears, on the channel thread, each run of refusals by the lock's recovery flag begin and end.
    CSharedMemIPCClient(std::weak_ptr<ISharedMemIPCClientListener> listener, ISecureIPCLogger& logger,
                        ISecureIPCTaskExecutor& taskExecutor,
                        telk::interprocess::CRecoveryFlag::Watch watchRefusals = {});
    // Waits for the pass under way. What is still queued is discarded, and the region stays as it is.
    ~CSharedMemIPCClient() override;

    bool Connect(const Bytes& clientId) override;
    bool SendMessage(const Bytes& bytes) override;
    void Disconnect() override;

private:
    using MessageQueue = std::queue<stMessage>;

    // The pass and the connection.
    void ClientThread();
    void RunPass();
    bool OpenSharedMemForCommunication();
    bool IsServerAlive(const std::atomic<telk::interprocess::Stamp>& heartbeat) const;
    void RecoverAbandonedLock();
    void UpdateClientSharedMemLockTimestamp();
    void NotifyIPCListener(MessageQueue& messages);
    void OnServerConnect(const std::string& answer);
    void OnServerDisconnect();
    void PostStatus(bool connected, int serverVersion);
    void Post(std::function<void(ISharedMemIPCClientListener&)> call);

    // The slots and the client entries.
    void PerformSharedMemTask() RELEASE(m_sharedMemLock);
    void UpdateClientHeartbeat();
    bool SendDataToServer(const stMessage& message);
    void ReadServerDataFromSharedMemory(MessageQueue& messages);
    void CleanMyData();

    void Log(LogLevel level, const std::string& text) const { m_logger.WriteLog(level, text); }

    const std::weak_ptr<ISharedMemIPCClientListener> m_pListener;
    ISecureIPCLogger& m_logger;
    ISecureIPCTaskExecutor& m_taskExecutor;
    Address m_clientId{};  // Set before the thread starts.

    telk::Mutex m_sendQueueMutex;
    MessageQueue m_sendQueue GUARDED_BY(m_sendQueueMutex);

    // The channel thread's own.
    CSecureIPCSharedMemLock m_sharedMemLock;
    telk::interprocess::CRecoveryFlag m_recoveryFlag;
    std::optional<telk::interprocess::CSharedRegion> m_region;
    stSharedData* m_pClientSharedData = nullptr;  // The mapping of m_region.
    bool m_bRegionOpen = false;                   // The last attempt to open it succeeded.
    bool m_bServerConnected = false;

    telk::interprocess::CPeriodicThread m_thread;
};

}  // namespace telk_sdk::internal::secure_ipc_client::shared_mem
