#pragma once

#include <memory>
#include <thread>

#include <telk/ILogger.h>

#include "jov/api/device_enumerator.h"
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
                                                               bool verbose);

    CDeviceScanner(sdk::ILogger& logger, std::weak_ptr<IDeviceEventListener> headsetSide,
                   std::weak_ptr<IDeviceEventListener> busylightSide, bool verbose);

    void StartScanner() override;
    void StopScanner() override;
    // Stops at once and lets the next interface make a scanner of its own. The last interface's teardown calls it
    // once the busylights have been written, and ResetDeviceScanner after it has released the executor.
    void EndDeviceTracking();
    void ResetDeviceScanner() override;

private:
    bool IsProcessScanner() const { return ms_pDeviceScanner->get() == this; }
    bool CreateJOVInstance();
    void StartDeviceTracking();
    void StopDeviceTracking();

    static telk::NoDestructor<std::shared_ptr<CDeviceScanner>> ms_pDeviceScanner;

    sdk::ILogger& m_logger;
    const std::weak_ptr<IDeviceEventListener> m_pHeadsetSide;
    const std::weak_ptr<IDeviceEventListener> m_pBusylightSide;
    const bool m_bVerbose;

    // Made by the first start.
    std::shared_ptr<vorn::jov::DeviceListener> m_pDeviceListener;
    std::shared_ptr<vorn::jov::DeviceFilter> m_pDeviceFilter;

    // Exists while tracking is on. Each start makes its own, since an enumerator takes a filter only once.
    std::shared_ptr<vorn::jov::DeviceEnumerator> m_pEnumerator;
    std::thread::id m_trackingThread;  // The one that started it.
    bool m_bReset = false;
};

}  // namespace wardline
