#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "jov/base/exception.h"
#include "jov/base/result.h"
#include "jov/tables/battery_enums.h"
#include "jov/tables/enum_string_map.h"
#include "jov/tables/firmware_enums.h"
#include "jov/tables/setting_values.h"

namespace vorn::jov {
namespace {

using Results = EnumStringMap<result_e>;

auto ThrowsInvalidParameter(const std::string& message) {
    return testing::Throws<jov_exception>(
        testing::AllOf(testing::Property(&jov_exception::code, result_e::InvalidParameter),
                       testing::Property(&jov_exception::message, message)));
}

template <typename E>
std::string text_of(std::int32_t value) {
    return EnumStringMap<E>::to_string_with_fallback(static_cast<E>(value));
}

// Expects every row to come back from its text, which fails when two rows share a value by mistake.
template <typename E>
void expect_own_texts(const std::vector<std::string>& texts, std::size_t count) {
    EXPECT_EQ(texts.size(), count);
    for (const std::string& text : texts) {
        EXPECT_EQ(EnumStringMap<E>::to_string(EnumStringMap<E>::to_enum(text)), text);
    }
}

TEST(EnumStringMap, ConvertsEveryRowOfTheLongTablesBothWays) {
#define TEXT_OF_ROW(name, value) #name,
    expect_own_texts<result_e>({JOV_RESULT_ROWS(TEXT_OF_ROW)}, 125);
    expect_own_texts<device_feature_e>({JOV_DEVICE_FEATURE_ROWS(TEXT_OF_ROW)}, 146);
    expect_own_texts<feature_value_e>({JOV_FEATURE_VALUE_ROWS(TEXT_OF_ROW)}, 257);
    expect_own_texts<brask_errors_e>({JOV_BRASK_ERRORS_ROWS(TEXT_OF_ROW)}, 33);
#undef TEXT_OF_ROW
}

TEST(EnumStringMap, NamesAValueOrSpellsOutItsNumber) {
    EXPECT_EQ(text_of<result_e>(65539), "UsageNotFound");
    EXPECT_EQ(text_of<result_e>(1014), "(unknown value 1014/0x3f6)");
    EXPECT_EQ(text_of<result_e>(-1), "(unknown value -1/0xffffffff)");
    EXPECT_EQ(text_of<battery_status_t::state_e>(64), "ErrorCharging");
    EXPECT_EQ(text_of<battery_status_t::state_e>(200), "(unknown value 200/0xc8)");
    EXPECT_EQ(text_of<brask_errors_e>(0xFFFF), "I2cReadError");
    EXPECT_EQ(text_of<brask_errors_e>(0xFFFD), "(unknown value 65533/0xfffd)");
    EXPECT_EQ(text_of<feature_value_e>(0x23F), "LEDColorOff");
    EXPECT_EQ(text_of<feature_value_e>(0x234), "(unknown value 564/0x234)");
}

TEST(EnumStringMap, MatchesTextsExactlyAndPerTable) {
    EXPECT_EQ(EnumStringMap<feature_value_e>::to_enum("RingtoneOFF"), feature_value_e{0x581});
    EXPECT_EQ(EnumStringMap<feature_value_e>::to_enum("RingtoneOff"), feature_value_e{0x841});
    EXPECT_EQ(EnumStringMap<feature_value_e>::to_enum("AutoLink"), feature_value_e{0x805});
    EXPECT_EQ(EnumStringMap<device_feature_e>::to_enum("AutoLink"), device_feature_e{0x530});

    for (const std::string& text : std::vector<std::string>{"", "success", "Success ", "Succes", {"Success\0", 8}}) {
        result_e value = result_e::IoBusy;
        EXPECT_FALSE(Results::try_to_enum(text, value)) << text;
        EXPECT_EQ(value, result_e::IoBusy);
    }
}

TEST(EnumStringMap, ThrowsForWhatIsNotInTheTable) {
    EXPECT_THAT([] { Results::to_enum("success"); },
                ThrowsInvalidParameter("No enumeration value for string success in N4vorn3jov8result_eE"));
    EXPECT_THAT([] { Results::to_string(result_e{1014}); },
                ThrowsInvalidParameter("Unknown enumeration value 1014 in N4vorn3jov8result_eE"));
}

TEST(EnumStringMap, KeepsTheFirstTextOfARepeatedValue) {
    using Values = EnumStringMap<fw_update_value_e>;

    EXPECT_EQ(Values::to_string(fw_update_value_e::BackgroundUpdateDefault), "AutomaticBackgroundUpdate");
    EXPECT_EQ(Values::to_string(fw_update_value_e::CanSkipComponentsDefault), "SkipComponents");
    fw_update_value_e value{};
    EXPECT_FALSE(Values::try_to_enum("BackgroundUpdateDefault", value));
}

TEST(EnumStringMap, GivesThreadsThatRaceForTheFirstLookupTheSameText) {
    std::vector<const std::string*> texts(8);
    std::vector<std::thread> threads;
    for (const std::string*& text : texts) {
        threads.emplace_back([&text] { text = &Results::to_string(result_e::IoAborted); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_THAT(texts, testing::Each(texts.front()));
    EXPECT_EQ(*texts.front(), "IoAborted");
}

}  // namespace
}  // namespace vorn::jov
