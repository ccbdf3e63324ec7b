#pragma once

#include <memory>
#include <thread>

#include <telk/ILogger.h>

#include "jov/api/device_enumerator.h"
#include "sdk/executor/TaskLock.h"
#include "util/NoDestructor.h"
#include "wardline/headset/IDeviceEventListener.h"
#include "wardline/headset/IDeviceScanner.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// There is one per process, shared by the interfaces until the last of them resets it. It keeps neither side alive.
class CDeviceScanner final : public IDeviceScanner, public std::enable_shared_from_this<CDeviceScanner> {
public:
    // The process's scanner; only the call that makes it uses the arguments.
    static std::shared_ptr<CDeviceScanner> CreateDeviceScanner(sdk::ILogger& logger,
                                                               std::shared_ptr<IDeviceEventListener> headsetSide,
                                                               std::shared_ptr<IDeviceEventListener> busylightSide,
                                                               bool verbose) REQUIRES(sdk::kTaskLock);

    CDeviceScanner(sdk::ILogger& logger, std::weak_ptr<IDeviceEventListener> headsetSide,
                   std::weak_ptr<IDeviceEventListener> busylightSide, bool verbose);

    void StartScanner() override REQUIRES(sdk::kTaskLock);
    void StopScanner() override REQUIRES(sdk::kTaskLock);
    // Stops at once and lets the next interface make a scanner of its own. The last interface's teardown calls it
    // once the busylights have been written, and ResetDeviceScanner after it has released the executor.
    void EndDeviceTracking() REQUIRES(sdk::kTaskLock);
    void ResetDeviceScanner() override REQUIRES(sdk::kTaskLock);

private:
    bool IsProcessScanner() const REQUIRES(sdk::kTaskLock) { return ms_pDeviceScanner->get() == this; }
    bool CreateJOVInstance() REQUIRES(sdk::kTaskLock);
    void StartDeviceTracking() REQUIRES(sdk::kTaskLock);
    void StopDeviceTracking() REQUIRES(sdk::kTaskLock);

    static telk::NoDestructor<std::shared_ptr<CDeviceScanner>> ms_pDeviceScanner GUARDED_BY(sdk::kTaskLock);

    sdk::ILogger& m_logger;
    const std::weak_ptr<IDeviceEventListener> m_pHeadsetSide;
    const std::weak_ptr<IDeviceEventListener> m_pBusylightSide;
    const bool m_bVerbose;

    // Made by the first start.
    std::shared_ptr<vorn::jov::DeviceListener> m_pDeviceListener GUARDED_BY(sdk::kTaskLock);
    std::shared_ptr<vorn::jov::DeviceFilter> m_pDeviceFilter GUARDED_BY(sdk::kTaskLock);

    // Exists while tracking is on. Each start makes its own, since an enumerator takes a filter only once.
    std::shared_ptr<vorn::jov::DeviceEnumerator> m_pEnumerator GUARDED_BY(sdk::kTaskLock);
    std::thread::id m_trackingThread GUARDED_BY(sdk::kTaskLock);  // The one that started it.
    bool m_bReset GUARDED_BY(sdk::kTaskLock) = false;
};

}  // namespace wardline
