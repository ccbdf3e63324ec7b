/*
 * Implements CoreFoundation's strings, numbers, data, arrays, sets, dictionaries and UUIDs as
 * reference-counted objects around a C++ value. MakeValue turns a device's Property tree into such
 * objects, while Constant hands out shared ones that are never destroyed. The CF functions find
 * the object behind a reference with As, which ends the process if it is dead or of another type.
 * What the getters return is borrowed: no reference is added for the caller.
 */
#include "platform/corefoundation/Values.h"

#include <algorithm>
#include <cstring>

#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

constexpr char kUuidType[] = "CFUUID";
using Uuid = Value<kUuidType, UInt8>;

// Has one overload for each alternative of Property::value. The new object's first reference goes
// to the caller, and MakeValue adopts it.
struct ValueMaker {
    Object* operator()(std::int64_t number) const { return new Number(number); }
    Object* operator()(const std::string& text) const { return new String(text); }
    Object* operator()(const Bytes& bytes) const { return new Data(bytes); }

    Object* operator()(const std::vector<Property>& items) const {
        auto* array = new Array;
        for (const Property& item : items) {
            // The returned Ref moves into the array, which thus holds the item's only reference.
            // Nested arrays and dictionaries are built by recursion.
            array->content.push_back(MakeValue(item));
        }
        return array;
    }

    Object* operator()(const Properties& entries) const {
        auto* dictionary = new Dictionary;
        for (const auto& [key, entry] : entries) {
            dictionary->content.emplace(key, MakeValue(entry));
        }
        return dictionary;
    }
};

// The one immortal object with that content.
template <typename T, typename Key>
T* Constant(const Key& key) {
    struct Constants {
        std::shared_mutex mutex;
        std::map<decltype(T::content), T*, std::less<>> objects;  // Guarded by mutex.
    };
    // A static local belongs to one instantiation, so strings and UUIDs have tables of their own.
    static NoDestructor<Constants> constants;
    // A constant that exists already needs only the shared lock. That lock ends with the if
    // statement, before the exclusive one is taken.
    if (const std::shared_lock lock(constants->mutex); constants->objects.contains(key)) {
        return constants->objects.find(key)->second;
    }
    const std::unique_lock lock(constants->mutex);
    // Another thread may have added the key between the two locks. Then added is false and that
    // thread's object is returned.
    auto [found, added] = constants->objects.try_emplace(decltype(T::content)(key), nullptr);
    if (added) {
        found->second = new T(found->first);
        // Done before the lock is released, so no other thread can meet the object while it still
        // counts references.
        found->second->MakeConstant();
    }
    return found->second;
}

// Calls the visitor with the bytes of each character and the UTF-16 units that it takes, until it answers false.
template <typename Visitor>
void ForEachCharacter(std::string_view utf8, Visitor visit) {
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        // The lead byte tells the length: the euro sign is E2 82 AC, and 0xE2 gives 3. Characters
        // of four bytes lie above U+FFFF and need a surrogate pair in UTF-16, hence the 2 units
        // below.
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Near the end substr may return less than size, so a text that breaks off inside a
        // character still ends the loop properly.
        const std::string_view character = utf8.substr(0, size);
        if (!visit(character, size == 4 ? 2 : 1)) {
            return;
        }
        utf8.remove_prefix(character.size());
    }
}

// Keeps the low bits and tells whether the number survived: 300 stored as SInt8 leaves 44 and
// answers false. Copying bytes spares the target any alignment.
template <typename T>
Boolean Store(std::int64_t number, void* target) {
    const auto cut = static_cast<T>(number);
    std::memcpy(target, &cut, sizeof cut);
    return cut == number;
}

// Gives the same id as CFGetTypeID, which returns the address of the object's type name.
CFTypeID TypeId(const char* type) {
    return reinterpret_cast<std::uintptr_t>(type);
}

}  // namespace

Ref<Object> MakeValue(const Property& property) {
    return Ref<Object>::Adopt(std::visit(ValueMaker(), property.value));
}

}  // namespace telk::standin

using namespace telk::standin;

// The contents do not matter, since CFDictionaryCreateMutable ignores both tables.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};

CFStringRef CFStandInConstantString(const char* text) {
    return ToClient<CFStringRef>(Constant<String>(std::string_view(text)));
}

CFTypeID CFStringGetTypeID() {
    return TypeId(kStringType);
}

