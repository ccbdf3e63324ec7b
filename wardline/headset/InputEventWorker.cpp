/*
 * Reads a headset's reports on a thread of its own and queues a task for each event found in them.
 * The thread starts in the constructor and loops over ReceiveOneReport, which passes each report
 * through the parser and on to the task executor. The stop flag ends the loop, set either by the
 * thread when the device goes or by ResetInputEventWorker, which then joins it.
 */
#include "wardline/headset/InputEventWorker.h"

#include <chrono>
#include <utility>

#include "jov/base/exception.h"
#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "util/ThreadChecks.h"
#include "wardline/headset/ByteText.h"

namespace wardline {
namespace {

namespace jov = vorn::jov;
using sdk::LogLevel;

// Keeps a failure that repeats at once from turning the read loop into a busy one.
constexpr std::chrono::milliseconds kPauseAfterFailure{100};

}  // namespace

CInputEventWorker::CInputEventWorker(std::string instanceId, std::shared_ptr<jov::CallControl> callControl,
                                     std::weak_ptr<IInputEventListener> listener, sdk::ILogger& logger)
    : m_instanceId(std::move(instanceId)),
      m_pCallControl(std::move(callControl)),
      m_inputEventListener(std::move(listener)),
      m_logger(logger),
      m_pInputReportParser(std::make_unique<CInputReportParser>(logger)),
      m_readThread(&CInputEventWorker::ReceiveInputReport, this) {}

CInputEventWorker::~CInputEventWorker() {
    // After an explicit reset the thread is no longer joinable and nothing is left to do.
    // Otherwise the destructor does the reset, and so needs the task lock too.
    if (m_readThread.joinable()) {
        ResetInputEventWorker();
    }
}

void CInputEventWorker::ResetInputEventWorker() {
    sdk::CTaskLock::AssertHeld();
    // Set before the cancel, so that the thread finds it whatever result the cancelled receive
    // returns.
    m_bStop = true;
    m_pCallControl->cancel_io();
    if (m_readThread.joinable()) {
        m_readThread.join();
    }
    // Only after the join, since the thread uses the parser until it ends.
    m_pInputReportParser.reset();
}

void CInputEventWorker::ReceiveInputReport() {
    telk::MarkLibraryThread();
    do {
        if (!ReceiveOneReport()) {
            std::this_thread::sleep_for(kPauseAfterFailure);
        }
    } while (!m_bStop);
}

// False after a failure that may pass.
bool CInputEventWorker::ReceiveOneReport() {
    try {
        jov::CallControl::Input input;
        const auto result = m_pCallControl->receive(input, jov::CallControl::kNoTimeout);
        if (result == jov::result_e::IoAborted || result == jov::result_e::DeviceRemoved) {
            m_logger.WriteLog(LogLevel::Info,
                              "[ReceiveInputReport]Device I/O Aborted or Removed. Closing read thread.");
            m_bStop = true;
            // True skips the pause, and the flag then ends the loop.
            return true;
        }
        if (result == jov::result_e::Success) {
            m_logger.WriteLog(LogLevel::Info, "[ReceiveInputReport] Input report decimal: " + ByteText(input.bits));
            AddParsedReportToTaskExecutor(m_pInputReportParser->ParseReport(input));
            return true;
        }
        m_logger.WriteLog(LogLevel::Info, "[ReceiveInputReport]failed (Jov error code " +
                                              std::to_string(static_cast<int>(result)) + ")");
    } catch (const jov::jov_exception& error) {
        m_logger.WriteLog(LogLevel::Error, "[ReceiveInputReport]Exception in input worker thread" + error.message());
    }
    return false;
}

void CInputEventWorker::AddParsedReportToTaskExecutor(const InputEvents& events) const {
    for (const auto& event : events) {
        sdk::AddTaskFor(m_inputEventListener,
                        [instanceId = m_instanceId, event](IInputEventListener& listener)
                            REQUIRES(sdk::kTaskLock) { listener.InputReport(instanceId, event.first, event.second); });
    }
}

}  // namespace wardline
