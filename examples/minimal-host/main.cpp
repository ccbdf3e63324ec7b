#include <iostream>

#include <telk/CallControlSdk.h>

using namespace telk::callcontrol::sdk;

struct Logger : ILogger {
    void WriteLog(LogLevel, const std::string&) override {}
};

// Called on the library's task thread. A softphone carries each request out and reports the call's new state.
struct Softphone : ICallControlListener {
    std::shared_ptr<ISoftphoneEventHandler> report;

    void OnLoginStatusChanged(LoginStatus status) override { std::cout << "login status " << int(status) << '\n'; }
    void OnHeadsetAvailable(const DeviceInfo& device) override { std::cout << device.productName << '\n'; }
    void OnHeadsetRemoved(const DeviceInfo&) override {}
    void OnActiveDeviceSet(const DeviceInfo&) override {}
    void OnActiveDeviceCleared(const DeviceInfo&) override {}
    void OnAcceptCall(const std::string& call) override { report->SendActiveCallEvent(call); }
    void OnHoldCall(const std::string& call) override { report->SendHoldCallEvent(call); }
    void OnResumeCall(const std::string& call) override { report->SendActiveCallEvent(call); }
    void OnEndCall(const std::string& call) override { report->SendEndCallEvent(call); }
    void OnRejectCall(const std::string& call) override { report->SendEndCallEvent(call); }
    void OnMuteCall(bool mute) override { report->SendMuteStatus(mute); }
    void OnOffHook(const std::string&) override {}
    void OnRedial(const std::string&) override {}
    void OnSystemInformation(const std::string&, const std::string&) override {}
};

int main() {
    Logger logger;
    Softphone phone;
    const auto callControl = CreateCallControlInstance({"MyPhone", "MyBrand", "1.0"}, phone, logger, false);
    phone.report = callControl->GetSoftphoneEventHandler();
    // The library that is loaded must be the one that the headers came with.
    if (!phone.report || callControl->GetVersion() != TELK_CALLCONTROL_SDK_VERSION) {
        return 1;
    }

    phone.report->SendLoginEvent();
    phone.report->SetPresenceStatus("Available");
    phone.report->SendIncomingCallEvent("call-1");  // The headset rings, and its hook answers.
    std::cin.get();
    phone.report->SendEndCallEvent("call-1");
}
