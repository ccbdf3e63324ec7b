#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <telk/ILogger.h>

#include "sdk/executor/TaskLock.h"
#include "util/NoDestructor.h"
#include "wardline/headset/IDeviceEventListener.h"
#include "wardline/headset/IHeadset.h"
#include "wardline/headset/IHeadsetController.h"
#include "wardline/headset/IHeadsetControllerConfig.h"
#include "wardline/headset/LastUsedSoftphoneNotifier.h"

namespace wardline {

// One logged-in softphone.
struct ClientData {
    bool hasHeadsetLock = false;  // It drives its active headset; at most one softphone per headset does.
    bool isTelephony = false;     // A telephony page never drives a headset.
    std::string activeDeviceId;   // An instance id, UnsupportedDeviceInstanceId or empty.
    std::string softphoneName;
    std::uint8_t outputByte = 0;  // Its call state, written or not; 0 is idle.
};

// Stands between the softphones of the process and its headsets: knows which headset each softphone uses, lets one
// softphone at a time drive a headset, and routes the buttons back. Where several softphones qualify for something, the
// first in the order of their handler pairs gets it.
//
// There is one per process, shared by the interfaces until the last of them resets it. Called under CTaskLock. A
// listener may call any operation, so each one changes the state first, and after a listener has returned looks
// everything up again and drops the news that is no longer true.
class CHeadsetController final : public IHeadsetController,
                                 public IHeadsetControllerConfig,
                                 public IDeviceEventListener,
                                 public std::enable_shared_from_this<CHeadsetController> {
public:
    // The process's controller; only the call that makes it uses the logger.
    static std::shared_ptr<CHeadsetController> CreateHeadsetControllerInstance(sdk::ILogger& logger)
        REQUIRES(sdk::kTaskLock);
    // The process's controller, if there is one.
    static std::shared_ptr<CHeadsetController> CurrentInstance() REQUIRES(sdk::kTaskLock);

    explicit CHeadsetController(sdk::ILogger& logger);

    void AddCCEventListener(const HandlerPair& handlerPair, const std::string& softphoneName,
                            bool telephonyPage) override REQUIRES(sdk::kTaskLock);
    void RemoveCCEventListener(const HandlerPair& handlerPair) override REQUIRES(sdk::kTaskLock);
    void SendCallDetails(const std::string& softphoneName, const std::string& deviceInstanceId,
                         const std::string& callDirection, const std::string& startTime,
                         const std::string& endTime) override REQUIRES(sdk::kTaskLock);
    void ResetHeadsetController() override REQUIRES(sdk::kTaskLock);
    bool SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler* handler, const std::string& instanceId) override
        REQUIRES(sdk::kTaskLock);
    std::string GetActiveDeviceInstanceId(IHeadsetEventListener* listener) const override REQUIRES(sdk::kTaskLock);
    bool WriteToDevice(const HandlerPair& handlerPair, bool offHook, bool hold, bool ring, bool mute) override
        REQUIRES(sdk::kTaskLock);

    void AddPlatformListener(sdk::IPlatformListener* listener) override REQUIRES(sdk::kTaskLock);
    void RemovePlatformListener(sdk::IPlatformListener* listener) override REQUIRES(sdk::kTaskLock);
    // With no softphone logged in, removing the listener drops the headsets and leaves the process's controller to be
    // made anew; unless other interfaces of the process still need them, since a reset controller takes no device again
    // and those interfaces keep it.
    void RemovePlatformListener(sdk::IPlatformListener* listener, bool othersNeedTheHeadsets) REQUIRES(sdk::kTaskLock);
    std::string GetDeviceState() const override REQUIRES(sdk::kTaskLock);
    std::vector<sdk::DeviceInfo> GetDeviceList() const override REQUIRES(sdk::kTaskLock);
    void SetAudioLink(bool on) override REQUIRES(sdk::kTaskLock);
    void SetDefaultSoftphone(const std::string& softphoneName) override REQUIRES(sdk::kTaskLock);
    std::string GetActiveDevice(const std::string& softphoneName) const override REQUIRES(sdk::kTaskLock);
    void SetDeviceUpdate(bool inProgress, const std::string& instanceId) override REQUIRES(sdk::kTaskLock);

