#include "ipc/JSONMessageUtil.h"

#include <sstream>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "ipc/MessageKinds.h"
#include "sdk/logging/LogText.h"

namespace telk_sdk::internal::secure_ipc {
namespace {

namespace pt = boost::property_tree;

constexpr char kMessageId[] = "MessageId";
// Messages are flat; this leaves room for members that the library does not know.
constexpr int kMaxNesting = 32;

// The parser recurses for each level, and one slot holds a thousand of them: too many for a small thread stack.
void CheckNesting(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            i += c == '\\' ? 1 : 0;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if ((c == '{' || c == '[') && ++depth > kMaxNesting) {
            throw pt::json_parser_error("nested too deeply", "", 0);
        }
    }
}

// A failure gives the default and is added to the error text.
template <typename Value>
Value GetJSONValue(const pt::ptree& tree, const std::string& key, const Value& defaultValue, std::string& errorText) {
    const auto addFailure = [&](const char* kind, const std::exception& error) {
        errorText += (errorText.empty() ? "While parsing key " : ":While parsing key ") + key + kind + error.what();
    };
    try {
        return tree.get<Value>(key);
    } catch (const pt::ptree_bad_path& error) {
        addFailure(", exception caught for bad path: ", error);
    } catch (const pt::ptree_bad_data& error) {
        addFailure("Exception caught for bad data: ", error);
    }
    return defaultValue;
}

class CMemberWriter final : public IMembers {
public:
    explicit CMemberWriter(pt::ptree& tree) : m_tree(tree) {}

    void Text(const char* key, std::string& field) override { m_tree.put(key, field); }
    void Flag(const char* key, bool& field, bool /*whenUnreadable*/) override { m_tree.put(key, field); }
    void Digit(const char* key, bool& field) override { m_tree.put(key, telk::callcontrol::sdk::FlagText(field)); }

private:
    pt::ptree& m_tree;
};

class CMemberReader final : public IMembers {
public:
    explicit CMemberReader(const pt::ptree& tree) : m_tree(tree) {}

    void Text(const char* key, std::string& field) override {
        field = GetJSONValue<std::string>(m_tree, key, {}, m_errorText);
    }
    void Flag(const char* key, bool& field, bool whenUnreadable) override {
        field = GetJSONValue<bool>(m_tree, key, whenUnreadable, m_errorText);
    }
    void Digit(const char* key, bool& field) override { Flag(key, field, false); }

    const std::string& ErrorText() const { return m_errorText; }

private:
    const pt::ptree& m_tree;
    std::string m_errorText;
};

}  // namespace

CJsonMessageUtil::CJsonMessageUtil(ISecureIPCLogger& logger) : m_logger(logger) {
    m_logger.WriteLog(LogLevel::Info, "JsonMessageUtil constructor");
}

std::string CJsonMessageUtil::MessageToJsonStr(const CIPCMessage& message) {
    m_logger.WriteLog(LogLevel::Info, "MessageToJsonStr");
    std::ostringstream stream;
    try {
        pt::write_json(stream, CreateJSON(message));
    } catch (const pt::json_parser_error& error) {
        m_logger.WriteLog(LogLevel::Error, "Exception during write_json:" + stream.str() + ":" + error.what());
    }
    auto text = stream.str();
    m_logger.WriteLog(LogLevel::Info, "JSON String:" + text);
    return text;
}

CIPCMessage CJsonMessageUtil::JsonStrToMessage(const std::string& text) {
    m_logger.WriteLog(LogLevel::Info, "JSON String:" + text);
    pt::ptree tree;
    try {
        CheckNesting(text);
        std::istringstream stream(text);
        pt::read_json(stream, tree);
    } catch (const pt::json_parser_error& error) {
        m_logger.WriteLog(LogLevel::Error, "Exception during read_json:" + text + ":" + error.what());
    }
    return CreateIPCMessage(tree);
}

std::string CJsonMessageUtil::GetString(Events event) const {
    const auto* kind = FindKind(event);
    return kind ? kind->name : "MSG_UNKNOWN";
}

pt::ptree CJsonMessageUtil::CreateJSON(const CIPCMessage& message) const {
    pt::ptree tree;
    if (const auto* kind = FindKind(message.event)) {
        tree.put(kMessageId, GetString(message.event));
        CMemberWriter writer(tree);
        auto fields = message;  // A handler also serves reading, so it takes fields that it may change.
        kind->handler(writer, fields);
    }
    return tree;
}

CIPCMessage CJsonMessageUtil::CreateIPCMessage(const pt::ptree& tree) {
    CIPCMessage message(GetMessageEvent(tree));
    const auto* kind = FindKind(message.event);
    if (!kind) {
        m_logger.WriteLog(LogLevel::Error, "Unhandled Event: " + GetString(message.event));
        return message;
    }
    if (kind->lineWhenRead) {
        m_logger.WriteLog(LogLevel::Info, kind->lineWhenRead);
    }
    CMemberReader reader(tree);
    kind->handler(reader, message);
    LogFailures(reader.ErrorText());
    return message;
}

Events CJsonMessageUtil::GetMessageEvent(const pt::ptree& tree) {
    std::string errorText;
    const auto name = GetJSONValue<std::string>(tree, kMessageId, {}, errorText);
    LogFailures(errorText);
    return EventNamed(name);
}

void CJsonMessageUtil::LogFailures(const std::string& errorText) {
    if (!errorText.empty()) {
        m_logger.WriteLog(LogLevel::Error, errorText);
    }
}

}  // namespace telk_sdk::internal::secure_ipc
