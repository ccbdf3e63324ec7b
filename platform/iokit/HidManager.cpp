#include <algorithm>
#include <utility>

#include "platform/corefoundation/Values.h"
#include "platform/iokit/HidDevice.h"

namespace telk::standin {
namespace {

// Keeps one device object per HID interface. Called with the lock held.
class HidManager final : public Object, private Watcher {
public:
    HidManager() : Object("IOHIDManager") {}

    ~HidManager() override {
        if (m_source->IsScheduled()) {
            Misuse("a HID manager that is released while it is scheduled");
        }
    }

    // Starts afresh with new device objects.
    void MatchAll() {
        m_matching = true;
        m_devices.clear();
        for (const ServicePtr& service : PresentServices()) {
            Arrived(service);
        }
    }

    // Only the first schedule reports the devices that are there already; later ones report only what changes.
    void Schedule(RunLoop& loop) {
        loop.Add(*m_source);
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

    const std::vector<Ref<HidDevice>>& Devices() const { return m_devices; }

    Callback<IOHIDDeviceCallback> onMatch;
    Callback<IOHIDDeviceCallback> onRemoval;

private:
    void Arrived(const ServicePtr& service) override {
        if (m_matching && service->kind == Service::Kind::Hid) {
            m_devices.push_back(Ref<HidDevice>::Adopt(new HidDevice(service)));
            Announce(&HidManager::onMatch, m_devices.back());
        }
    }

    void Left(const ServicePtr& service) override {
        const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                        [&](const Ref<HidDevice>& device) { return device->service == service; });
        if (found != m_devices.end()) {
            Announce(&HidManager::onRemoval, *found);
            m_devices.erase(found);
        }
    }

    // The event keeps the device alive, so its address is not used again before its removal has been heard.
    void Announce(Callback<IOHIDDeviceCallback> HidManager::*which, const Ref<HidDevice>& device) {
        if (!m_source->IsScheduled()) {
            return;
        }
        m_source->Post([this, which, device](Lock& lock) {
            const auto callback = this->*which;
            void* sender = ToClient<void*>(this);
            lock.unlock();
            if (callback.function != nullptr) {
                callback.function(callback.context, kIOReturnSuccess, sender, ToClient<IOHIDDeviceRef>(device.Get()));
            }
        });
    }

    const Ref<Source> m_source = Ref<Source>::Adopt(new Source);
    std::vector<Ref<HidDevice>> m_devices;
    bool m_matching = false;
    bool m_reportedPresent = false;
};

}  // namespace
}  // namespace telk::standin

using namespace telk::standin;

IOHIDManagerRef IOHIDManagerCreate(CFAllocatorRef /*allocator*/, IOOptionBits /*options*/) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    const Lock lock;
    return ToClient<IOHIDManagerRef>(new HidManager);
}

void IOHIDManagerSetDeviceMatching(IOHIDManagerRef manager, CFDictionaryRef matching) {
    if (matching != nullptr) {
        Misuse("a HID manager can only match every device");
    }
    const Lock lock;
    As<HidManager>(manager).MatchAll();
}

CFSetRef IOHIDManagerCopyDevices(IOHIDManagerRef manager) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    const Lock lock;
    std::vector<Ref<Object>> devices;
    for (const auto& device : As<HidManager>(manager).Devices()) {
        devices.emplace_back(*device);
    }
    return devices.empty() ? nullptr : ToClient<CFSetRef>(new Set(std::move(devices)));
}

void IOHIDManagerScheduleWithRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode) {
    const Lock lock;
    As<HidManager>(manager).Schedule(RunLoop::InMode(loop, mode));
}

void IOHIDManagerUnscheduleFromRunLoop(IOHIDManagerRef manager, CFRunLoopRef loop, CFStringRef mode) {
    const Lock lock;
    As<HidManager>(manager).Unschedule(RunLoop::InMode(loop, mode));
}

void IOHIDManagerRegisterDeviceMatchingCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context) {
    const Lock lock;
    As<HidManager>(manager).onMatch = {callback, context};
}

void IOHIDManagerRegisterDeviceRemovalCallback(IOHIDManagerRef manager, IOHIDDeviceCallback callback, void* context) {
    const Lock lock;
    As<HidManager>(manager).onRemoval = {callback, context};
}
