#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "tests/sdk/frame/OnStack.h"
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

// Ways of nesting that a reader of the markup other than the parser itself may miss.
enum class Disguise {
    MarkupInAnAttribute,  // <array a="<array>">
    QuoteInAName,         // The parser takes <x"> as an element named x".
    InternalSubset,       // A '>' and a comment's start in the DOCTYPE's subset, which the parser skips whole.
};

// A property list whose version is 6.1.0 and which holds this many arrays, one in the other.
std::string NestedPropertyList(Disguise disguise, int arrays) {
    std::string text = disguise == Disguise::InternalSubset ? R"(<!DOCTYPE plist [ <!ENTITY a ">"> <!-- ]>)" : "";
    text += "<plist><dict><key>CFBundleShortVersionString</key><string>6.1.0</string><key>Deep</key>";
    text += disguise == Disguise::QuoteInAName ? "<x\">" : "";
    for (int i = 0; i < arrays; ++i) {
        text += disguise == Disguise::MarkupInAnAttribute ? "<array a=\"<array>\">" : "<array>";
    }
    for (int i = 0; i < arrays; ++i) {
        text += "</array>";
    }
    text += disguise == Disguise::QuoteInAName ? "</x>" : "";
    text += disguise == Disguise::InternalSubset ? "<!-- -->" : "";
    return text + "</dict></plist>";
}

TEST_F(CompanionProbe, APropertyListNestedTooDeeplyReadsAsUnreadable) {
    using enum Disguise;
    const struct {
        Disguise disguise;
        int arrays;
        const char* mode;
    } cases[] = {
        {MarkupInAnAttribute, 30, kCompanion},   {MarkupInAnAttribute, 31, kInProcess},
        {MarkupInAnAttribute, 1400, kInProcess}, {QuoteInAName, 29, kCompanion},
        {QuoteInAName, 30, kInProcess},          {QuoteInAName, 1400, kInProcess},
        {InternalSubset, 30, kCompanion},        {InternalSubset, 31, kInProcess},
        {InternalSubset, 1400, kInProcess},
    };
    for (const auto& row : cases) {
        const InstalledApplication connect(test::kVornConnect, NestedPropertyList(row.disguise, row.arrays));
        std::string heard;
        test::OnStack(test::kHostThreadStack, [&] { heard = LogIn(); });
        EXPECT_EQ(heard, row.mode) << static_cast<int>(row.disguise) << " with " << row.arrays;
    }
}

// As an application's own: thousands of elements in a few hundred KiB.
TEST_F(CompanionProbe, ALargePropertyListIsRead) {
    std::string entries;
    for (int i = 0; i < 2000; ++i) {
        const auto type = std::to_string(i);
        entries.append("\t<key>CFBundleDocumentType").append(type).append("</key>\n\t<dict>\n");
        entries.append("\t\t<key>CFBundleTypeName</key>\n\t\t<string>A kind of document that it opens, number ");
        entries.append(type).append("</string>\n\t\t<key>LSItemContentTypes</key>\n");
        entries.append("\t\t<array><string>com.example.document.")
            .append(type)
            .append("</string></array>\n\t</dict>\n");
    }
    auto text = PropertyList("6.1.0");
    text.insert(text.find("<dict>") + 6, entries);
    ASSERT_GT(text.size(), 300'000u);
    const InstalledApplication connect(test::kVornConnect, text);
    std::string heard;
    test::OnStack(test::kHostThreadStack, [&] { heard = LogIn(); });
    EXPECT_EQ(heard, kCompanion);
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
