// All that a host includes.
#pragma once

#include <memory>

#include <telk/ICallControlInterface.h>
#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>
#include <telk/IPlatformInterface.h>
#include <telk/IPlatformListener.h>
#include <telk/ISoftphoneEventHandler.h>
#include <telk/ITaskExecutor.h>
#include <telk/Types.h>
#include <telk/Version.h>

#define TELK_API __attribute__((visibility("default")))

// Any thread may call the creators. A listener and a logger must outlive the interface that they are given to; the
// library deletes neither.
namespace telk::callcontrol::sdk {

// Connects one softphone. The first interface of a process decides for all whether the library drives the devices
// itself or goes through the companion application. `verboseDeviceLogging` is noted in the log and filters nothing.
TELK_API std::unique_ptr<ICallControlInterface> CreateCallControlInstance(const SoftphoneInfoSt& softphoneInfo,
                                                                          ICallControlListener& listener,
                                                                          ILogger& logger, bool verboseDeviceLogging);

// The same, for a softphone that takes one request at a time: when a button ends or holds one call and takes another,
// the second request waits until the softphone has reported the first as done.
TELK_API std::unique_ptr<ICallControlInterface> CreateCallControlInterfaceWithSequenceHeadsetEvents(
    const SoftphoneInfoSt& softphoneInfo, ICallControlListener& listener, ILogger& logger, bool verboseDeviceLogging);

// The same, for a softphone that drives the headset by other means: its calls are never written to a headset, and the
// headsets' vendor bit is off while it is the last softphone used.
TELK_API std::unique_ptr<ICallControlInterface> CreateTelephonyPageCallControlInterface(
    const SoftphoneInfoSt& softphoneInfo, ICallControlListener& listener, ILogger& logger, bool verboseDeviceLogging);

// Connects the managing application; the caller deletes the result. Returns null while any other interface exists, so
// call it first. The process then keeps its busylight state to itself. The flag is ignored.
TELK_API IPlatformInterface* CreatePlatformInterface(ILogger& logger, IPlatformListener& listener, bool flag);

}  // namespace telk::callcontrol::sdk
