/*
 * Pins the text form of the channel's messages, down to blanks and line breaks, since the other
 * side of the channel has to read the same text. Each kind is written from a message with nearly
 * all fields set, read back and written again, so both lost and stray members show. The other
 * tests feed the reader texts that are unusual, incomplete or damaged. It has to answer these with
 * defaults or an unknown event and with error lines in the log, but never with an exception.
 */
#include <random>
#include <regex>

#include <gmock/gmock.h>

#include "ipc/JSONMessageUtil.h"
#include "tests/ipc/ChannelFakes.h"

namespace telk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class JsonCodec : public testing::Test {
protected:
    ChannelLog log;
    CJsonMessageUtil codec{log.adapter};
};

// Every field is set, so a member that strays into another kind shows.
CIPCMessage FullMessage(int kind) {
    // The cast also lets a test pass numbers that belong to no kind.
    CIPCMessage message(static_cast<Events>(kind));
    message.softphoneName = "name";
    message.softphoneBrandName = "brand";
    message.softphoneVersion = "1.2";
    message.callId = "call";
    message.headsetInfo = {"id", "friendly", "serial", "headset", "path", "11", "22"};
    message.SetSystemInfo({"product", "3.4"});
    message.presence = "Away";
    // The redial flag is left out on purpose of this list: with off-hook "true" and redial "false"
    // in the expected login, a mix-up of the two would show.
    message.muteStatus = message.loginStatus = message.offhookSupport = true;
    message.supportedDevice = message.presentingStatus = message.dndStatus = true;
    return message;
}

TEST_F(JsonCodec, WritesAndReadsEveryKind) {
    // Each of these pieces starts with the comma that follows the MessageId, so a kind without
    // members, such as MSG_SP_IM_EVENT, simply has an empty text.
    constexpr char kLogin[] = R"(,
    "SoftphoneName": "name",
    "SoftphoneBrandName": "brand",
    "SoftphoneVersion": "1.2",
    "OffhookSupport": "true",
    "RedialSupport": "false")";
    constexpr char kHeadset[] = R"(,
    "HeadsetName": "headset",
    "DeviceInstanceId": "id",
    "DeviceFriendlyName": "friendly",
    "DeviceSerialNo": "serial",
    "HeadsetPath": "path",
    "PID": "11",
    "VID": "22")";
    constexpr char kCall[] = ",\n    \"CallId\": \"call\"";
    // In the order of their numbers.
    const std::pair<std::string, const char*> kinds[] = {
        {"MSG_SP_LOGIN", kLogin},
        {"MSG_SP_LOG_OUT", kLogin},
        {"MSG_INCOMING_CALL", kCall},
        {"MSG_OUTGOING_CALL", kCall},
        {"MSG_ACTIVE_CALL", kCall},
        {"MSG_SP_MUTE", ",\n    \"MuteStatus\": \"1\""},
        {"MSG_HOLD_CALL", kCall},
        {"MSG_END_CALL", kCall},
        {"MSG_SP_ACTIVE_DEVICE_CHANGED", ",\n    \"DeviceInstanceId\": \"id\",\n    \"SupportedDevice\": \"true\""},
        {"MSG_SP_LOGIN_STATUS", ",\n    \"Status\": \"true\""},
        {"MSG_HS_ACCEPT_CALL", kCall},
        {"MSG_HS_END_CALL", kCall},
        {"MSG_HS_RESUME_CALL", kCall},
        {"MSG_HS_REJECT_CALL", kCall},
        {"MSG_HS_HOLD_CALL", kCall},
        {"MSG_HS_CALL_MUTE", ",\n    \"DeviceInstanceId\": \"id\",\n    \"MuteStatus\": \"1\""},
        {"MSG_HS_REDIAL", kHeadset},
        {"MSG_HS_AVAILABLE", kHeadset},
        {"MSG_HS_REMOVED", kHeadset},
        {"MSG_HS_CONNECTED", kHeadset},
        {"MSG_HS_DISCONNECTED", kHeadset},
        {"MSG_HS_OFFHOOK", kHeadset},
        {"MSG_SYSTEM_INFO", ",\n    \"ProductName\": \"product\",\n    \"Version\": \"3.4\""},
        {"MSG_SP_PRESENTING_STATUS", ",\n    \"PresentingStatus\": \"true\""},
        {"MSG_SP_IM_EVENT", ""},
        {"MSG_SP_PRESENCE", ",\n    \"Presence\": \"Away\""},
        {"MSG_SP_DNDSTATUS", ",\n    \"DNDStatus\": \"true\""},
    };
    // Raised before its first use, so the kinds count from 1 to 27 and a line out of place in the
    // table fails.
    int number = 0;
    for (const auto& [name, members] : kinds) {
        const auto text = "{\n    \"MessageId\": \"" + name + "\"" + members + "\n}\n";
        EXPECT_EQ(codec.MessageToJsonStr(FullMessage(++number)), text);
        // Comparing the texts covers all members of the kind at once: what the reader loses is
        // missing or has its default when it is written again.
        EXPECT_EQ(codec.MessageToJsonStr(codec.JsonStrToMessage(text)), text);
        // Every flag cleared as well, since a reader that gives its default for a set flag would pass above.
        auto cleared = std::regex_replace(text, std::regex(R"("true")"), R"("false")");
        // The quotes are part of the pattern, so a mute status of "1" changes while "11" and "1.2"
        // stay as they are.
        cleared = std::regex_replace(cleared, std::regex(R"("1")"), R"("0")");
        EXPECT_EQ(codec.MessageToJsonStr(codec.JsonStrToMessage(cleared)), cleared);
    }
    // 0 and 28 lie just outside the kinds. They give an empty object, without even a MessageId,
    // and no error line.
    EXPECT_EQ(codec.MessageToJsonStr(FullMessage(0)), "{\n}\n");
    EXPECT_EQ(codec.MessageToJsonStr(FullMessage(28)), "{\n}\n");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(JsonCodec, EscapesTexts) {
    CIPCMessage message(Events::MSG_END_CALL);
    message.callId = "\"\\/\b\t\n\f\r\x1f\xc3\xa9" + std::string(40, '[');
    const auto text = codec.MessageToJsonStr(message);
    // The slash is escaped too. The literal is split because a raw string would take \xc3 as four
    // characters.
    EXPECT_THAT(text, HasSubstr(R"("CallId": "\"\\\/\b\t\n\f\r\u001F)"
                                "\xc3\xa9[["));
    EXPECT_EQ(codec.JsonStrToMessage(text).callId, message.callId);
}

