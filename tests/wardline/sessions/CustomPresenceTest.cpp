/*
 * Checks the parser of custom presence texts against a regular expression that serves as its
 * definition, then checks the fields it returns and its behaviour on very long input.
 */
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "wardline/sessions/CustomPresence.h"

namespace wardline {
namespace {

TEST(CustomPresence, EveryShortTextIsJudgedAsTheDefiningPatternDoes) {
    const std::regex pattern(R"(([^,\s]+$|),([^,\s]+),([^,\s]+))");
    std::vector<std::string> texts = {""};
    // Builds every text of up to six letters from the four below, 5461 with the empty one. The
    // list grows while it is walked, so the loop goes by index and copies the text: push_back may
    // move the elements.
    for (size_t next = 0; next < texts.size(); ++next) {
        const auto text = texts[next];
        ASSERT_EQ(ParseCustomPresence(text).has_value(), std::regex_search(text, pattern)) << '"' << text << '"';
        if (text.size() < 6) {
            for (const char letter : {'a', ',', ' ', '\n'}) {
                texts.push_back(text + letter);
            }
        }
    }
}

TEST(CustomPresence, TheFieldsAreTheFirstThreeWhereverTheMatchLies) {
    // The pattern matches only at ",d,e", since the space in "b c" rules out an earlier place. The
    // fields are still the first three between commas: "a", an empty one and "b c".
    const auto custom = ParseCustomPresence("a,,b c,d,e");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->name + "|" + custom->colour + "|" + custom->pattern, "a||b c");
}

TEST(CustomPresence, AHugeTextIsJudgedLikeAnyOther) {
    const std::string word(1'000'000, 'x');
    // One comma is too few, and a million commas have nothing between them, so both texts are
    // refused. The last text has two commas with a word after each.
    EXPECT_FALSE(ParseCustomPresence(word + "," + word));
    EXPECT_FALSE(ParseCustomPresence(std::string(1'000'000, ',')));
    EXPECT_TRUE(ParseCustomPresence(word + "," + word + ",1"));
}

}  // namespace
}  // namespace wardline
