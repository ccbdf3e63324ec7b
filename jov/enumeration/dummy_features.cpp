/*
 * Defines two settings that read and write plain fields of a DummyProtocol. Each is a table entry
 * built by make_feature, whose get and set are given the protocol to work on with each call, so
 * the entries themselves hold no state.
 */
#include "jov/enumeration/dummy_features.h"

namespace vorn::jov {
namespace {

// The field is a template argument so that the lambdas need no capture; only then do they convert
// to the plain function pointers in dummy_feature_t.
template <feature_value_e DummyProtocol::*Field>
constexpr dummy_feature_t make_feature(device_feature_e feature, lock_mechanism_e lock, feature_value_e first,
                                       feature_value_e second) {
    return {.feature = feature,
            .description = {.lock = lock},
            .allowed_values = {first, second},
            .get =
                [](DummyProtocol& protocol, setting_value_t& value) {
                    value = protocol.*Field;
                    return result_e::Success;
                },
            .set =
                [](DummyProtocol& protocol, const setting_value_t& value) {
                    // std::get throws before the assignment, so a value of the wrong type leaves
                    // the field as it was. The value is not compared with allowed_values here.
                    protocol.*Field = std::get<feature_value_e>(value);
                    return result_e::Success;
                }};
}

}  // namespace

// A constexpr variable would be local to this file; the extern declaration in the header is what
// makes it visible to others.
constexpr dummy_feature_t audio_limiter =
    make_feature<&DummyProtocol::audio_limiter>(device_feature_e::AudioLimiter, lock_mechanism_e::none,
                                                feature_value_e::AudioLimiterDisabled, feature_value_e::AudioLimiterEU);

constexpr dummy_feature_t voiceprompts_lockable = make_feature<&DummyProtocol::voiceprompts_lockable>(
    device_feature_e::VoicePrompts, lock_mechanism_e::mmi, feature_value_e::VoicePromptsEnabled,
    feature_value_e::VoicePromptsDisabled);

}  // namespace vorn::jov
