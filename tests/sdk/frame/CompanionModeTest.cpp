// A host of the shared library, with the companion application in another process.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <boost/interprocess/shared_memory_object.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>
#include <gmock/gmock.h>
#include <telk/CallControlSdk.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "tests/support/Applications.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {
namespace {

namespace sdk = callcontrol::sdk;
using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kWaiting[] = "OnLoginStatusChanged WaitingForSdk";
constexpr char kLoggedIn[] = "OnLoginStatusChanged LoggedInThroughSdk";
constexpr char kRequest[] = "Connection Request V4.0";
constexpr char kLogin[] = R"({"MessageId": "MSG_SP_LOGIN","SoftphoneName": "Phone","SoftphoneBrandName": "Brand",)"
                          R"("SoftphoneVersion": "2.5","OffhookSupport": "true","RedialSupport": "true"})";

// A message as the companion prints it.
std::string Json(const std::string& kind, const std::string& members = "") {
    return R"({"MessageId": ")" + kind + '"' + (members.empty() ? "" : ",") + members + "}";
}

std::string Call(const std::string& kind, const std::string& callId) {
    return Json(kind, R"("CallId": ")" + callId + '"');
}

std::string Headset(const std::string& kind, const std::string& id, const std::string& pid = "4096") {
    return Json(kind, R"("HeadsetName": "n","DeviceInstanceId": ")" + id +
                          R"(","DeviceFriendlyName": "f","DeviceSerialNo": "s","HeadsetPath": "p","PID": ")" + pid +
                          R"(","VID": "65520")");
}

// While it lives, no named semaphore or shared memory can be created, and those that exist are out of sight. Only for
// a sandboxed test, whose /dev/shm is its own.
class SharedObjectsReadOnly {
public:
#ifdef __linux__
    SharedObjectsReadOnly() : m_bMounted(mount("tmpfs", "/dev/shm", "tmpfs", MS_RDONLY, nullptr) == 0) {}
    ~SharedObjectsReadOnly() {
        if (m_bMounted) {
            umount("/dev/shm");
        }
    }
#else
    SharedObjectsReadOnly() = default;
#endif

    SharedObjectsReadOnly(const SharedObjectsReadOnly&) = delete;
    SharedObjectsReadOnly& operator=(const SharedObjectsReadOnly&) = delete;

    bool IsInPlace() const {
        return m_bMounted;
    }

private:
    bool m_bMounted = false;
};

// The channel's region and lock outlive the processes that use them, as on a machine, so that a companion started again
// takes over the region with the messages in its slots. Tests in one process would inherit the messages to the
// softphones of earlier tests, which no one takes any more, until they filled the slots; so each test removes both.
class ChannelObjectsOfThisTest {
public:
    ChannelObjectsOfThisTest() = default;
    ~ChannelObjectsOfThisTest() {
        if (IsSandboxed()) {
            boost::interprocess::shared_memory_object::remove("TELKSDKSharedMemIPC");
            boost::interprocess::named_mutex::remove("TELKSDKSharedMemIPCMutex");
        }
    }

    ChannelObjectsOfThisTest(const ChannelObjectsOfThisTest&) = delete;
    ChannelObjectsOfThisTest& operator=(const ChannelObjectsOfThisTest&) = delete;
};

struct Softphone {
    explicit Softphone(sdk::ILogger& logger)
        : interface(sdk::CreateCallControlInstance({"Phone", "Brand", "2.5"}, listener, logger, false)),
          handler(interface->GetSoftphoneEventHandler()) {}

    RecordingListener listener;
    std::unique_ptr<sdk::ICallControlInterface> interface;
    std::shared_ptr<sdk::ISoftphoneEventHandler> handler;
};

class CompanionMode : public testing::Test {
protected:
    void SetUp() override {
        if (!IsSandboxed()) {
            GTEST_SKIP() << "needs application folders of its own";
        }
        application.emplace(kVornConnect, PropertyList("6.1.0"));
        phone = std::make_unique<Softphone>(log);
        ASSERT_TRUE(log.Has("Supported version of SDK is installed"));
    }

