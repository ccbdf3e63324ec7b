/*
 * Passes the controller's tasks on to the static AddTask of CTaskExecutor and keeps no state
 * itself.
 */
#include "busylight/BLControllerTaskExecutor.h"

#include "sdk/executor/TaskExecutor.h"

namespace telk_sdk::internal::bl_controller {

void CBLControllerTaskExecutor::AddTask(const std::function<void()>& task) {
    telk::callcontrol::sdk::CTaskExecutor::AddTask(task, false);
}

}  // namespace telk_sdk::internal::bl_controller
