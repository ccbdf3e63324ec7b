/*
 * Implements HID devices on top of the services of a port. Reports that the client sends or asks
 * for go through Transfer to the handlers in the port's description, on the calling thread.
 * Removals and input travel the other way: Left and Input post a task to the device's source, and
 * the task calls the registered callback from the run loop. The mutex guards the open flag and the
 * registrations, and is let go before a handler or callback runs, so that these can call back into
 * the device.
 */
#include "platform/iokit/HidDevice.h"

#include <algorithm>

#include "platform/corefoundation/Values.h"

namespace telk::standin {
namespace {

constexpr char kElementType[] = "IOHIDElement";
using Element = Value<kElementType, HidElement>;

// Runs one of the interface's handlers on the caller's thread.
template <typename Handler, typename Report>
IOReturn Transfer(IOHIDDeviceRef device, Handler HidInterface::*which, IOHIDReportType type, CFIndex reportId,
                  Report& report) {
    const auto& self = As<HidDevice>(device);
    // The guard lives only as long as this if statement, so a slow handler does not block other
    // calls on the device.
    if (const Guard guard(self.mutex); !self.open) {
        return kIOReturnNotOpen;
    }
    const ServicePtr& service = self.service;
    // `which` picks setReport or getReport, and the index picks the interface within the port's
    // description.
    const Handler& handler = service->port->description.hid[service->index].*which;
    return service->port->Transfer(*service, {kIOReturnNotAttached, kIOReturnNotAttached}, [&] {
        return handler ? handler(type, static_cast<UInt8>(reportId), report) : kIOReturnUnsupported;
    });
}

// A null dictionary or an absent key sets no condition. When only a usage page of 1 is asked for,
// an element on page 1 fits whatever its usage.
bool Fits(CFDictionaryRef matching, CFStringRef key, std::int64_t value) {
    const void* wanted = matching == nullptr ? nullptr : CFDictionaryGetValue(matching, key);
    return wanted == nullptr || As<Number>(wanted).content == value;
}

}  // namespace

HidDevice::HidDevice(const ServicePtr& hidService)
    : Object("IOHIDDevice"),
      service(hidService),
      handle(ServiceHandle::For(hidService)),
      properties(MakeValue({hidService->properties})) {
    Watch();
}

HidDevice::~HidDevice() {
    Unwatch();
    if (open || source->IsScheduled()) {
        Misuse("a HID device that is released while it is open or scheduled");
    }
}

void HidDevice::Left(const ServicePtr& gone) {
    // The removal of another service is ignored, and one that comes while the device is
    // unscheduled is dropped, not kept for later.
    if (gone != service || !source->IsScheduled()) {
        return;
    }
    source->Post([this] {
        Guard guard(mutex);
        // Read when the task runs, so a callback registered after the post still counts.
        const auto callback = onRemoval;
        guard.unlock();
        if (callback.function != nullptr) {
            callback.function(callback.context, kIOReturnSuccess, ToClient<void*>(this));
        }
    });
}

void HidDevice::Input(const Bytes& report, IOReturn result) {
    // The task owns a copy of the report, since it may run after the caller's has gone.
    source->Post([this, report = report, result] {
        Guard guard(mutex);
        const auto callback = onInput;
        if (callback.function == nullptr) {
            return;
        }
        // Used under the mutex, so that a new registration cannot change the buffer or its
        // capacity during the copy.
        std::uint8_t* buffer = inputBuffer;
        std::copy_n(report.begin(), std::min(std::ssize(report), inputCapacity), buffer);
        guard.unlock();
        // The first byte is passed as the report's ID, with 0 for an empty report, which has no
        // byte to read.
        callback.function(callback.context, result, ToClient<void*>(this), kIOHIDReportTypeInput,
                          report.empty() ? 0 : report[0], buffer, std::ssize(report));
    });
}

bool HidDevice::ListensTo(const Service& other) const {
    if (const Guard guard(mutex); &other != service.get() || !open) {
        return false;
    }
    return source->IsScheduled();
}

}  // namespace telk::standin

using namespace telk::standin;

IOHIDDeviceRef IOHIDDeviceCreate(CFAllocatorRef /*allocator*/, io_service_t service) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    const ServicePtr& named = Handle::Get<ServiceHandle>(service).service;
    const bool usable = named->present && named->kind == Service::Kind::Hid;
    return usable ? ToClient<IOHIDDeviceRef>(new HidDevice(named)) : nullptr;
}

io_service_t IOHIDDeviceGetService(IOHIDDeviceRef device) {
    return As<HidDevice>(device).handle->Number();
}

