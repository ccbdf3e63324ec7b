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
#include <vector>

#include <pthread.h>

#include <boost/property_tree/xml_parser.hpp>

namespace wardline {
namespace {

// A property list of an application nests three levels; this leaves room for what it may add. Deeper ones read as
// unreadable.
constexpr size_t kMaxNesting = 32;

// The parser recurses once for each level of elements, and so do the building and the freeing of its tree. An element
// opens only at a '<', so however the markup is read, the parser nests at most once for each '<' in the text. Its tree
// is built only from a text that it read to the end, in which every element that holds another ends at a '<' of its
// own, so the tree nests at most once for every two, plus the two levels of an element's attributes. The reading runs
// on a thread of its own whose stack is sized for that, since the host's thread may have a small one: these cover one
// '<' with a wide margin even in an unoptimised, instrumented build, and what the reading needs besides.
constexpr size_t kStackPerMarkup = size_t{3} << 10;
constexpr size_t kStackBase = size_t{1} << 20;
constexpr size_t kStackGranule = size_t{1} << 20;

// Elements nest deeper than kMaxNesting. The walk keeps its own stack, so it needs none of the thread's.
bool IsNestedTooDeeply(const boost::property_tree::ptree& document) {
    namespace xml = boost::property_tree::xml_parser;
    const auto isElement = [](const std::string& name) {
        // No element's name holds a '>'.
        return name != xml::xmlattr<std::string>() && name != xml::xmlcomment<std::string>() &&
               name != xml::xmltext<std::string>();
    };
    std::vector<std::pair<const boost::property_tree::ptree*, size_t>> pending{{&document, 0}};
    while (!pending.empty()) {
        const auto [tree, depth] = pending.back();
        pending.pop_back();
        for (const auto& [name, child] : *tree) {
            if (!isElement(name)) {
                continue;
            }
            if (depth + 1 > kMaxNesting) {
                return true;
            }
            pending.emplace_back(&child, depth + 1);
        }
    }
    return false;
}

std::string ParseShortVersion(const std::string& text) {
    try {
        std::istringstream stream(text);
        boost::property_tree::ptree document;
        boost::property_tree::read_xml(stream, document);
        if (IsNestedTooDeeply(document)) {
            return {};
        }
        bool keySeen = false;
        for (const auto& [element, content] : document.get_child("plist.dict")) {
            if (element == "key" && content.data() == "CFBundleShortVersionString") {
                keySeen = true;
            } else if (element == "string" && keySeen) {
                return content.data();
            }
        }
    } catch (const std::exception&) {
        // Not well-formed, or not a property list.
    }
    return {};
}

struct Reading {
    const std::string& text;
    std::string version;
};

void* ParseOnItsThread(void* reading) {
    auto& ours = *static_cast<Reading*>(reading);
    ours.version = ParseShortVersion(ours.text);
    return nullptr;
}

// Parses on a thread whose stack holds as many levels as the text has '<'; empty when there is no such thread.
std::string ParseOnStackFor(const std::string& text, size_t markup) {
    const auto stack = (kStackBase + markup * kStackPerMarkup + kStackGranule - 1) / kStackGranule * kStackGranule;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return {};
    }
    Reading reading{text, {}};
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stack) == 0 &&
                         pthread_create(&thread, &attributes, ParseOnItsThread, &reading) == 0;
    pthread_attr_destroy(&attributes);
    if (started) {
        pthread_join(thread, nullptr);
    }
    return std::move(reading.version);
}

std::string ReadShortVersion(const std::string& propertyList) {
    try {
        std::ifstream file(propertyList, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const auto markup = static_cast<size_t>(std::count(text.begin(), text.end(), '<'));
        if (!file || markup > kMaxMarkupInPropertyList) {
            return {};
        }
        return ParseOnStackFor(text, markup);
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