TEST_F(JsonCodec, ReadsUnquotedValuesAndIgnoresOtherMembers) {
    // The number has no quotes but arrives as text, the type that the field has for all device
    // ids.
    EXPECT_EQ(codec.JsonStrToMessage(R"({"MessageId":"MSG_HS_AVAILABLE","PID":4096})").headsetInfo.pid, "4096");
    // The message above lacks most headset members, and the lines about these must not count
    // below.
    log.Take();
    // A flag may be a JSON true, a number, or a text with blanks around the word.
    for (const std::string value : {"true", "1", "\" true \""}) {
        const auto text = R"({"Other":[{"a":1}],"MessageId":"MSG_SP_MUTE","MuteStatus":)" + value + "}";
        EXPECT_TRUE(codec.JsonStrToMessage(text).muteStatus) << value;
    }
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(JsonCodec, GivesDefaultsAndOneLineForTheMembersItCannotRead) {
    const auto login = codec.JsonStrToMessage(
        R"({"MessageId":"MSG_SP_LOGIN","SoftphoneName":"a","SoftphoneVersion":"1","OffhookSupport":"no"})");
    EXPECT_EQ(login.softphoneVersion, "1");
    // Off-hook support has the unreadable value "no" and redial support is missing; both end up as
    // true.
    EXPECT_TRUE(login.offhookSupport && login.redialSupport);
    // All complaints about one message share one line, in the order in which the members are read.
    // A missing member is a bad path, an unreadable value bad data.
    EXPECT_THAT(
        log.TakeErrors(),
        ElementsAre(AllOf(StartsWith("Error: While parsing key SoftphoneBrandName, exception caught for bad path: "),
                          HasSubstr(":While parsing key OffhookSupportException caught for bad data: "),
                          HasSubstr(":While parsing key RedialSupport, exception"))));

    // The default depends on the member: a missing SupportedDevice counts as true, but an
    // unreadable login status counts as false, so that damage never looks like a successful login.
    EXPECT_TRUE(codec.JsonStrToMessage(R"({"MessageId":"MSG_SP_ACTIVE_DEVICE_CHANGED"})").supportedDevice);
    EXPECT_FALSE(codec.JsonStrToMessage(R"({"MessageId":"MSG_SP_LOGIN_STATUS","Status":"2"})").loginStatus);
}

TEST_F(JsonCodec, ReadsWhatIsNoMessageAsUnknown) {
    constexpr char kUnhandled[] = "Error: Unhandled Event: MSG_UNKNOWN";
    // Nothing at all, an object without its end, a byte that is not valid UTF-8, and nesting so
    // deep that a reader that recurses without a limit would run out of stack.
    for (const std::string& text : {std::string(), std::string(R"({"MessageId":"MSG_SP_IM_EVENT")"),
                                    std::string("\xff"), std::string(1'000'000, '[')}) {
        EXPECT_EQ(codec.JsonStrToMessage(text).event, Events::MSG_UNKNOWN);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Error: Exception during read_json:" + text + ":"),
                                                  StartsWith("Error: While parsing key MessageId, "), kUnhandled));
    }
    // Names are compared with their case. The text itself is sound JSON, so only the line about
    // the event appears.
    EXPECT_EQ(codec.JsonStrToMessage(R"({"MessageId":"msg_sp_login"})").event, Events::MSG_UNKNOWN);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(kUnhandled));
}

TEST_F(JsonCodec, NeverThrowsOnADamagedText) {
    const std::string good = R"({"MessageId":"MSG_HS_CALL_MUTE","MuteStatus":-1.5e3,"a":["\ud83d\ude00",{"":null}]})";
    // Left with its default seed, so each run damages the text in the same way and a failure can
    // be repeated.
    std::mt19937 random;
    for (int i = 0; i < 3000; ++i) {
        auto text = good;
        // The first change puts in any byte at all, the second one a character of the text itself,
        // such as a quote or a brace, which is more likely to upset the structure than the
        // spelling.
        text[random() % text.size()] = static_cast<char>(random());
        text[random() % text.size()] = good[random() % good.size()];
        EXPECT_NO_THROW(codec.JsonStrToMessage(text)) << text;
    }
}

}  // namespace
}  // namespace telk::test