CFTypeRef IOHIDDeviceGetProperty(IOHIDDeviceRef device, CFStringRef key) {
    // The value belongs to the device's own dictionary, made once at construction, so a caller
    // that needs it for longer than the device must retain it.
    return CFDictionaryGetValue(ToClient<CFDictionaryRef>(As<HidDevice>(device).properties.Get()), key);
}

IOReturn IOHIDDeviceOpen(IOHIDDeviceRef device, IOOptionBits /*options*/) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    auto& self = As<HidDevice>(device);
    if (!self.service->present) {
        return kIOReturnNotAttached;
    }
    const Guard guard(self.mutex);
    // A flag and not a count: two opens need one close, and a second close answers
    // kIOReturnNotOpen.
    self.open = true;
    return kIOReturnSuccess;
}

IOReturn IOHIDDeviceClose(IOHIDDeviceRef device, IOOptionBits /*options*/) {
    auto& self = As<HidDevice>(device);
    const Guard guard(self.mutex);
    return std::exchange(self.open, false) ? kIOReturnSuccess : kIOReturnNotOpen;
}

IOReturn IOHIDDeviceSetReport(IOHIDDeviceRef device, IOHIDReportType type, CFIndex reportId, const std::uint8_t* report,
                              CFIndex length) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const Bytes bytes(report, report + length);
    return Transfer(device, &HidInterface::setReport, type, reportId, bytes);
}

IOReturn IOHIDDeviceGetReport(IOHIDDeviceRef device, IOHIDReportType type, CFIndex reportId, std::uint8_t* report,
                              CFIndex* length) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    Bytes answer;
    const IOReturn result = Transfer(device, &HidInterface::getReport, type, reportId, answer);
    // With a capacity of 64, an answer of 8 bytes gives a length of 8; with a capacity of 4, only
    // the first 4 are copied. A failure leaves length and buffer alone.
    if (result == kIOReturnSuccess) {
        *length = std::min(*length, std::ssize(answer));
        std::copy_n(answer.begin(), *length, report);
    }
    return result;
}

void IOHIDDeviceScheduleWithRunLoop(IOHIDDeviceRef device, CFRunLoopRef loop, CFStringRef mode) {
    RunLoop::InMode(loop, mode).Add(*As<HidDevice>(device).source);
}

void IOHIDDeviceUnscheduleFromRunLoop(IOHIDDeviceRef device, CFRunLoopRef loop, CFStringRef mode) {
    Source& source = *As<HidDevice>(device).source;
    RunLoop::InMode(loop, mode).Remove(source);
    source.Invalidate();
}

void IOHIDDeviceRegisterRemovalCallback(IOHIDDeviceRef device, IOHIDCallback callback, void* context) {
    auto& self = As<HidDevice>(device);
    const Guard guard(self.mutex);
    self.onRemoval = {callback, context};
}

void IOHIDDeviceRegisterInputReportCallback(IOHIDDeviceRef device, std::uint8_t* buffer, CFIndex capacity,
                                            IOHIDReportCallback callback, void* context) {
    auto& self = As<HidDevice>(device);
    const Guard guard(self.mutex);
    // All these fields change under one lock, so a delivery never pairs the new callback with the
    // old buffer.
    self.onInput = {callback, context};
    self.inputBuffer = buffer;
    self.inputCapacity = capacity;
}

CFArrayRef IOHIDDeviceCopyMatchingElements(IOHIDDeviceRef device, CFDictionaryRef matching, IOOptionBits /*options*/) {
    if (const auto failure = Intercept(__func__)) {
        // A failure that claims success is an empty array.
        return *failure == kIOReturnSuccess ? ToClient<CFArrayRef>(new Array) : nullptr;
    }
    const Service& service = *As<HidDevice>(device).service;
    std::vector<Ref<Object>> found;
    for (const HidElement& element : service.port->description.hid[service.index].elements) {
        if (Fits(matching, CFSTR(kIOHIDElementUsagePageKey), element.usagePage) &&
            Fits(matching, CFSTR(kIOHIDElementUsageKey), element.usage)) {
            // Each match becomes a new object that the array alone holds, so a caller that needs
            // an element after releasing the array must retain it.
            found.push_back(Ref<Object>::Adopt(new Element(element)));
        }
    }
    return found.empty() ? nullptr : ToClient<CFArrayRef>(new Array(std::move(found)));
}

std::uint32_t IOHIDElementGetReportID(IOHIDElementRef element) {
    return As<Element>(element).content.reportId;
}
