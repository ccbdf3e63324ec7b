#include <optional>
#include <thread>

#include <pthread.h>

#include <gmock/gmock.h>

#include "tests/support/Applications.h"
#include "tests/support/RecordingHost.h"

namespace telk::callcontrol::sdk {
namespace {

using test::InstalledApplication;
using test::PropertyList;
using testing::ElementsAre;
using testing::IsEmpty;

// What a softphone hears when it logs in tells the mode.
constexpr char kInProcess[] = "OnLoginStatusChanged LoggedIn";
constexpr char kCompanion[] = "OnLoginStatusChanged WaitingForSdk";
constexpr char kUnsupported[] = "OnLoginStatusChanged NotSupported";

class CompanionProbe : public testing::Test {
protected:
    void SetUp() override {
        if (!test::IsSandboxed()) {
            GTEST_SKIP() << "needs application folders of its own";
        }
    }

    // A probe's outcome outlasts its interface; the next test starts from one that found nothing.
    void TearDown() override { LogIn(); }

    std::string LogIn() {
        test::RecordingListener listener;
        CreateCallControlInstance({"Phone", "", ""}, listener, log, false)
            ->GetSoftphoneEventHandler()
            ->SendLoginEvent();
        return listener.All().at(0);
    }

    test::RecordingLogger log;
};

TEST_F(CompanionProbe, TheInstalledVersionsDecideTheMode) {
    const struct {
        const char* connect;
        const char* sdk;
        const char* mode;
    } cases[] = {
        {nullptr, nullptr, kInProcess},
        {"6.1.0", "9.0.0", kCompanion},
        {"v1.x 06.01.7.42 beta", nullptr, kCompanion},
        {"6.1.", nullptr, kCompanion},
        {"6.0.5", "10.4.0", kUnsupported},
        {"5.9.0", nullptr, kUnsupported},
        {"6.1", nullptr, kUnsupported},
        {".6.1.0", nullptr, kUnsupported},
        {"99999999999.1.0", "10.4.0", kUnsupported},
        {"6.2.0", nullptr, kInProcess},
        {"6.10.0", "10.3.9", kInProcess},
        {"7.0.0", "10.4.0", kCompanion},
        {"", "10.12.3", kCompanion},
        {nullptr, "11.0.0", kCompanion},
        {nullptr, "10.4", kInProcess},
        {nullptr, "11..0", kInProcess},
    };
    for (const auto& row : cases) {
        std::optional<InstalledApplication> connect;
        std::optional<InstalledApplication> sdk;
        if (row.connect) {
            connect.emplace(test::kVornConnect, PropertyList(row.connect));
        }
        if (row.sdk) {
            sdk.emplace(test::kTelkSdk, PropertyList(row.sdk));
        }
        EXPECT_EQ(LogIn(), row.mode) << (row.connect ? row.connect : "-") << " and " << (row.sdk ? row.sdk : "-");
    }
}

TEST_F(CompanionProbe, OddPropertyListsNeverFailTheCreation) {
    const std::pair<std::string, const char*> cases[] = {
        {"bplist00\x01\x02", kInProcess},
        {"<plist><dict><key>CFBundleShortVersionString</key><string>6.1.0", kInProcess},
        {"<other/>", kInProcess},
        {"<plist><dict><string>6.1.0</string><key>CFBundleShortVersionString</key></dict></plist>", kInProcess},
        {"<plist><dict><key>CFBundleShortVersionString</key><integer>5</integer><key>Next</key><string>6.1.0</string></dict></plist>",
         kCompanion},
        {PropertyList(std::string(1'000'000, '7')), kUnsupported},
    };
    for (const auto& [text, mode] : cases) {
        const InstalledApplication connect(test::kVornConnect, text);
        EXPECT_EQ(LogIn(), mode) << text.substr(0, 120);
    }
}

// A property list whose version is 6.1.0 and which holds this many arrays, one in the other.
std::string NestedPropertyList(int arrays) {
    std::string text = "<plist><dict><key>CFBundleShortVersionString</key><string>6.1.0</string><key>Deep</key>";
    for (int i = 0; i < arrays; ++i) {
        text += "<array a=\"<array>\">";
    }
    for (int i = 0; i < arrays; ++i) {
        text += "</array>";
    }
    return text + "</dict></plist>";
}

// Runs the call on a thread with the stack that a thread of a macOS host gets by default.
template <typename Call>
void OnSmallStack(Call call) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* given) -> void* {
                      (*static_cast<Call*>(given))();
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(CompanionProbe, APropertyListNestedTooDeeplyReadsAsUnreadable) {
    const std::pair<int, const char*> cases[] = {{30, kCompanion}, {31, kInProcess}, {1400, kInProcess}};
    for (const auto& [arrays, mode] : cases) {
        const InstalledApplication connect(test::kVornConnect, NestedPropertyList(arrays));
        std::string heard;
        OnSmallStack([&] { heard = LogIn(); });
        EXPECT_EQ(heard, mode) << arrays;
    }
}

TEST_F(CompanionProbe, OnlyTheFirstInterfaceLooks) {
    test::RecordingListener listener;
    const auto first = CreateCallControlInstance({"First", "", ""}, listener, log, false);
    const InstalledApplication connect(test::kVornConnect, PropertyList("6.1.0"));
    EXPECT_EQ(LogIn(), kInProcess);
}

TEST_F(CompanionProbe, AnUnsupportedCompanionLeavesAHandlerThatDoesNothing) {
    const InstalledApplication connect(test::kVornConnect, PropertyList("6.0.0"));
    test::RecordingListener phone;
    test::RecordingListener page;

    const auto callControl = CreateCallControlInstance({"Phone", "", ""}, phone, log, false);
    EXPECT_THAT(phone.Take(), ElementsAre(kUnsupported));
    callControl->GetSoftphoneEventHandler()->RequestSystemInformation();
    CreateTelephonyPageCallControlInterface({"Page", "", ""}, page, log, false).reset();

    EXPECT_THAT(phone.All(), IsEmpty());
    EXPECT_THAT(page.All(), IsEmpty());
    EXPECT_EQ(callControl->GetVersion(), "1.19.0.5159");
}

// Deleted from inside a listener call on the host's thread, an interface that queues a teardown runs the queue there.
TEST_F(CompanionProbe, AnUnsupportedInterfaceGoesWithoutATaskOfItsOwn) {
    const InstalledApplication connect(test::kVornConnect, PropertyList("6.0.0"));
    ASSERT_EQ(LogIn(), kUnsupported);
    test::RecordingPlatformListener manager;
    const std::unique_ptr<IPlatformInterface> platform(CreatePlatformInterface(log, manager, false));
    test::RecordingListener phone;
    auto first = CreateCallControlInstance({"First", "", ""}, phone, log, false);

    const auto host = std::this_thread::get_id();
    test::Journal ran;
    test::RecordingListener second;
    second.react = [&](const std::string&) {
        platform->GetTaskExecutor()->AddTaskToQueue(
            [&] { ran.Add(std::this_thread::get_id() == host ? "on the host's thread" : "on the task thread"); },
            false);
        first.reset();
        ran.Add("deleted");
    };
    const auto callControl = CreateCallControlInstance({"Second", "", ""}, second, log, false);
    ASSERT_TRUE(test::Eventually([&] { return ran.All().size() >= 2; }));
    EXPECT_THAT(ran.All(), ElementsAre("deleted", "on the task thread"));
    EXPECT_FALSE(log.Has("Adding reset task"));
}

TEST_F(CompanionProbe, ThePlatformInterfaceDoesNotLookButKeepsAnEarlierOutcome) {
    const InstalledApplication connect(test::kVornConnect, PropertyList("6.1.0"));
    test::RecordingPlatformListener manager;
    const auto logInBesideAPlatform = [&] {
        const std::unique_ptr<IPlatformInterface> platform(CreatePlatformInterface(log, manager, false));
        platform->SetDefaultSoftphone("Phone");
        return LogIn();
    };

    EXPECT_EQ(logInBesideAPlatform(), kInProcess);
    EXPECT_EQ(LogIn(), kCompanion);
    EXPECT_EQ(logInBesideAPlatform(), kCompanion);
}

}  // namespace
}  // namespace telk::callcontrol::sdk
