// The channel thread and the connection.
#include "ipc/SharedMemIPCClient.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace telk_sdk::internal::secure_ipc_client::shared_mem {
namespace {

namespace interprocess = telk::interprocess;

constexpr std::string_view kAnswerPhrase = "Connection Established";
// The answers of the protocol versions from 1 up.
constexpr std::string_view kAnswers[] = {"Connection Established V1.0", "Connection Established V2.0",
                                         "Connection Established V3.0", g_strConnectionEstablished};

int ServerVersion(std::string_view answer) {
    const auto* known = std::find(std::begin(kAnswers), std::end(kAnswers), answer);
    return known == std::end(kAnswers) ? 0 : static_cast<int>(known - kAnswers) + 1;
}

// Hexadecimal digits in groups of eight.
std::string IdText(const Bytes& id) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < id.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            text += '-';
        }
        text += {kDigits[id[i] >> 4], kDigits[id[i] & 0x0F]};
    }
    return text;
}

}  // namespace

CSharedMemIPCClient::CSharedMemIPCClient(std::weak_ptr<ISharedMemIPCClientListener> listener, ISecureIPCLogger& logger,
                                         ISecureIPCTaskExecutor& taskExecutor,
                                         telk::interprocess::CRecoveryFlag::Watch watchRefusals)
    : m_pListener(std::move(listener)),
      m_logger(logger),
      m_taskExecutor(taskExecutor),
      m_sharedMemLock(g_strSharedMemLockName, logger),
      m_recoveryFlag(kChannelRecoveryAbandonedAfter, std::move(watchRefusals)),
      m_thread(kChannelPassPeriod) {}

CSharedMemIPCClient::~CSharedMemIPCClient() {
    Log(LogLevel::Debug, "[CSharedMemIPCClient] destructor start");
    m_thread.Stop();
    m_region.reset();
    Log(LogLevel::Debug, "[CSharedMemIPCClient] destructor end");
}

bool CSharedMemIPCClient::Connect(const Bytes& clientId) {
    Log(LogLevel::Info, "Init secure IPC communication for client: " + IdText(clientId));
    if (!m_thread.IsRunning()) {
        std::copy_n(clientId.begin(), std::min(clientId.size(), m_clientId.size()), m_clientId.begin());
        m_thread.Start([this] { ClientThread(); });
    }
    return true;
}

void CSharedMemIPCClient::Disconnect() {
    SendMessage(ToBytes(g_strConnectionDisconnected));
}

void CSharedMemIPCClient::ClientThread() {
    Log(LogLevel::Info, "[CSharedMemIPCClient-shared mem process]thread start");
    do {
        if (!m_thread.WaitForNextPass()) {
            Log(LogLevel::Info, "thread exit notification from main thread");
            break;
        }
        try {
            RunPass();
        } catch (const interprocess::Error& error) {
            // Nothing that throws comes after a refusal: the pass met no lock, as when the lock could not be made.
            m_recoveryFlag.Forget();
            Log(LogLevel::Error, std::string("Exception in CSharedMemIPCClient-ReceiveThread: ") + error.what());
        }
    } while (!m_thread.IsStopRequested());
    Log(LogLevel::Info, "[CSharedMemIPCClient-shared mem process]thread End");
}

void CSharedMemIPCClient::RunPass() {
    // Only refusals in a row count towards a recovery flag's abandonment: any pass that meets no lock ends them, also
    // one that an exception cuts short (ClientThread).
    if (!OpenSharedMemForCommunication()) {
        m_recoveryFlag.Forget();
        return;
    }
    if (!IsServerAlive(m_pClientSharedData->serverHeartbeat)) {
        m_recoveryFlag.Forget();
        OnServerDisconnect();
    } else if (m_sharedMemLock.AcquireLock()) {
        m_recoveryFlag.Forget();
        UpdateClientSharedMemLockTimestamp();
        PerformSharedMemTask();
    } else {
        RecoverAbandonedLock();
    }
}

