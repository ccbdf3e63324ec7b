#pragma once

#include "platform/corefoundation/RunLoop.h"
#include "platform/iokit/Handles.h"

namespace telk::standin {

// A client's function with the context to pass to it.
template <typename Function>
struct Callback {
    Function function = nullptr;
    void* context = nullptr;
};

// One client's view of a HID interface. Guarded by the lock.
struct HidDevice final : Object, private Watcher {
    explicit HidDevice(const ServicePtr& hidService);
    ~HidDevice() override;

    const ServicePtr service;
    const Ref<ServiceHandle> handle;
    const Ref<Object> properties;
    const Ref<Source> source = Ref<Source>::Adopt(new Source);

    bool open = false;
    Callback<IOHIDCallback> onRemoval;
    Callback<IOHIDReportCallback> onInput;
    std::uint8_t* inputBuffer = nullptr;
    CFIndex inputCapacity = 0;

private:
    void Left(const ServicePtr& gone) override;
    void Input(const Bytes& report, IOReturn result) override;
    bool ListensTo(const Service& other) const override;
};

}  // namespace telk::standin
