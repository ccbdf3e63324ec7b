#include <algorithm>
#include <utility>

#include "platform/corefoundation/Values.h"
#include "platform/iokit/HidDevice.h"

namespace telk::standin {
namespace {

// Keeps one device object per HID interface. Its lock comes after the registry's and before that of its source.
class HidManager final : public Object, private Watcher {
public:
    HidManager() : Object("IOHIDManager") { Watch(); }

    ~HidManager() override {
        Unwatch();
        if (m_source->IsScheduled()) {
            Misuse("a HID manager that is released while it is scheduled");
        }
    }

    // Starts afresh with new device objects.
    void MatchAll() {
        const RegistryLock registry;
        const Guard guard(m_mutex);
        m_matching = true;
        m_devices.clear();
        for (const ServicePtr& service : PresentServices()) {
            Add(service);
        }
    }

    // Only the first schedule reports the devices that are there already; later ones report only what changes.
    void Schedule(RunLoop& loop) {
        loop.Add(*m_source);
        const Guard guard(m_mutex);
        if (std::exchange(m_reportedPresent, true)) {
            return;
        }
        for (const auto& device : m_devices) {
            Announce(&HidManager::onMatch, device);
        }
    }

    void Unschedule(RunLoop& loop) {
        loop.Remove(*m_source);
        m_source->Invalidate();
    }

    std::vector<Ref<HidDevice>> Devices() const {
        const Guard guard(m_mutex);
        return m_devices;
    }

    void SetCallback(Callback<IOHIDDeviceCallback> HidManager::*which, Callback<IOHIDDeviceCallback> callback) {
        const Guard guard(m_mutex);
        this->*which = callback;
    }

    Callback<IOHIDDeviceCallback> onMatch;    // Guarded by m_mutex.
    Callback<IOHIDDeviceCallback> onRemoval;  // Guarded by m_mutex.

private:
    void Arrived(const ServicePtr& service) override {
        const Guard guard(m_mutex);
        Add(service);
    }

    void Left(const ServicePtr& service) override {
        Ref<HidDevice> gone;  // Goes after the lock.
        const Guard guard(m_mutex);
        const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                        [&](const Ref<HidDevice>& device) { return device->service == service; });
        if (found != m_devices.end()) {
            Announce(&HidManager::onRemoval, *found);
            gone = std::move(*found);
            m_devices.erase(found);
        }
    }

    // Called with both locks held.
    void Add(const ServicePtr& service) {
        if (m_matching && service->kind == Service::Kind::Hid) {
            m_devices.push_back(Ref<HidDevice>::Adopt(new HidDevice(service)));
            Announce(&HidManager::onMatch, m_devices.back());
        }
    }

    // The event keeps the device alive, so its address is not used again before its removal has been heard.
    void Announce(Callback<IOHIDDeviceCallback> HidManager::*which, const Ref<HidDevice>& device) {
        if (!m_source->IsScheduled()) {
            return;
        }
        m_source->Post([this, which, device] {
            Guard guard(m_mutex);
            const auto callback = this->*which;
            guard.unlock();
            if (callback.function != nullptr) {
                callback.function(callback.context, kIOReturnSuccess, ToClient<void*>(this),
                                  ToClient<IOHIDDeviceRef>(device.Get()));
            }
        });
    }

    const Ref<Source> m_source = Ref<Source>::Adopt(new Source);
    mutable Mutex m_mutex;
    std::vector<Ref<HidDevice>> m_devices;  // Guarded by m_mutex.
    bool m_matching = false;                // Guarded by m_mutex.
    bool m_reportedPresent = false;         // Guarded by m_mutex.
};

}  // namespace
}  // namespace telk::standin

using namespace telk::standin;

IOHIDManagerRef IOHIDManagerCreate(CFAllocatorRef /*allocator*/, IOOptionBits /*options*/) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    return ToClient<IOHIDManagerRef>(new HidManager);
}

void IOHIDManagerSetDeviceMatching(IOHIDManagerRef manager, CFDictionaryRef matching) {
    if (matching != nullptr) {
        Misuse("a HID manager can only match every device");
    }
    As<HidManager>(manager).MatchAll();
}

CFSetRef IOHIDManagerCopyDevices(IOHIDManagerRef manager) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    std::vector<Ref<Object>> devices;
    for (const auto& device : As<HidManager>(manager).Devices()) {
        devices.emplace_back(*device);
    }
    return devices.empty() ? nullptr : ToClient<CFSetRef>(new Set(std::move(devices)));
}

void IOHIDManagerScheduleWithRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode) {
    As<HidManager>(manager).Schedule(RunLoop::InMode(loop, mode));
}

void IOHIDManagerUnscheduleFromRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode) {
    As<HidManager>(manager).Unschedule(RunLoop::InMode(loop, mode));
}

void IOHIDManagerRegisterDeviceMatchingCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context) {
    As<HidManager>(manager).SetCallback(&HidManager::onMatch, {callback, context});
}

void IOHIDManagerRegisterDeviceRemovalCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context) {
    As<HidManager>(manager).SetCallback(&HidManager::onRemoval, {callback, context});
}
