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

// One client's view of a HID interface.
struct HidDevice final : Object, private Watcher {
    explicit HidDevice(const ServicePtr& hidService);
    ~HidDevice() override;

    const ServicePtr service;
    const Ref<ServiceHandle> handle;
    const Ref<Object> properties;
    const Ref<Source> source = Ref<Source>::Adopt(new Source);

    // Comes after the registry's lock and before that of the source.
    mutable Mutex mutex;
    bool open = false;                      // Guarded by mutex.
    Callback<IOHIDCallback> onRemoval;      // Guarded by mutex.
    Callback<IOHIDReportCallback> onInput;  // Guarded by mutex.
    std::uint8_t* inputBuffer = nullptr;    // Guarded by mutex.
    CFIndex inputCapacity = 0;              // Guarded by mutex.

private:
    void Left(const ServicePtr& gone) override;
    void Input(const Bytes& report, IOReturn result) override;
    bool ListensTo(const Service& other) const override;
};

}  // namespace telk::standin