    void StartCompanion(int version = 4) {
        companion.emplace(std::vector<std::string>{TELK_SIMULATED_COMPANION, std::to_string(version)});
    }

    // Waits for the login to be confirmed, and forgets what was heard on the way.
    testing::AssertionResult IsLoggedIn() {
        auto result = phone->listener.WaitFor(kLoggedIn);
        if (result) {
            result = companion->output.WaitFor(kLogin);
        }
        phone->listener.Take();
        companion->output.Take();
        return result;
    }

    testing::AssertionResult LogIn(int version = 4) {
        StartCompanion(version);
        phone->handler->SendLoginEvent();
        return IsLoggedIn();
    }

    RecordingLogger log;
    const ChannelObjectsOfThisTest channelObjects;  // Goes after the companion and the softphones.
    std::optional<InstalledApplication> application;
    std::optional<ChildProcess> companion;
    std::unique_ptr<Softphone> phone;
};

TEST_F(CompanionMode, LogsInWhenTheCompanionStartsLate) {
    phone->handler->SendLoginEvent();
    phone->handler->SendIncomingCallEvent("too early");
    ASSERT_TRUE(
        log.WaitFor("Debug: Sharedmemory (TELKSDKSharedMemIPC) not available to communicate with VORN Connect"));
    StartCompanion();

    ASSERT_TRUE(phone->listener.WaitFor(kLoggedIn));
    ASSERT_TRUE(companion->output.WaitFor(kLogin));
    EXPECT_THAT(phone->listener.All(), ElementsAre(kWaiting, kWaiting, kLoggedIn));
    EXPECT_THAT(companion->output.All(), ElementsAre("ready", kRequest, kLogin));
}

TEST_F(CompanionMode, ForwardsEveryReportOfTheSoftphone) {
    ASSERT_TRUE(LogIn());
    auto& handler = *phone->handler;
    handler.SendIncomingCallEvent("a");
    handler.SendOutgoingCallEvent("b");
    handler.SendActiveCallEvent("c");
    handler.SendHoldCallEvent("d");
    handler.SendEndCallEvent("e");
    handler.SendEndCallEvent(std::string(1000, 'x'));  // Fits no slot.
    handler.SendActiveDeviceChanged(true, "headset");
    handler.SendActiveDeviceChanged(false, "other");
    handler.SendMuteStatus(true);
    handler.SendMuteStatus(false);
    handler.RequestSystemInformation();
    handler.SetPresentingContentStatus(true);
    handler.SetPresentingContentStatus(false);
    handler.SetIMNotificationEvent();
    handler.SetPresenceStatus("Busy");
    handler.SetDNDStatus(true);
    handler.SetDNDStatus(false);
    handler.SendLogoutEvent();

    ASSERT_TRUE(phone->listener.WaitFor("OnLoginStatusChanged LoggedOut"));
    ASSERT_TRUE(companion->output.WaitFor("MSG_SP_LOG_OUT"));
    EXPECT_THAT(companion->output.All(),
                ElementsAreArray({
                    Call("MSG_INCOMING_CALL", "a"),
                    Call("MSG_OUTGOING_CALL", "b"),
                    Call("MSG_ACTIVE_CALL", "c"),
                    Call("MSG_HOLD_CALL", "d"),
                    Call("MSG_END_CALL", "e"),
                    Json("MSG_SP_ACTIVE_DEVICE_CHANGED", R"("DeviceInstanceId": "headset","SupportedDevice": "true")"),
                    Json("MSG_SP_ACTIVE_DEVICE_CHANGED", R"("DeviceInstanceId": "other","SupportedDevice": "false")"),
                    Json("MSG_SP_MUTE", R"("MuteStatus": "1")"),
                    Json("MSG_SP_MUTE", R"("MuteStatus": "0")"),
                    Json("MSG_SYSTEM_INFO", R"("ProductName": "","Version": "")"),
                    Json("MSG_SP_PRESENTING_STATUS", R"("PresentingStatus": "true")"),
                    Json("MSG_SP_PRESENTING_STATUS", R"("PresentingStatus": "false")"),
                    Json("MSG_SP_IM_EVENT"),
                    Json("MSG_SP_PRESENCE", R"("Presence": "Busy")"),
                    Json("MSG_SP_DNDSTATUS", R"("DNDStatus": "true")"),
                    Json("MSG_SP_DNDSTATUS", R"("DNDStatus": "false")"),
                    Json("MSG_SP_LOG_OUT", R"("SoftphoneName": "","SoftphoneBrandName": "","SoftphoneVersion": "",)"
                                           R"("OffhookSupport": "false","RedialSupport": "false")"),
                }));
}

