#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/corefoundation/Values.h"
#include "platform/iokit/HidDevice.h"

namespace telk::standin {
namespace {

// Keeps one device object per HID interface. Its lock comes after the registry's and before that of its source.
//
// As on macOS, the devices that come and go reach it only while it is scheduled, and only once its loop runs: each is
// news for its source, and its list changes when the loop delivers the news. Unscheduling forgets what was not
// delivered, and a manager that is not scheduled hears nothing.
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
        ++m_matchings;
        m_devices.clear();
        for (const ServicePtr& service : PresentServices()) {
            if (service->kind == Service::Kind::Hid) {
                m_devices.push_back(Ref<HidDevice>::Adopt(new HidDevice(service)));
            }
        }
    }

    // Only the first schedule reports the devices that are there already, which the list then takes in; later ones
    // report only what changes.
    void Schedule(RunLoop& loop) {
        const RegistryLock registry;
        loop.Add(*m_source);
        std::vector<Ref<HidDevice>> gone;  // Goes after the lock.
        const Guard guard(m_mutex);
        if (std::exchange(m_reportedPresent, true) || !m_matching) {
            return;
        }
        std::vector<Ref<HidDevice>> present;
        for (const ServicePtr& service : PresentServices()) {
            if (service->kind != Service::Kind::Hid) {
                continue;
            }
            const auto kept = std::find_if(m_devices.begin(), m_devices.end(),
                                           [&](const Ref<HidDevice>& device) { return device->service == service; });
            present.push_back(kept != m_devices.end() ? *kept : Ref<HidDevice>::Adopt(new HidDevice(service)));
            Tell(News::Present, service, present.back());
        }
        gone = std::exchange(m_devices, std::move(present));
    }

    void Unschedule(RunLoop& loop) {
        const RegistryLock registry;  // No news comes meanwhile.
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
    enum class News { Present, Arrived, Left };

    void Arrived(const ServicePtr& service) override {
        const Guard guard(m_mutex);
        if (m_matching && service->kind == Service::Kind::Hid && m_source->IsScheduled()) {
            Tell(News::Arrived, service, Ref<HidDevice>::Adopt(new HidDevice(service)));
        }
    }

    void Left(const ServicePtr& service) override {
        const Guard guard(m_mutex);
        if (m_matching && service->kind == Service::Kind::Hid && m_source->IsScheduled()) {
            Tell(News::Left, service, {});
        }
    }

    // Called with the lock held. The news keeps the device alive, so its address is not used again before its removal
    // has been heard; a removal finds its device when it is delivered.
    void Tell(News news, const ServicePtr& service, Ref<HidDevice> device) {
        m_source->Post([this, news, service, device = std::move(device), matching = m_matchings]() mutable {
            Guard guard(m_mutex);
            if (matching != m_matchings || !m_source->IsScheduled()) {
                return;
            }
            if (news == News::Arrived) {
                m_devices.push_back(device);
            } else if (news == News::Left) {
                const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                                [&](const Ref<HidDevice>& each) { return each->service == service; });
                if (found == m_devices.end()) {
                    return;
                }
                device = std::move(*found);
                m_devices.erase(found);
            }
            const auto callback = news == News::Left ? onRemoval : onMatch;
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
    std::uint64_t m_matchings = 0;          // Guarded by m_mutex.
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