    void AddDevice(std::shared_ptr<vorn::jov::Device> device) override REQUIRES(sdk::kTaskLock);
    void RemoveDevice(std::shared_ptr<vorn::jov::Device> device) override REQUIRES(sdk::kTaskLock);

private:
    using Registration = std::pair<const HandlerPair, ClientData>;

    static constexpr char kNoDefaultSoftphone[] = "None";

    // Each gives the first match, or null. What they point at lasts until the next call to a listener.
    Registration* GetCCHandler(const HandlerPair& handlerPair) REQUIRES(sdk::kTaskLock);
    Registration* GetCCHandlerIfAcquiredHeadset(const std::string& instanceId) REQUIRES(sdk::kTaskLock);
    ClientData* FindClient(const HandlerPair& key) REQUIRES(sdk::kTaskLock);
    ClientData* FindClientUsing(const HandlerPair& key, const std::string& instanceId) REQUIRES(sdk::kTaskLock);
    const ClientData* FindClientWith(std::string ClientData::*field, const std::string& value) const
        REQUIRES(sdk::kTaskLock);
    IHeadset* FindHeadset(const std::string& instanceId) const REQUIRES(sdk::kTaskLock);
    std::vector<HandlerPair> ClientKeys() const REQUIRES(sdk::kTaskLock);
    // Closes the headsets, and lets the next CreateHeadsetControllerInstance make a new controller.
    void DropHeadsets() REQUIRES(sdk::kTaskLock);

    // Active headsets: HeadsetController.cpp.
    void AnnounceHeadsets(HandlerPair key, const std::string& activeDeviceId) REQUIRES(sdk::kTaskLock);
    void ClearExistingActiveDevice(Registration& registration, const std::string& successor) REQUIRES(sdk::kTaskLock);
    void ActivateHeadset(Registration& registration, const sdk::DeviceInfo& info) REQUIRES(sdk::kTaskLock);

    // Who writes what to a headset: HeadsetControllerOutput.cpp.
    bool UpdateHSCallStates(ClientData& client) REQUIRES(sdk::kTaskLock);
    void RefreshCCHandlerHeadsetLock(const std::string& instanceId) REQUIRES(sdk::kTaskLock);
    void UpdateVendorBitForAllDevices() REQUIRES(sdk::kTaskLock);

    // What the headsets report: HeadsetControllerDevices.cpp.
    std::shared_ptr<IHeadset> OpenHeadset(const std::shared_ptr<vorn::jov::Device>& device) REQUIRES(sdk::kTaskLock);
    void NotifyDeviceConnectAndDisconnect(const sdk::DeviceInfo& info, bool connected) REQUIRES(sdk::kTaskLock);
    void NotifyActiveDeviceChangeOnDeviceDisconnect(const sdk::DeviceInfo& info) REQUIRES(sdk::kTaskLock);
    void HeadsetInputEvent(const std::string& instanceId, HeadsetEvent event, bool value) REQUIRES(sdk::kTaskLock);

    static telk::NoDestructor<std::shared_ptr<CHeadsetController>> m_pHeadsetController GUARDED_BY(sdk::kTaskLock);

    sdk::ILogger& m_pLogger;
    std::map<std::string, std::shared_ptr<IHeadset>> m_headsets GUARDED_BY(sdk::kTaskLock);  // By instance id.
    std::map<HandlerPair, ClientData> m_clients GUARDED_BY(sdk::kTaskLock);
    sdk::IPlatformListener* m_pPlatformListener GUARDED_BY(sdk::kTaskLock) = nullptr;
    bool m_bAudioLink GUARDED_BY(sdk::kTaskLock) = false;
    std::string m_defaultSoftphone GUARDED_BY(sdk::kTaskLock) = kNoDefaultSoftphone;
    // Off while the softphone in charge is a telephony page, or is not logged in here.
    bool m_bVendorBit GUARDED_BY(sdk::kTaskLock) = true;
    const std::unique_ptr<ILastUsedSoftphoneNotifier> m_pLastUsedSoftphoneNotifier;
};

}  // namespace wardline