TEST_F(CompanionMode, RelaysEveryEventOfTheCompanion) {
    const std::pair<std::string, std::string> events[] = {
        {Call("MSG_HS_ACCEPT_CALL", "a"), "OnAcceptCall a"},
        {Call("MSG_HS_END_CALL", "b"), "OnEndCall b"},
        {Call("MSG_HS_RESUME_CALL", "c"), "OnResumeCall c"},
        {Call("MSG_HS_REJECT_CALL", "d"), "OnRejectCall d"},
        {Call("MSG_HS_HOLD_CALL", "e"), "OnHoldCall e"},
        {Json("MSG_HS_CALL_MUTE", R"("DeviceInstanceId": "f","MuteStatus": "1")"), "OnMuteCall 1"},
        {Headset("MSG_HS_REDIAL", "g"), "OnRedial g"},
        {Headset("MSG_HS_AVAILABLE", "h"), "OnHeadsetAvailable h"},
        {Headset("MSG_HS_REMOVED", "i"), "OnHeadsetRemoved i"},
        {Headset("MSG_HS_CONNECTED", "j"), "OnActiveDeviceSet j"},
        {Headset("MSG_HS_DISCONNECTED", "k"), "OnActiveDeviceCleared k"},
        {Headset("MSG_HS_OFFHOOK", "l"), "OnOffHook l"},
        {Json("MSG_SYSTEM_INFO", R"("ProductName": "Companion","Version": "6.1")"),
         "OnSystemInformation Companion 6.1"},
    };
    // The login's first status comes from the softphone's own report, which runs on the task thread.
    std::mutex mutex;
    std::optional<std::thread::id> taskThread;
    std::set<std::thread::id> relayingThreads;
    phone->listener.react = [&](const std::string& line) {
        const std::lock_guard lock(mutex);
        if (!line.starts_with("OnLoginStatusChanged")) {
            relayingThreads.insert(std::this_thread::get_id());
        } else if (!taskThread) {
            taskThread = std::this_thread::get_id();
        }
    };
    ASSERT_TRUE(LogIn());
    Journal::Lines expected;
    for (const auto& [json, heard] : events) {
        companion->Send("json " + json);
        expected.push_back(heard);
    }
    ASSERT_TRUE(phone->listener.WaitFor(expected.back()));
    EXPECT_EQ(phone->listener.All(), expected);
    const std::lock_guard lock(mutex);
    EXPECT_THAT(relayingThreads, ElementsAre(taskThread));
}

TEST_F(CompanionMode, FollowsTheVersionOfEachNewConnection) {
    ASSERT_TRUE(LogIn(1));
    // An answer of version 0 is one that the library does not know.
    for (const int version : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(version);
        if (version != 1) {
            companion->Send("version " + std::to_string(version));
            companion->Send("disconnect");
            ASSERT_TRUE(IsLoggedIn());
        }
        auto& handler = *phone->handler;
        handler.SetPresentingContentStatus(true);
        handler.SetIMNotificationEvent();
        handler.SetPresenceStatus("Away");
        handler.SetDNDStatus(true);
        handler.RequestSystemInformation();
        handler.SendEndCallEvent("last");
        ASSERT_TRUE(companion->output.WaitFor(Call("MSG_END_CALL", "last")));
        EXPECT_TRUE(companion->output.Has("MSG_SYSTEM_INFO"));
        for (const std::string kind :
             {"MSG_SP_PRESENTING_STATUS", "MSG_SP_IM_EVENT", "MSG_SP_PRESENCE", "MSG_SP_DNDSTATUS"}) {
            EXPECT_EQ(companion->output.Has(kind), version == 4) << kind;
            EXPECT_EQ(log.Has("Info: Server protocol version " + std::to_string(version) +
                              " does not support messages for" + kind + ", hence ignoring"),
                      version < 4)
                << kind;
        }
    }
}