// Opens anew in every pass, since a server that starts again may replace the region.
bool CSharedMemIPCClient::OpenSharedMemForCommunication() {
    try {
        auto region = interprocess::CSharedRegion::Open(g_strSharedMemName);
        m_pClientSharedData = region.Map<stSharedData>();
        m_region = std::move(region);
    } catch (const interprocess::Error& error) {
        const auto subject = std::string("Sharedmemory (") + g_strSharedMemName;
        if (interprocess::IsNotFound(error)) {
            Log(LogLevel::Debug, subject + ") not available to communicate with VORN Connect... Try again:");
        } else {
            Log(LogLevel::Error, subject + ") failed to open: " + error.what());
        }
        if (std::exchange(m_bRegionOpen, false)) {
            PostStatus(false, 0);
        }
        return false;
    }
    if (!std::exchange(m_bRegionOpen, true)) {
        SendMessage(ToBytes(g_strConnectionRequest));
    }
    return true;
}

bool CSharedMemIPCClient::IsServerAlive(const std::atomic<interprocess::Stamp>& heartbeat) const {
    return interprocess::Age(heartbeat) < kChannelServerDeadAfter.count();
}

void CSharedMemIPCClient::RecoverAbandonedLock() {
    const auto isAbandoned = [this] {
        return m_sharedMemLock.ShouldResetSharedMemLock(m_pClientSharedData->sharedMemLockTimestamp);
    };
    if (!isAbandoned()) {
        m_recoveryFlag.Forget();
        return;
    }
    m_recoveryFlag.RunExclusively(m_pClientSharedData->lockRecoveryFlag, [&] {
        // Another client may have finished a recovery since the first look.
        if (isAbandoned() && m_sharedMemLock.ReintializeSharedMemLock()) {
            UpdateClientSharedMemLockTimestamp();
            PerformSharedMemTask();
        }
    });
}

void CSharedMemIPCClient::UpdateClientSharedMemLockTimestamp() {
    if (m_pClientSharedData) {
        m_pClientSharedData->sharedMemLockTimestamp = interprocess::Now();
    }
}

void CSharedMemIPCClient::NotifyIPCListener(MessageQueue& messages) {
    for (; !messages.empty(); messages.pop()) {
        const auto& message = messages.front();
        if (message.dataLength > message.data.size()) {
            Log(LogLevel::Error, "[CSharedMemIPCClient-NotifyIPCListener] Dropped a message of invalid length " +
                                     std::to_string(message.dataLength));
            continue;
        }
        const std::string payload(message.data.begin(), message.data.begin() + message.dataLength);
        if (payload.find(kAnswerPhrase) != std::string::npos) {
            OnServerConnect(payload);
        } else if (payload == g_strConnectionDisconnected) {
            OnServerDisconnect();
        } else {
            Post([bytes = ToBytes(payload)](auto& listener) { listener.OnMessageReceived(bytes); });
        }
    }
}

void CSharedMemIPCClient::OnServerConnect(const std::string& answer) {
    Log(LogLevel::Info, "[CSharedMemIPCClient] Server connected version: " + answer);
    Log(LogLevel::Info, std::string("[CSharedMemIPCClient] Client connected version: ") + g_strConnectionEstablished);
    PostStatus(true, ServerVersion(answer));
    m_bServerConnected = true;
}

void CSharedMemIPCClient::OnServerDisconnect() {
    if (!std::exchange(m_bServerConnected, false)) {
        return;
    }
    Log(LogLevel::Debug,
        "[CSharedMemIPCClient-OnServerDisconnect] clear shared memory data and send connection request");
    CleanMyData();
    PostStatus(false, 0);
    SendMessage(ToBytes(g_strConnectionRequest));
}

void CSharedMemIPCClient::PostStatus(bool connected, int serverVersion) {
    Post([=](auto& listener) { listener.ConnectionStatusChanged(connected, serverVersion); });
}

void CSharedMemIPCClient::Post(std::function<void(ISharedMemIPCClientListener&)> call) {
    m_taskExecutor.AddTask([listener = m_pListener, call = std::move(call)] {
        if (const auto alive = listener.lock()) {
            call(*alive);
        }
    });
}

}  // namespace telk_sdk::internal::secure_ipc_client::shared_mem
