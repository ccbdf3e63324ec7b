#include "wardline/headset/DeviceScanner.h"

#include <string>
#include <utility>

#include "jov/base/exception.h"
#include "jov/base/version.h"
#include "jov/tables/device_ids.h"
#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/JOVLogger.h"
#include "wardline/headset/JovDeviceListener.h"

namespace wardline {
namespace {

namespace jov = vorn::jov;
using sdk::LogLevel;

// The two usages of the call-control interfaces, and the busylight's.
constexpr jov::usage_t kUsages[] = {{0xFFFF, 1}, {0xFF58, 1}, {0xFF00, 1}};

// Passes any of the maker's products that has one of the usages.
std::shared_ptr<jov::DeviceFilter> MakeDeviceFilter() {
    std::list<jov::hardware_id_t> patterns;
    for (const auto& usage : kUsages) {
        patterns.push_back({{.vid = jov::device_ids::vendor_id}, {usage}, {}, {}, {}});
    }
    return jov::DeviceFilter::get_device_filter(patterns);
}

std::string JovVersion() {
    return std::to_string(jov::jov_major_version) + "." + std::to_string(jov::jov_minor_version) + "." +
           std::to_string(jov::jov_patch_version) + "." + std::to_string(jov::jov_build_version);
}

}  // namespace

telk::NoDestructor<std::shared_ptr<CDeviceScanner>> CDeviceScanner::ms_pDeviceScanner;

std::shared_ptr<CDeviceScanner> CDeviceScanner::CreateDeviceScanner(sdk::ILogger& logger,
                                                                    std::shared_ptr<IDeviceEventListener> headsetSide,
                                                                    std::shared_ptr<IDeviceEventListener> busylightSide,
                                                                    bool verbose) {
    sdk::CTaskLock::AssertHeld();
    if (!*ms_pDeviceScanner) {
        *ms_pDeviceScanner = std::make_shared<CDeviceScanner>(logger, headsetSide, busylightSide, verbose);
    }
    return *ms_pDeviceScanner;
}

CDeviceScanner::CDeviceScanner(sdk::ILogger& logger, std::weak_ptr<IDeviceEventListener> headsetSide,
                               std::weak_ptr<IDeviceEventListener> busylightSide, bool verbose)
    : m_logger(logger),
      m_pHeadsetSide(std::move(headsetSide)),
      m_pBusylightSide(std::move(busylightSide)),
      m_bVerbose(verbose) {
    m_logger.WriteLog(LogLevel::Info, "JOV verbose logging is enabled:" + sdk::FlagText(verbose));
    sdk::CTaskExecutor::CreateInstance();
}

void CDeviceScanner::StartScanner() {
    sdk::CTaskLock::AssertHeld();
    sdk::AddTaskFor(weak_from_this(), &CDeviceScanner::StartDeviceTracking);
}

void CDeviceScanner::StopScanner() {
    sdk::CTaskLock::AssertHeld();
    if (m_pEnumerator) {
        sdk::AddTaskFor(weak_from_this(), &CDeviceScanner::StopDeviceTracking);
    }
}

void CDeviceScanner::EndDeviceTracking() {
    sdk::CTaskLock::AssertHeld();
    if (!IsProcessScanner()) {
        return;
    }
    StopDeviceTracking();
    ms_pDeviceScanner->reset();
}

void CDeviceScanner::ResetDeviceScanner() {
    sdk::CTaskLock::AssertHeld();
    if (std::exchange(m_bReset, true)) {
        return;
    }
    EndDeviceTracking();
    m_logger.WriteLog(LogLevel::Debug, "JOV Logging reset");
    JOVLogger::disableJovLogging();
    // A scanner made since this one ended its tracking found this one's sink in place, and kept it.
    if (const auto& later = *ms_pDeviceScanner; later && later->m_pEnumerator) {
        JOVLogger::enableJovLogging(later->m_logger, later->m_bVerbose);
    }
}

bool CDeviceScanner::CreateJOVInstance() {
    try {
        JOVLogger::enableJovLogging(m_logger, m_bVerbose);
        m_logger.WriteLog(LogLevel::Info, "JOV Version: " + JovVersion());
        auto enumerator =
            jov::DeviceEnumerator::create_platform_enumerator(jov::DeviceEnumerator::default_configuration);
        if (!enumerator) {
            m_logger.WriteLog(LogLevel::Error, "Device enumerator is not valid");
            return false;
        }

        m_logger.WriteLog(LogLevel::Debug, "Adding JOV listener");
        if (!m_pDeviceListener) {
            m_pDeviceListener = std::make_shared<CJovDeviceListener>(m_pHeadsetSide, m_pBusylightSide, m_logger);
        }
        enumerator->add_listener(m_pDeviceListener);
        if (!m_pDeviceFilter) {
            m_logger.WriteLog(LogLevel::Debug, "Getting device filter");
            m_pDeviceFilter = MakeDeviceFilter();
        }
        m_pEnumerator = std::move(enumerator);
        return true;
    } catch (const jov::jov_exception& error) {
        m_logger.WriteLog(LogLevel::Error, "Caught JOV exception when adding listener: " + error.message());
        return false;
    }
}

void CDeviceScanner::StartDeviceTracking() {
    if (!IsProcessScanner()) {
        return;
    }
    if (m_pEnumerator) {
        m_logger.WriteLog(LogLevel::Debug, "Device tracking already enabled");
        return;
    }
    if (!CreateJOVInstance()) {
        m_logger.WriteLog(LogLevel::Error, "Invalid device enumerator");
        return;
    }
    m_trackingThread = std::this_thread::get_id();
    m_logger.WriteLog(LogLevel::Debug, "Starting device tracking ");
    try {
        m_pEnumerator->start_device_tracking(m_pDeviceFilter);
    } catch (const jov::jov_exception& error) {
        m_logger.WriteLog(LogLevel::Error, "Caught JOV exception on starting device tracking: " + error.message());
        m_pEnumerator.reset();
    }
}

void CDeviceScanner::StopDeviceTracking() {
    if (!m_pEnumerator) {
        return;
    }
    m_logger.WriteLog(LogLevel::Info, "Stopping device tracking");
    if (std::this_thread::get_id() != m_trackingThread) {
        m_logger.WriteLog(LogLevel::Error, "Stopping device tracking from incorrect thread id");
    }
    m_pEnumerator->stop_device_tracking();
    m_logger.WriteLog(LogLevel::Info, "Syncing");
    m_pEnumerator->sync();
    m_logger.WriteLog(LogLevel::Info, "Reset device enumerator");
    m_pEnumerator->remove_listener(m_pDeviceListener);
    m_pEnumerator.reset();
}

}  // namespace wardline