TEST_F(CompanionMode, LogsInAgainAfterTheCompanionWasKilled) {
    ASSERT_TRUE(LogIn());
    companion->Kill();
    ASSERT_TRUE(phone->listener.WaitFor(kWaiting));
    StartCompanion();
    EXPECT_TRUE(IsLoggedIn());
}

TEST_F(CompanionMode, RecoversTheLockAndTheFlagThatAKilledCompanionHeld) {
    ASSERT_TRUE(LogIn());
    companion->Send("recovering\nhold\nstamp -9223372036854775808");
    ASSERT_TRUE(companion->output.WaitFor("holding the lock"));
    companion->Kill();
    StartCompanion();
    EXPECT_TRUE(IsLoggedIn());
    EXPECT_TRUE(log.Has("Debug: Secure IPC shared mem lock recovery end"));
}

TEST_F(CompanionMode, StartsWithoutTheChannelLockAndTakesItOnceItCanBeMade) {
    phone.reset();
    {
        const SharedObjectsReadOnly readOnly;
        if (!readOnly.IsInPlace()) {
            GTEST_SKIP() << "cannot mount over /dev/shm";
        }
        EXPECT_NO_THROW(phone = std::make_unique<Softphone>(log));
    }
    ASSERT_TRUE(phone && phone->handler);
    EXPECT_TRUE(log.Has("Error: [CSecureIPCSharedMemLockUnlock]Faild to open/create secure IPC shared mem mutex"));
    EXPECT_TRUE(LogIn());
}

// The lines by which the library judges what the companion sent: its Error and Warning lines, and the verdicts of the
// cipher and of the event handler. The lines of the channel thread are left out, since they come in an order of their
// own.
Journal::Lines Verdicts(const Journal::Lines& lines) {
    Journal::Lines verdicts;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(verdicts), [](const std::string& line) {
        return (line.starts_with("Error: ") || line.starts_with("Warning: ") || line == "Info: Decryption Failure" ||
                line == "Info: Data is empty to decrypt" || line == "Info: No known Events") &&
               line.find("[CSharedMemIPCClient-") == std::string::npos;
    });
    return verdicts;
}

