// How the version probe reads a property list, whatever its bytes.
#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <boost/property_tree/xml_parser.hpp>
#include <gmock/gmock.h>

#include "sdk/frame/CompanionProbe.h"
#include "tests/sdk/frame/OnStack.h"
#include "tests/support/Applications.h"

namespace telk::test {
namespace {

using boost::property_tree::ptree;

constexpr char kHead[] = "<plist><dict><key>CFBundleShortVersionString</key><string>6.1.0</string>";
constexpr char kTail[] = "</dict></plist>";

size_t CountMarkup(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '<'));
}

std::string Repeat(const std::string& part, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// What the probe makes of this text at the companion application's path, read on a host's thread.
std::string Probe(const std::string& text) {
    const InstalledApplication connect(kVornConnect, text);
    std::string version;
    OnStack(kHostThreadStack, [&] { version = wardline::GetVORNConnectVersion(); });
    return version;
}

class CompanionProbeReading : public testing::Test {
protected:
    void SetUp() override {
        if (!IsSandboxed()) {
            GTEST_SKIP() << "needs application folders of its own";
        }
    }
};

// ThreadSanitizer fails its own checks once a thread is about 64Ki calls deep, and the parser and its tree go deeper
// than that on the deepest texts that the bound lets through; there the deepest texts are as deep as it can follow.
#if defined(__SANITIZE_THREAD__)
#define TELK_FOLLOWED_CALLS_ARE_FEW 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TELK_FOLLOWED_CALLS_ARE_FEW 1
#endif
#endif
#ifdef TELK_FOLLOWED_CALLS_ARE_FEW
constexpr size_t kDeepest = 8 * 1024;
#else
constexpr size_t kDeepest = wardline::kMaxMarkupInPropertyList;
#endif

TEST_F(CompanionProbeReading, TheDeepestTextsWithinTheBoundAreReadSafely) {
    const std::string cases[] = {
        Repeat("<a>", kDeepest),                                             // The parser nests once for each '<'.
        Repeat("<a b=\"1\">", kDeepest / 2) + Repeat("</a>", kDeepest / 2),  // And its tree once for every two.
    };
    for (const auto& text : cases) {
        EXPECT_EQ(Probe(text), "") << text.substr(0, 20) << " with " << CountMarkup(text);
    }
}

TEST_F(CompanionProbeReading, ATextWithMoreMarkupThanTheBoundReadsAsUnreadable) {
    const std::string shallow = std::string(kHead) + kTail;
    const auto padding = wardline::kMaxMarkupInPropertyList - CountMarkup(shallow);
    EXPECT_EQ(Probe(kHead + Repeat("<!---->", padding) + kTail), "6.1.0");
    EXPECT_EQ(Probe(kHead + Repeat("<!---->", padding + 1) + kTail), "");
}

// Builds documents out of the constructs that a reader of the markup other than the parser itself may take otherwise.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    std::string Document() {
        static const std::vector<std::string> kPrologues = {
            "",
            R"(<?xml version="1.0"?>)",
            R"(<!DOCTYPE plist [ <!ENTITY a ">"> <!-- ]>)",
            R"(<!DOCTYPE plist [ <!ENTITY a "<plist>"> ]>)",
            R"(<!DOCTYPE plist [ [<!-- ]] ]>)",
            "<!-- <plist> -->",
        };
        static const std::vector<std::string> kNames = {"array", "x\"", "a'", "<x", "<xmlattr", "d=", "q\"'"};
        static const std::vector<std::string> kAttributes = {
            "", " a=\"<b>\"", " a='>'", " a=\"</c>\"", " q=\"'\" r='\"'", " a=\"<!--\""};
        static const std::vector<std::string> kAside = {
            "<!-- <a> -->",
            "<![CDATA[<a><b>]]>",
            "<?pi <a> ?>",
            "<!DOCTYPE x [ <!ENTITY a \"<a>\"> ]>",
            "<!ENTITY x \">\">",
            "]]>",
            "-->",
            "a > b",
            "<e/>",
            "<e f=\"</g>\"/>",
            "<!-- </z> -->",
            "<!-- -->",
        };
        const size_t deepest[] = {3, 30, 31, 32, 33, 40, 300, 3000};
        const auto target = deepest[Pick(std::size(deepest))];

        auto text = kPrologues[Pick(kPrologues.size())] + kHead;
        std::vector<std::string> open;
        while (open.size() < target) {
            if (Pick(4) == 0) {
                text += kAside[Pick(kAside.size())];
            }
            open.push_back(kNames[Pick(kNames.size())]);
            text += "<" + open.back() + kAttributes[Pick(kAttributes.size())] + ">";
        }
        const bool unclosed = Pick(8) == 0;
        while (!open.empty() && !(unclosed && open.size() == target / 2)) {
            if (Pick(4) == 0) {
                text += kAside[Pick(kAside.size())];
            }
            text += Pick(2) == 0 ? "</" + open.back() + ">" : "</x>";
            open.pop_back();
        }
        return text + kTail;
    }

private:
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

    std::mt19937 m_random;
};

// The levels of the tree, and those of its elements alone: attributes, comments and texts are none.
std::pair<size_t, size_t> Depths(const ptree& document) {
    namespace xml = boost::property_tree::xml_parser;
    size_t levels = 0;
    size_t elements = 0;
    struct Node {
        const ptree* tree;
        size_t level;
        std::optional<size_t> element;
    };
    std::vector<Node> pending{{&document, 0, 0}};
    while (!pending.empty()) {
        const auto node = pending.back();
        pending.pop_back();
        levels = std::max(levels, node.level);
        elements = std::max(elements, node.element.value_or(0));
        for (const auto& [name, child] : *node.tree) {
            const bool isElement = node.element && name != xml::xmlattr<std::string>() &&
                                   name != xml::xmlcomment<std::string>() && name != xml::xmltext<std::string>();
            pending.push_back({&child, node.level + 1, isElement ? std::optional(*node.element + 1) : std::nullopt});
        }
    }
    return {levels, elements};
}

TEST_F(CompanionProbeReading, NothingNestsPastWhatTheBoundAllowsWhateverTheMarkup) {
    Generator generator(16);
    int read = 0;
    int tooDeep = 0;
    for (int i = 0; i < 400; ++i) {
        const auto text = generator.Document();
        const auto markup = CountMarkup(text);

        // The parser's own reading, on a stack that holds it.
        std::optional<std::pair<size_t, size_t>> depths;
        std::string version;
        OnStack(size_t{256} << 20, [&] {
            try {
                std::istringstream stream(text);
                ptree document;
                boost::property_tree::read_xml(stream, document);
                depths = Depths(document);
                version = document.get("plist.dict.string", "");
            } catch (const std::exception&) {
            }
        });
        if (depths) {
            const auto [levels, elements] = *depths;
            EXPECT_LE(levels, (markup + 1) / 2 + 2) << text.substr(0, 200);
            const bool refused = elements > 32;
            (refused ? tooDeep : read) += version.empty() ? 0 : 1;
            EXPECT_EQ(Probe(text), refused ? "" : version) << elements << " levels in " << text.substr(0, 200);
        } else {
            EXPECT_EQ(Probe(text), "") << text.substr(0, 200);
        }
    }
    // The documents reach both sides of the limit.
    EXPECT_GT(read, 20);
    EXPECT_GT(tooDeep, 20);
}

}  // namespace
}  // namespace telk::test
