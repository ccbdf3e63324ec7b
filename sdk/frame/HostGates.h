#pragma once

#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

#include "sdk/executor/TaskLock.h"
#include "util/Mutex.h"

// A host may delete an interface from inside a callback and free its listener and logger straight after, while the
// operation that made the callback has yet to finish. So the library's objects reach the host through these gates,
// which outlive them and which the interface closes before its destructor returns.
namespace telk::callcontrol::sdk {

// Any thread may write through it or close it.
class CLoggerGate final : public ILogger {
public:
    explicit CLoggerGate(ILogger& host) : m_pHost(&host) {}

    void WriteLog(LogLevel level, const std::string& message) override {
        const telk::SharedLock lock(m_mutex);
        if (m_pHost) {
            m_pHost->WriteLog(level, message);
        }
    }

    // Both wait for the lines that are being written.
    void Close() {
        const telk::ExclusiveLock lock(m_mutex);
        m_pHost = nullptr;
    }
    void Redirect(ILogger& host) {
        const telk::ExclusiveLock lock(m_mutex);
        if (m_pHost) {
            m_pHost = &host;
        }
    }

private:
    telk::SharedMutex m_mutex;
    ILogger* m_pHost GUARDED_BY(m_mutex);
};

// Used under CTaskLock.
class CListenerGate final : public ICallControlListener {
public:
    explicit CListenerGate(ICallControlListener& host) : m_pHost(&host) {}

    void Close() {
        CTaskLock::AssertHeld();
        m_pHost = nullptr;
    }

    void OnLoginStatusChanged(LoginStatus status) override { Pass(&Host::OnLoginStatusChanged, status); }
    void OnHeadsetAvailable(const DeviceInfo& device) override { Pass(&Host::OnHeadsetAvailable, device); }
    void OnHeadsetRemoved(const DeviceInfo& device) override { Pass(&Host::OnHeadsetRemoved, device); }
    void OnActiveDeviceSet(const DeviceInfo& device) override { Pass(&Host::OnActiveDeviceSet, device); }
    void OnActiveDeviceCleared(const DeviceInfo& device) override { Pass(&Host::OnActiveDeviceCleared, device); }
    void OnAcceptCall(const std::string& callId) override { Pass(&Host::OnAcceptCall, callId); }
    void OnHoldCall(const std::string& callId) override { Pass(&Host::OnHoldCall, callId); }
    void OnResumeCall(const std::string& callId) override { Pass(&Host::OnResumeCall, callId); }
    void OnEndCall(const std::string& callId) override { Pass(&Host::OnEndCall, callId); }
    void OnRejectCall(const std::string& callId) override { Pass(&Host::OnRejectCall, callId); }
    void OnMuteCall(bool mute) override { Pass(&Host::OnMuteCall, mute); }
    void OnOffHook(const std::string& id) override { Pass(&Host::OnOffHook, id); }
    void OnRedial(const std::string& id) override { Pass(&Host::OnRedial, id); }
    void OnSystemInformation(const std::string& productName, const std::string& version) override {
        Pass(&Host::OnSystemInformation, productName, version);
    }

private:
    using Host = ICallControlListener;

    template <typename Operation, typename... Arguments>
    void Pass(Operation operation, const Arguments&... arguments) {
        CTaskLock::AssertHeld();
        if (m_pHost) {
            (m_pHost->*operation)(arguments...);
        }
    }

    Host* m_pHost;
};

}  // namespace telk::callcontrol::sdk
