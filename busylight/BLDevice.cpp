/*
 * Writes a complete light state to one busylight and reports success as a bool. The controller
 * calls it for each listed device under the task lock, and a failure signalled by the library's
 * own exception ends here as a log line and false, so the loop over the devices goes on.
 */
#include "busylight/BLDevice.h"

#include <string>
#include <utility>

#include "jov/base/exception.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {

namespace jov = vorn::jov;

CBLDevice::CBLDevice(std::shared_ptr<jov::Busylight> busylight, IBusyLightLogger& logger)
    : m_pBusylight(std::move(busylight)), m_logger(logger) {}

bool CBLDevice::SetBLDeviceState(jov::Busylight::busylight_state_t state) {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Info, "[SetBLDeviceState]Updating device state");
    if (!m_pBusylight) {
        return false;
    }
    try {
        const auto code = m_pBusylight->set_all(state);
        m_logger.WriteLog(LogLevel::Info, "[SetBLDeviceState]Busylight state is updated with code " +
                                              std::to_string(static_cast<int>(code)));
        // Any code but Success counts as a failed write, even without an exception.
        return code == jov::result_e::Success;
    } catch (const jov::jov_exception& error) {
        m_logger.WriteLog(LogLevel::Error, "Set Busy Light device state failed due to a JOV exception:Error Code: " +
                                               std::to_string(static_cast<int>(error.code())));
        return false;
    }
}

}  // namespace telk_sdk::busylight
