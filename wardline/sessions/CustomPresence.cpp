/*
 * Tells a custom presence from a plain one, then cuts its first three fields off the front.
 */
#include "wardline/sessions/CustomPresence.h"

#include <algorithm>

namespace wardline {
namespace {

constexpr auto kNone = std::string_view::npos;
constexpr std::string_view kEndsAWord = ", \t\n\v\f\r";

bool IsCustom(std::string_view text) {
    for (auto comma = text.find(','); comma != kNone; comma = text.find(',', comma + 1)) {
        const auto end = text.find_first_of(kEndsAWord, comma + 1);
        // In "Busy,red,blink" the commas at 4 and 8 enclose "red", and a "b" follows, so it is
        // custom; "Busy, red" is not.
        if (end != kNone && end > comma + 1 && text[end] == ',' && end + 1 < text.size() &&
            kEndsAWord.find(text[end + 1]) == kNone) {
            return true;
        }
    }
    return false;
}

std::string TakeField(std::string_view& text) {
    const auto field = text.substr(0, text.find(','));
    // A last field has no comma after it, so the minimum keeps the cut within the text.
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return std::string(field);
}

}  // namespace

std::optional<CustomPresence> ParseCustomPresence(std::string_view text) {
    if (!IsCustom(text)) {
        return std::nullopt;
    }
    // Braces evaluate left to right, so the fields come off in order.
    return CustomPresence{TakeField(text), TakeField(text), TakeField(text)};
}

}  // namespace wardline
