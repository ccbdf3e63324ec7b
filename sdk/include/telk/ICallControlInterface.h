#pragma once

#include <memory>
#include <string>

#include <telk/ISoftphoneEventHandler.h>

namespace telk::callcontrol::sdk {

// One softphone's connection to the library. Owned by the host. Any thread may call it or delete it.
class ICallControlInterface {
public:
    // Carries out the reports made so far, which may still call the listener, and then ends the softphone's call
    // control. When the last interface of the process goes, so do the library's threads.
    virtual ~ICallControlInterface() = default;

    // The handler to report through. Empty when the channel to the companion application could not be set up.
    virtual std::shared_ptr<ISoftphoneEventHandler> GetSoftphoneEventHandler() = 0;

    // The library's version, as four numbers.
    virtual std::string GetVersion() const = 0;
};

}  // namespace telk::callcontrol::sdk
