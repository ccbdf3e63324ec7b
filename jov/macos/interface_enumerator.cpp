#include "jov/macos/interface_enumerator.h"

#include <chrono>
#include <utility>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"

namespace vorn::jov::macos {
namespace {

// The run loop hears no stop request, so the thread looks for one between its slices.
constexpr CFTimeInterval kSliceSeconds = 0.1;
constexpr std::chrono::milliseconds kStopCheck(1);

// Going all the way to the end also arms a notification's iterator again.
template <typename Visitor>
void drain(io_iterator_t iterator, Visitor visit) {
    while (const IoObject service{IOIteratorNext(iterator)}) {
        visit(service.get());
    }
}

}  // namespace

InterfaceEnumerator::InterfaceEnumerator() : CommonInterfaceEnumerator("macos") {
    format_logger.trace("InterfaceEnumerator::InterfaceEnumerator: Constructing at {}", fmt::ptr(this));
    hid_manager_ = create_hid_manager();
}

cf_ptr<IOHIDManagerRef> InterfaceEnumerator::create_hid_manager() {
    cf_ptr<IOHIDManagerRef> manager(IOHIDManagerCreate(kCFAllocatorDefault, kIOHIDOptionsTypeNone));
    if (!manager) {
        static constexpr char kMessage[] = "InterfaceEnumerator: could not create IOHIDManager";
        format_logger.critical(kMessage);
        throw jov_exception(result_e::GenericFailure, kMessage);
    }
    IOHIDManagerSetDeviceMatching(manager.get(), nullptr);
    return manager;
}

InterfaceEnumerator::~InterfaceEnumerator() {
    stop();
    format_logger.trace("InterfaceEnumerator::~InterfaceEnumerator: Destroying at {}", fmt::ptr(this));
    const telk::MutexLock lock(hid_manager_mutex_);
    hid_manager_.reset();
    format_logger.debug("InterfaceEnumerator:~ IOHIDManager destroyed");
}

void InterfaceEnumerator::start_enum() {
    run_loop_ = retain(CFRunLoopGetCurrent());
    if (!run_loop_) {
        throw jov_exception(result_e::GenericFailure, "InterfaceEnumerator::start: runloop does not exist");
    }
    notification_port_.reset(IONotificationPortCreate(kDefaultMainPort));
    if (!notification_port_) {
        throw jov_exception(result_e::GenericFailure,
                            "InterfaceEnumerator::start: notification port cannot be created");
    }
    notification_source_ = IONotificationPortGetRunLoopSource(notification_port_.get());
    if (notification_source_ == nullptr) {
        throw jov_exception(result_e::GenericFailure, "InterfaceEnumerator::start: invalid runloop source");
    }
    CFRunLoopAddSource(run_loop_.get(), notification_source_, kCFRunLoopDefaultMode);

    watch_usb_devices(kIOFirstMatchNotification, usb_device_added, added_iterator_);
    watch_usb_devices(kIOTerminatedNotification, usb_device_removed, removed_iterator_);
    usb_device_added(this, added_iterator_.get());
    usb_device_removed(this, removed_iterator_.get());

    // A manager reports the devices that are present only when it is first scheduled. The new one is made before the
    // lock is taken, and the old one is released once the lock has been given back.
    cf_ptr<IOHIDManagerRef> manager = hid_manager_was_scheduled_ ? create_hid_manager() : cf_ptr<IOHIDManagerRef>();
    const telk::MutexLock lock(hid_manager_mutex_);
    if (manager) {
        hid_manager_.swap(manager);
    }
    IOHIDManagerSetDeviceMatching(hid_manager_.get(), nullptr);
    IOHIDManagerScheduleWithRunLoop(hid_manager_.get(), run_loop_.get(), kCFRunLoopDefaultMode);
    hid_manager_scheduled_ = hid_manager_was_scheduled_ = true;
    IOHIDManagerRegisterDeviceMatchingCallback(hid_manager_.get(), hid_device_added, this);
    IOHIDManagerRegisterDeviceRemovalCallback(hid_manager_.get(), hid_device_removed, this);
}

void InterfaceEnumerator::watch_usb_devices(const char* notification, IOServiceMatchingCallback callback,
                                            IoObject& iterator) {
    const kern_return_t code =
        IOServiceAddMatchingNotification(notification_port_.get(), notification,
                                         IOServiceMatching(kIOUSBDeviceClassName), callback, this, iterator.receive());
    if (code != kIOReturnSuccess) {
        format_logger.critical("InterfaceEnumerator::start: could not register for matching [{:#x}]", code_bits(code));
    }
}

void InterfaceEnumerator::track_interfaces() {
    while (!need_to_stop_enumeration(kStopCheck)) {
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, kSliceSeconds, false);
    }
}

