#include "sdk/frame/CompanionProbe.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include <boost/property_tree/xml_parser.hpp>

namespace wardline {
namespace {

// The parser recurses for each level of elements, and the host's thread may have a small stack. A property list of an
// application nests three levels; this leaves room for what it may add.
constexpr int kMaxNesting = 32;

// Skips to the end of the markup that begins at `from`, or to the end of the text.
size_t SkipPast(std::string_view text, size_t from, std::string_view end) {
    const auto found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// Counts at least as many levels as the parser will, never fewer.
bool IsNestedTooDeeply(std::string_view text) {
    int depth = 0;
    for (size_t at = text.find('<'); at < text.size(); at = text.find('<', at)) {
        const auto markup = text.substr(at);
        if (markup.starts_with("<!--")) {
            at = SkipPast(text, at, "-->");
        } else if (markup.starts_with("<![CDATA[")) {
            at = SkipPast(text, at, "]]>");
        } else if (markup.starts_with("<?")) {
            at = SkipPast(text, at, "?>");
        } else if (markup.starts_with("<!")) {
            at = SkipPast(text, at, ">");
        } else if (markup.starts_with("</")) {
            depth = std::max(depth - 1, 0);
            at = SkipPast(text, at, ">");
        } else {
            // A start tag, whose attribute values may hold any character.
            char quote = '\0';
            size_t end = at + 1;
            for (; end < text.size() && (quote != '\0' || text[end] != '>'); ++end) {
                if (quote != '\0') {
                    quote = text[end] == quote ? '\0' : quote;
                } else if (text[end] == '"' || text[end] == '\'') {
                    quote = text[end];
                }
            }
            if (end < text.size() && text[end - 1] != '/' && ++depth > kMaxNesting) {
                return true;
            }
            at = end;
        }
    }
    return false;
}

std::string ReadShortVersion(const std::string& propertyList) {
    try {
        std::ifstream file(propertyList, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        if (!file || IsNestedTooDeeply(text)) {
            return {};
        }
        std::istringstream stream(text);
        boost::property_tree::ptree document;
        boost::property_tree::read_xml(stream, document);
        bool keySeen = false;
        for (const auto& [element, content] : document.get_child("plist.dict")) {
            if (element == "key" && content.data() == "CFBundleShortVersionString") {
                keySeen = true;
            } else if (element == "string" && keySeen) {
                return content.data();
            }
        }
    } catch (const std::exception&) {
        // Most machines have no such file.
    }
    return {};
}

}  // namespace

std::string GetVORNConnectVersion() {
    return ReadShortVersion("/Applications/VORN Connect.app/Contents/Info.plist");
}

std::string GetTELKSdkVersion() {
    return ReadShortVersion("/Library/Application Support/TELK/TELKSDK/TELKSDK.app/Contents/Info.plist");
}

}  // namespace wardline

namespace telk::callcontrol::sdk {
namespace {

using Version = std::pair<int, int>;  // Major and minor.

constexpr Version kSupportedConnect{6, 1};
constexpr Version kOldestSupportedSdk{10, 4};

std::optional<int> ToNumber(std::string_view digits) {
    int number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) {
        return std::nullopt;
    }
    return number;
}

// The digits before and between the first two dots that have only digits between them. Without such dots, or with a
// number that is missing or too large, the version is 0.0.
Version ParseVersion(std::string_view text) {
    constexpr auto kNone = std::string_view::npos;
    constexpr std::string_view kDigits = "0123456789";

    for (auto dot = text.find('.'); dot != kNone; dot = text.find('.', dot + 1)) {
        const auto next = text.find_first_not_of(kDigits, dot + 1);
        if (next != kNone && text[next] == '.') {
            const auto before = text.substr(0, dot);
            const auto nonDigit = before.find_last_not_of(kDigits);
            const auto first = ToNumber(nonDigit == kNone ? before : before.substr(nonDigit + 1));
            const auto second = ToNumber(text.substr(dot + 1, next - dot - 1));
            return first && second ? Version{*first, *second} : Version{};
        }
    }
    return {};
}

}  // namespace

OperatingMode GetSDKConnectInfo(ILogger& logger) {
    const auto log = [&](const std::string& text) { logger.WriteLog(LogLevel::Info, text); };

    if (const auto text = wardline::GetVORNConnectVersion(); !text.empty()) {
        log("[CCallControlInterface] Detected VORN Connect Version: " + text);
        const auto version = ParseVersion(text);
        if (version == kSupportedConnect) {
            log("[CCallControlInterface] Supported VORN Connect is installed: " + text);
            return OperatingMode::Companion;
        }
        if (version < kSupportedConnect) {
            log("[CCallControlInterface] Supported VORN Connect is not installed: " + text);
            return OperatingMode::Unsupported;
        }
    }
    if (const auto text = wardline::GetTELKSdkVersion(); !text.empty()) {
        log("[CCallControlInterface] Detected TELK SDK Version: " + text);
        if (ParseVersion(text) >= kOldestSupportedSdk) {
            log("[CCallControlInterface] Supported TELK SDK Version is installed: " + text);
            return OperatingMode::Companion;
        }
    }
    return OperatingMode::InProcess;
}

}  // namespace telk::callcontrol::sdk
