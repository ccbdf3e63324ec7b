#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <telk/ILogger.h>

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
    static std::shared_ptr<CHeadsetController> CreateHeadsetControllerInstance(sdk::ILogger& logger);
    // The process's controller, if there is one.
    static std::shared_ptr<CHeadsetController> CurrentInstance();

    explicit CHeadsetController(sdk::ILogger& logger);

    void AddCCEventListener(const HandlerPair& handlerPair, const std::string& softphoneName,
                            bool telephonyPage) override;
    void RemoveCCEventListener(const HandlerPair& handlerPair) override;
    void SendCallDetails(const std::string& softphoneName, const std::string& deviceInstanceId,
                         const std::string& callDirection, const std::string& startTime,
                         const std::string& endTime) override;
    void ResetHeadsetController() override;
    bool SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler* handler, const std::string& instanceId) override;
    std::string GetActiveDeviceInstanceId(IHeadsetEventListener* listener) const override;
    bool WriteToDevice(const HandlerPair& handlerPair, bool offHook, bool hold, bool ring, bool mute) override;

    void AddPlatformListener(sdk::IPlatformListener* listener) override;
    void RemovePlatformListener(sdk::IPlatformListener* listener) override;
    // With no softphone logged in, removing the listener drops the headsets and leaves the process's controller to be
    // made anew; unless other interfaces of the process still need them, since a reset controller takes no device again
    // and those interfaces keep it.
    void RemovePlatformListener(sdk::IPlatformListener* listener, bool othersNeedTheHeadsets);
    std::string GetDeviceState() const override;
    std::vector<sdk::DeviceInfo> GetDeviceList() const override;
    void SetAudioLink(bool on) override;
    void SetDefaultSoftphone(const std::string& softphoneName) override;
    std::string GetActiveDevice(const std::string& softphoneName) const override;
    void SetDeviceUpdate(bool inProgress, const std::string& instanceId) override;

    void AddDevice(std::shared_ptr<vorn::jov::Device> device) override;
    void RemoveDevice(std::shared_ptr<vorn::jov::Device> device) override;

private:
    using Registration = std::pair<const HandlerPair, ClientData>;

    static constexpr char kNoDefaultSoftphone[] = "None";

    // Each gives the first match, or null. What they point at lasts until the next call to a listener.
    Registration* GetCCHandler(const HandlerPair& handlerPair);
    Registration* GetCCHandlerIfAcquiredHeadset(const std::string& instanceId);
    ClientData* FindClient(const HandlerPair& key);
    ClientData* FindClientUsing(const HandlerPair& key, const std::string& instanceId);
    const ClientData* FindClientWith(std::string ClientData::*field, const std::string& value) const;
    IHeadset* FindHeadset(const std::string& instanceId) const;
    std::vector<HandlerPair> ClientKeys() const;
    // Closes the headsets, and lets the next CreateHeadsetControllerInstance make a new controller.
    void DropHeadsets();

    // Active headsets: HeadsetController.cpp.
    void AnnounceHeadsets(HandlerPair key, const std::string& activeDeviceId);
    void ClearExistingActiveDevice(Registration& registration, const std::string& successor);
    void ActivateHeadset(Registration& registration, const sdk::DeviceInfo& info);

    // Who writes what to a headset: HeadsetControllerOutput.cpp.
    bool UpdateHSCallStates(ClientData& client);
    void RefreshCCHandlerHeadsetLock(const std::string& instanceId);
    void UpdateVendorBitForAllDevices();

    // What the headsets report: HeadsetControllerDevices.cpp.
    std::shared_ptr<IHeadset> OpenHeadset(const std::shared_ptr<vorn::jov::Device>& device);
    void NotifyDeviceConnectAndDisconnect(const sdk::DeviceInfo& info, bool connected);
    void NotifyActiveDeviceChangeOnDeviceDisconnect(const sdk::DeviceInfo& info);
    void HeadsetInputEvent(const std::string& instanceId, HeadsetEvent event, bool value);

    static telk::NoDestructor<std::shared_ptr<CHeadsetController>> m_pHeadsetController;

    sdk::ILogger& m_pLogger;
    std::map<std::string, std::shared_ptr<IHeadset>> m_headsets;  // By instance id.
    std::map<HandlerPair, ClientData> m_clients;
    sdk::IPlatformListener* m_pPlatformListener = nullptr;
    bool m_bAudioLink = false;
    std::string m_defaultSoftphone = kNoDefaultSoftphone;
    bool m_bVendorBit = true;  // Off while the softphone in charge is a telephony page, or is not logged in here.
    const std::unique_ptr<ILastUsedSoftphoneNotifier> m_pLastUsedSoftphoneNotifier;
};

}  // namespace wardline
