/*
 * Gives plain C++ data the form of reference-counted objects: one template pairs a type name with
 * its content, and MakeValue turns a Property into such an object. Containers hold Refs, so they
 * keep their elements alive.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/control/Connection.h"
#include "platform/corefoundation/Object.h"

namespace telk::standin {

// A CoreFoundation value: a type name and the plain data behind it.
template <const char* Name, typename Content>
struct Value final : Object {
    explicit Value(Content initial = {}) : Object(Name), content(std::move(initial)) {}

    Content content;
};

// Each name is an array with its own address, which keeps the types apart: Array and Set hold the
// same content yet are different classes.
inline constexpr char kStringType[] = "CFString";
inline constexpr char kNumberType[] = "CFNumber";
inline constexpr char kDataType[] = "CFData";
inline constexpr char kArrayType[] = "CFArray";
inline constexpr char kSetType[] = "CFSet";
inline constexpr char kDictionaryType[] = "CFDictionary";

using String = Value<kStringType, std::string>;  // In UTF-8.
using Number = Value<kNumberType, std::int64_t>;
using Data = Value<kDataType, Bytes>;
using Array = Value<kArrayType, std::vector<Ref<Object>>>;
using Set = Value<kSetType, std::vector<Ref<Object>>>;
using Dictionary = Value<kDictionaryType, std::map<std::string, Ref<Object>>>;

Ref<Object> MakeValue(const Property& property);

}  // namespace telk::standin