void InterfaceEnumerator::stop_enum() {
    if (const telk::MutexLock lock(hid_manager_mutex_); std::exchange(hid_manager_scheduled_, false)) {
        IOHIDManagerRegisterDeviceMatchingCallback(hid_manager_.get(), nullptr, nullptr);
        IOHIDManagerRegisterDeviceRemovalCallback(hid_manager_.get(), nullptr, nullptr);
        IOHIDManagerUnscheduleFromRunLoop(hid_manager_.get(), run_loop_.get(), kCFRunLoopDefaultMode);
    }
    if (notification_source_ != nullptr) {
        CFRunLoopRemoveSource(run_loop_.get(), std::exchange(notification_source_, nullptr), kCFRunLoopDefaultMode);
    }
    added_iterator_.reset();
    removed_iterator_.reset();
    run_loop_.reset();
    notification_port_.reset();
}

void InterfaceEnumerator::enumerate() {
    cf_ptr<CFSetRef> set;
    {
        const telk::MutexLock lock(hid_manager_mutex_);
        // A manager that is not scheduled hears of no device that comes or goes, so it looks for them once more.
        if (!hid_manager_scheduled_) {
            IOHIDManagerSetDeviceMatching(hid_manager_.get(), nullptr);
        }
        set.reset(IOHIDManagerCopyDevices(hid_manager_.get()));
    }
    // The set holds on to its devices, whatever becomes of the manager.
    if (set) {
        std::vector<const void*> devices(CFSetGetCount(set.get()));
        CFSetGetValues(set.get(), devices.data());
        for (const void* device : devices) {
            add_hid_device(static_cast<IOHIDDeviceRef>(const_cast<void*>(device)));
        }
    }

    IoObject iterator;
    const kern_return_t code =
        IOServiceGetMatchingServices(kDefaultMainPort, IOServiceMatching(kIOUSBDeviceClassName), iterator.receive());
    if (code != kIOReturnSuccess) {
        format_logger.critical("InterfaceEnumerator::enumerate: could not get matching services [{:#x}]",
                               code_bits(code));
        return;
    }
    usb_device_added(this, iterator.get());
}

void InterfaceEnumerator::usb_device_added(void* context, io_iterator_t iterator) {
    drain(iterator, [&](io_service_t service) { static_cast<InterfaceEnumerator*>(context)->add_usb_device(service); });
}

void InterfaceEnumerator::usb_device_removed(void* context, io_iterator_t iterator) {
    drain(iterator,
          [&](io_service_t service) { static_cast<InterfaceEnumerator*>(context)->remove_usb_device(service); });
}

void InterfaceEnumerator::hid_device_added(void* context, IOReturn /*result*/, void* /*sender*/,
                                           IOHIDDeviceRef device) {
    static_cast<InterfaceEnumerator*>(context)->add_hid_device(device);
}

void InterfaceEnumerator::hid_device_removed(void* context, IOReturn /*result*/, void* /*sender*/,
                                             IOHIDDeviceRef device) {
    static_cast<InterfaceEnumerator*>(context)->remove_hid_device(device);
}

}  // namespace vorn::jov::macos