TEST_F(CompanionMode, SurvivesBadInputAndTakesTheNextGoodMessage) {
    ASSERT_TRUE(LogIn());
    log.Take();
    using Lines = std::vector<testing::Matcher<const std::string&>>;
    // The lines that follow for a text that is no message.
    const auto noMessage = [](Lines lines, const std::string& text) {
        lines.insert(lines.end(), {StartsWith("Error: Exception during read_json:" + text + ":"),
                                   StartsWith("Error: While parsing key MessageId, exception caught for bad path: "),
                                   "Error: Unhandled Event: MSG_UNKNOWN", "Info: No known Events"});
        return lines;
    };
    const std::pair<std::string, Lines> inputs[] = {
        {"length 0", noMessage({"Info: Data is empty to decrypt"}, "")},
        {"raw no cipher text", noMessage({"Info: Decryption Failure"}, "")},
        {"json no json", noMessage({}, "no json")},
        {"json " + std::string(1007, '['), noMessage({}, std::string(1007, '['))},
        {"json " + Json("MSG_NEW"), {"Error: Unhandled Event: MSG_UNKNOWN", "Info: No known Events"}},
        {"json " + Json("MSG_SP_IM_EVENT"), {"Info: No known Events"}},
        {"json " + Json("MSG_HS_CALL_MUTE", R"("MuteStatus": {"a": 1})"),
         {AllOf(StartsWith("Error: While parsing key DeviceInstanceId, exception caught for bad path: "),
                HasSubstr(":While parsing key MuteStatusException caught for bad data: "))}},
        {"json " + Headset("MSG_HS_AVAILABLE", "odd", "99999999999"),
         {R"(Warning: [CSDKEventHandler] Invalid PID "99999999999", using 0)"}},
    };
    companion->Send("length 4294967295");
    Lines verdicts;
    for (const auto& [command, lines] : inputs) {
        companion->Send(command);
        verdicts.insert(verdicts.end(), lines.begin(), lines.end());
    }
    companion->Send("json " + Call("MSG_HS_ACCEPT_CALL", "good"));
    ASSERT_TRUE(phone->listener.WaitFor("OnAcceptCall good"));
    EXPECT_THAT(phone->listener.Take(), ElementsAre("OnMuteCall 0", "OnHeadsetAvailable odd", "OnAcceptCall good"));
    EXPECT_TRUE(
        log.Has("Error: [CSharedMemIPCClient-NotifyIPCListener] Dropped a message of invalid length 4294967295"));
    EXPECT_THAT(Verdicts(log.Take()), ElementsAreArray(verdicts));

    // Random bytes, about half of them claiming more than a slot holds: each is dropped or read as no message.
    constexpr size_t kNoise = 80;
    constexpr char kHandedUp[] = "Info: [CSecureIPCClient]Message from server";
    companion->Send("noise " + std::to_string(kNoise));
    companion->Send("json " + Call("MSG_HS_ACCEPT_CALL", "still good"));
    ASSERT_TRUE(phone->listener.WaitFor("OnAcceptCall still good"));
    EXPECT_THAT(phone->listener.Take(), ElementsAre("OnAcceptCall still good"));
    EXPECT_EQ(log.Count("Dropped a message of invalid length") + log.Count(kHandedUp), kNoise + 1);
    EXPECT_EQ(log.Count("Error: Unhandled Event: MSG_UNKNOWN"), log.Count(kHandedUp) - 1);
    EXPECT_EQ(log.Count("Info: No known Events"), log.Count(kHandedUp) - 1);

    companion->Send("heartbeat -9223372036854775808");
    ASSERT_TRUE(phone->listener.WaitFor(kWaiting));
    EXPECT_TRUE(
        log.Has("Debug: [CSharedMemIPCClient-OnServerDisconnect] clear shared memory data and send connection "
                "request"));
    companion->Send("heartbeat 9223372036854775807");
    EXPECT_TRUE(IsLoggedIn());
}

// The first softphone's listener deletes one of two interfaces while more events wait in the queue.
class TwoInterfaces : public CompanionMode, public testing::WithParamInterface<bool> {};

TEST_P(TwoInterfaces, GoInEitherOrderWithMessagesInFlight) {
    auto second = std::make_unique<Softphone>(log);
    ASSERT_TRUE(second->handler);
    auto& doomed = GetParam() ? phone : second;
    auto& survivor = GetParam() ? second : phone;
    std::atomic<bool> deleted = false;
    std::atomic<size_t> heardByThen = 0;
    phone->listener.react = [&, &listener = phone->listener](const std::string& line) {
        if (line == "OnAcceptCall first") {
            doomed->interface.reset();
            heardByThen = listener.All().size();
            deleted = true;
        }
    };
    ASSERT_TRUE(LogIn());

    std::string burst = "json " + Call("MSG_HS_ACCEPT_CALL", "first");
    for (int i = 0; i < 50; ++i) {
        burst += "\njson " + Call("MSG_HS_END_CALL", "more");
    }
    companion->Send(burst);
    ASSERT_TRUE(Eventually([&] { return deleted.load(); }));

    // The channel went with the first deletion. The survivor must not take a successor's channel with it.
    survivor->handler->SendEndCallEvent("nowhere");
    Softphone successor(log);
    survivor->interface.reset();
    successor.handler->SendLoginEvent();
    EXPECT_TRUE(successor.listener.WaitFor(kLoggedIn));
    EXPECT_EQ(phone->listener.All().size(), heardByThen);
}

INSTANTIATE_TEST_SUITE_P(CompanionMode, TwoInterfaces, testing::Bool(),
                         [](const auto& test) { return test.param ? "CreatorFirst" : "CreatorLast"; });

}  // namespace
}  // namespace telk::test