// Counts UTF-16 units although the content is UTF-8. One character each of one, two and four bytes
// makes 7 bytes but a length of 4.
CFIndex CFStringGetLength(CFStringRef string) {
    CFIndex length = 0;
    ForEachCharacter(As<String>(string).content, [&](std::string_view /*character*/, CFIndex units) {
        length += units;
        return true;
    });
    return length;
}

// Returns the UTF-16 units converted and stores the bytes they take in used. A null buffer only
// measures, whatever the capacity. No terminating zero is written.
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, UInt8 /*lossByte*/,
                         Boolean /*externalRepresentation*/, UInt8* buffer, CFIndex capacity, CFIndex* used) {
    if (encoding != kCFStringEncodingUTF8 || range.location != 0 || range.length != CFStringGetLength(string)) {
        Misuse("only a whole string can be converted, and only to UTF-8");
    }
    CFIndex converted = 0;
    CFIndex size = 0;
    ForEachCharacter(As<String>(string).content, [&](std::string_view character, CFIndex units) {
        if (buffer != nullptr) {
            // Characters are never split. With a capacity of 4, three characters of 1, 2 and 2
            // bytes stop after the second, so used is 3 and the result 2.
            if (size + std::ssize(character) > capacity) {
                return false;
            }
            std::copy(character.begin(), character.end(), buffer + size);
        }
        size += std::ssize(character);
        converted += units;
        return true;
    });
    if (used != nullptr) {
        *used = size;
    }
    return converted;
}

CFTypeID CFNumberGetTypeID() {
    return TypeId(kNumberType);
}

// A type other than kCFNumberSInt8Type is read as 32 bits, so value must point to that many.
CFNumberRef CFNumberCreate(CFAllocatorRef /*allocator*/, CFNumberType type, const void* value) {
    return ToClient<CFNumberRef>(new Number(type == kCFNumberSInt8Type ? *static_cast<const SInt8*>(value)
                                                                       : *static_cast<const SInt32*>(value)));
}

// The target is written even when the answer is false, and then holds the cut number.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value) {
    const std::int64_t content = As<Number>(number).content;
    return type == kCFNumberSInt8Type ? Store<SInt8>(content, value) : Store<SInt32>(content, value);
}

CFTypeID CFDataGetTypeID() {
    return TypeId(kDataType);
}

CFIndex CFDataGetLength(CFDataRef data) {
    return std::ssize(As<Data>(data).content);
}

// Points into the object, so it is good only while the caller keeps the data alive.
const UInt8* CFDataGetBytePtr(CFDataRef data) {
    return As<Data>(data).content.data();
}

CFTypeID CFArrayGetTypeID() {
    return TypeId(kArrayType);
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    return std::ssize(As<Array>(array).content);
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    // Checked before the interception, so a bad index ends the process even when a failure was
    // ordered.
    if (index < 0 || index >= CFArrayGetCount(array)) {
        Misuse("an index outside its array");
    }
    return Intercept(__func__) ? nullptr : As<Array>(array).content[index].Get();
}

CFIndex CFSetGetCount(CFSetRef set) {
    return std::ssize(As<Set>(set).content);
}

// The array must have room for as many pointers as CFSetGetCount reports.
void CFSetGetValues(CFSetRef set, const void** values) {
    for (const auto& item : As<Set>(set).content) {
        *values++ = item.Get();
    }
}

CFTypeID CFDictionaryGetTypeID() {
    return TypeId(kDictionaryType);
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef /*allocator*/, CFIndex /*capacity*/,
                                                 const CFDictionaryKeyCallBacks* /*keyCallBacks*/,
                                                 const CFDictionaryValueCallBacks* /*valueCallBacks*/) {
    return Intercept(__func__) ? nullptr : ToClient<CFMutableDictionaryRef>(new Dictionary);
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    // The key's text is copied, so the key object is not retained and equal strings name one
    // entry. The new Ref retains the value, and a value that it replaces is released.
    As<Dictionary>(dictionary).content[As<String>(key).content] = Ref(Object::At(value));
}

// Answers null for a key that is absent.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key) {
    const auto& entries = As<Dictionary>(dictionary).content;
    const auto found = entries.find(As<String>(key).content);
    return found == entries.end() ? nullptr : found->second.Get();
}

// The same number gives the same object each time, and releasing it has no effect.
CFUUIDRef CFStandInConstantUUID(UInt8 number) {
    return ToClient<CFUUIDRef>(Constant<Uuid>(number));
}

// The number becomes the first byte, and the remaining ones are zero.
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
    return {{As<Uuid>(uuid).content}};
}
