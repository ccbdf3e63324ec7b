#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "jov/base/task_queue.h"
#include "jov/base/thread.h"
#include "jov/seam/os_interface_enumerator.h"
#include "util/Mutex.h"

namespace vorn::jov {

// What every OS enumerator has in common: its thread, its listener and its pre-filter. A platform adds start_enum(),
// stop_enum() and enumerate(), and reports its findings through the operations below, from any thread.
//
// The thread runs the derived class's code, so the derived class's destructor calls stop() before anything else.
class CommonInterfaceEnumerator : public OSInterfaceEnumerator {
public:
    // The thread bears the name followed by "_enum".
    explicit CommonInterfaceEnumerator(std::string name);

    void set_filter(const interface_filter_t& filter) final;
    void start(const std::shared_ptr<OsInterfaceListener>& listener) final;
    void stop() final;
    void enumerate_interfaces(const std::shared_ptr<OsInterfaceListener>& listener) final;

protected:
    // Runs the queued tasks. A task that throws ends the thread.
    void track_interfaces() override;

    // Each calls the listener on the calling thread. Without a listener the report is dropped.
    void add_interface(std::unique_ptr<os_interface_t> os_interface);
    void remove_interface(const std::string& id);
    void remove_enumerator(const std::string& name);
    void os_notification(const os_notification_t& notification);

    bool passes_pre_filter(const hardware_id_t& id) const;

    // Sleeps for that long, or until the thread is asked to stop, and says whether it is.
    bool need_to_stop_enumeration(const std::chrono::milliseconds& timeout);

    // Work for this class's track_interfaces(). stop() drops whatever has not run.
    void add_task(std::function<void()> task);
    TaskQueue::StopToken add_recurring_task(std::function<void()> task, TaskQueue::repeat_t period);

private:
    std::shared_ptr<OsInterfaceListener> get_listener() const;
    std::weak_ptr<OsInterfaceListener> exchange_listener(std::weak_ptr<OsInterfaceListener> listener);

    const std::string name_;

    mutable telk::Mutex mutex_;  // Never held while the listener or the filter runs.
    std::weak_ptr<OsInterfaceListener> listener_ GUARDED_BY(mutex_);
    interface_filter_t pre_filter_ GUARDED_BY(mutex_);

    TaskQueue queue_;
    thread thread_;
};

}  // namespace vorn::jov
