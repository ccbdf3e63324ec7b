/*
 * Gives a host its starting objects. Three of the functions build the same CCallControlInterface
 * and differ only in the InterfaceOptions they set, while the last hands over to
 * CPlatformInterface. The three take the listener by reference and pass on its address, so an
 * interface made by them has a listener; the one that CPlatformInterface builds for itself has
 * null instead.
 */
#include <telk/CallControlSdk.h>

#include "sdk/frame/CallControlInterface.h"
#include "sdk/frame/PlatformInterface.h"

namespace telk::callcontrol::sdk {

std::unique_ptr<ICallControlInterface> CreateCallControlInstance(const SoftphoneInfoSt& softphoneInfo,
                                                                 ICallControlListener& listener, ILogger& logger,
                                                                 bool verboseDeviceLogging) {
    return std::make_unique<CCallControlInterface>(softphoneInfo, &listener, logger,
                                                   InterfaceOptions{.verbose = verboseDeviceLogging});
}

std::unique_ptr<ICallControlInterface> CreateCallControlInterfaceWithSequenceHeadsetEvents(
    const SoftphoneInfoSt& softphoneInfo, ICallControlListener& listener, ILogger& logger, bool verboseDeviceLogging) {
    // Designated initialisers must follow the order in which InterfaceOptions declares its
    // members, so a new option goes in at its declared place.
    return std::make_unique<CCallControlInterface>(
        softphoneInfo, &listener, logger,
        InterfaceOptions{.verbose = verboseDeviceLogging, .sequenceHeadsetEvents = true});
}

std::unique_ptr<ICallControlInterface> CreateTelephonyPageCallControlInterface(const SoftphoneInfoSt& softphoneInfo,
                                                                               ICallControlListener& listener,
                                                                               ILogger& logger,
                                                                               bool verboseDeviceLogging) {
    // sequenceHeadsetEvents is not named and keeps its default, so no creator here asks for both
    // behaviours at once.
    return std::make_unique<CCallControlInterface>(
        softphoneInfo, &listener, logger, InterfaceOptions{.verbose = verboseDeviceLogging, .telephonyPage = true});
}

IPlatformInterface* CreatePlatformInterface(ILogger& logger, IPlatformListener& listener, bool /*flag*/) {
    return CPlatformInterface::CreatePlatformInterfaceInstance(logger, listener);
}

}  // namespace telk::callcontrol::sdk
