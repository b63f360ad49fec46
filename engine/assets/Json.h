#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/core/Color.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/core/Vector4.h>

// The engine's JSON serializer for plain records. The save game and every cloud document go through it, so
// its output is stable: the same record always gives the same text, keys in declaration order.
//
// A record declares its fields once, after the struct (in the struct's namespace):
//
//     struct ShipSlot { int level = 1; std::string alias; };
//     ENGINE_SERIALIZE(ShipSlot, level, alias)
//
// or, for private fields, inside the class:
//
//     class GameData {
//         ENGINE_SERIALIZE_MEMBERS(GameData, _playerLevel, _gold)
//         int _playerLevel = 1;
//         std::int64_t _gold = 0;
//     };
//
// A derived record lists its base first: ENGINE_SERIALIZE_DERIVED(Type, Base, fields...) (member form:
// ENGINE_SERIALIZE_MEMBERS_DERIVED). A derived class without its own declaration is not serializable, so
// its extra fields are never dropped silently.
//
// Keys are the field names exactly as written. Field kinds: bool, enums (as their underlying integer),
// every integer type (64-bit exact), float (shortest text that reads back to the same float), double,
// std::string, records, std::vector, std::array, std::map / std::unordered_map with std::string keys
// (objects; unordered maps in sorted key order), std::optional (null when empty), nlohmann::ordered_json
// (passed through), the engine's Vector2/3/4, Quaternion, Color, Color32 and Rect (objects keyed by their
// member names: {"x","y"}, {"r","g","b","a"}, {"x","y","width","height"}), and anything with a JsonAdapter.
// Non-finite floats have no JSON number: they are written as null, and null reads back into a float as NaN.
// A number too large for its float field is an error, like an integer out of its type's range.
//
// Reading: a key missing from the text keeps the field's current value, unknown keys are ignored, a value of
// the wrong type is an error naming the field ("ships[2].level: expected integer, got string"). The public
// readers change the target only when the whole text was read. Nothing here throws; nothing here logs
// either, because only the caller knows which document failed.
//
// Hooks, found by name:
//   void OnBeforeSerialize()  runs on a copy of the record just before it is written, so it may fill the
//                             record's own lists (the caller's object is not touched; a hooked type must be
//                             copyable). Outer records run it before their fields are written, so before
//                             inner ones.
//   OnAfterDeserialize()      runs after all of the record's fields were read (inner records first). It may
//                             return void or a JsonResult; a failure fails the whole read.

namespace engine {

// The outcome of reading JSON: ok, or the first error with the path of the field that caused it.
class JsonResult {
public:
    bool ok = true;
    // "ships[2].level: expected integer, got string"; empty when ok.
    std::string error;

    explicit operator bool() const { return ok; }

    static JsonResult Success() { return {}; }
    // An error without a path yet; the path is added by InField/AtIndex/AtKey as it travels outwards.
    static JsonResult Failure(std::string message);

    // Prefix the failing path with a field name, an array index or a map key.
    JsonResult& InField(std::string_view name);
    JsonResult& AtIndex(std::size_t index);
    JsonResult& AtKey(std::string_view key);

private:
    // Length of the path at the start of `error`; 0 while there is none.
    std::size_t pathLength_ = 0;

    void PrefixPath(std::string_view segment);
};

// Specialise to teach the serializer a new kind of value:
//
//     template <> struct engine::JsonAdapter<MyDict> {
//         static nlohmann::ordered_json ToValue(const MyDict& value);
//         static engine::JsonResult FromValue(const nlohmann::ordered_json& in, MyDict& out);
//     };
//
// FromValue may change `out` even when it fails: the public readers work on a copy. Inside an adapter, use
// Json::ToValue for the parts and Json::ReadInto (which does not copy) to read them, and add the part's
// place to a failure with InField/AtIndex/AtKey. An adapter takes priority over a field list.
template <typename T, typename Enable = void>
struct JsonAdapter {};

namespace json_detail {

using Value = nlohmann::ordered_json;

// The float nearest to `value` is written as a double whose shortest text is the float's shortest text.
double FloatToShortestDouble(float value);
JsonResult TypeMismatch(std::string_view expected, const Value& got);
JsonResult IntegerOutOfRange(std::string_view range, const Value& got);

template <typename>
inline constexpr bool kAlwaysFalse = false;

struct FieldProbe {
    template <typename F>
    void operator()(const char*, F&) const {}
};

class FieldNameCollector {
public:
    explicit FieldNameCollector(std::vector<std::string>& names) : names_(names) {}
    template <typename F>
    void operator()(const char* name, const F&) {
        names_.emplace_back(name);
    }

private:
    std::vector<std::string>& names_;
};

template <typename T>
concept Record = requires(T& t, const T& c, FieldProbe& probe) {
    EngineJsonVisitFields(t, probe);
    EngineJsonVisitFields(c, probe);
};

template <typename T>
concept HasAdapter = requires(const T& c, T& t, const Value& v) {
    { JsonAdapter<T>::ToValue(c) } -> std::convertible_to<Value>;
    { JsonAdapter<T>::FromValue(v, t) } -> std::same_as<JsonResult>;
};

template <typename T>
concept HasBeforeSerialize = requires(T& t) {
    t.OnBeforeSerialize();
};

template <typename T>
concept HasAfterDeserialize = requires(T& t) {
    t.OnAfterDeserialize();
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <typename V, typename H, typename E, typename A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <typename T>
struct IsUnorderedMap : std::false_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <typename T>
Value Write(const T& value);
template <typename T>
JsonResult Read(const Value& in, T& out);

class WriteVisitor {
public:
    explicit WriteVisitor(Value& object) : object_(object) {}

    template <typename F>
    void operator()(const char* name, const F& field) {
        object_[name] = Write(field);
    }

private:
    Value& object_;
};

class ReadVisitor {
public:
    explicit ReadVisitor(const Value& object) : object_(object) {}

    template <typename F>
    void operator()(const char* name, F& field) {
        if (!result_) return;
        const auto it = object_.find(name);
        if (it == object_.end()) return;
        result_ = Read(*it, field);
        if (!result_) result_.InField(name);
    }

    JsonResult TakeResult() { return std::move(result_); }

private:
    const Value& object_;
    JsonResult result_;
};

template <typename T>
JsonResult ReadInteger(const Value& in, T& out) {
    if (in.is_number_unsigned()) {
        const auto raw = in.get<std::uint64_t>();
        if (std::in_range<T>(raw)) {
            out = static_cast<T>(raw);
            return {};
        }
    } else if (in.is_number_integer()) {
        const auto raw = in.get<std::int64_t>();
        if (std::in_range<T>(raw)) {
            out = static_cast<T>(raw);
            return {};
        }
    } else if (in.is_number_float()) {
        // Other writers put whole numbers as 3.0; accept those, but never round a fraction away.
        const double raw = in.get<double>();
        if (!std::isfinite(raw) || std::trunc(raw) != raw) {
            return JsonResult::Failure("expected integer, got " + in.dump());
        }
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double highExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (raw >= low && raw < highExclusive) {
            out = static_cast<T>(raw);
            return {};
        }
    } else {
        return TypeMismatch("integer", in);
    }
    return IntegerOutOfRange(
        std::to_string(std::numeric_limits<T>::min()) + ", " + std::to_string(std::numeric_limits<T>::max()),
        in);
}

template <typename T>
Value WriteKind(const T& value) {
    if constexpr (HasAdapter<T>) {
        return JsonAdapter<T>::ToValue(value);
    } else if constexpr (Record<T>) {
        Value object = Value::object();
        WriteVisitor visitor(object);
        EngineJsonVisitFields(value, visitor);
        return object;
    } else if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(FloatToShortestDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Value(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) array.push_back(Write<typename T::value_type>(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Value object = Value::object();
        if constexpr (IsUnorderedMap<T>::value) {
            // Hash order changes between runs and library versions; sorted keys keep saves diffable.
            std::vector<const typename T::value_type*> entries;
            entries.reserve(value.size());
            for (const auto& entry : value) entries.push_back(&entry);
            std::sort(entries.begin(), entries.end(),
                      [](const auto* a, const auto* b) { return a->first < b->first; });
            for (const auto* entry : entries) object[entry->first] = Write(entry->second);
        } else {
            for (const auto& [key, element] : value) object[key] = Write(element);
        }
        return object;
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type is not serializable: declare its fields with ENGINE_SERIALIZE or specialise "
                      "engine::JsonAdapter");
    }
}

template <typename T>
JsonResult ReadKind(const Value& in, T& out) {
    if constexpr (HasAdapter<T>) {
        return JsonAdapter<T>::FromValue(in, out);
    } else if constexpr (Record<T>) {
        if (!in.is_object()) return TypeMismatch("object", in);
        ReadVisitor visitor(in);
        EngineJsonVisitFields(out, visitor);
        return visitor.TakeResult();
    } else if constexpr (std::is_same_v<T, Value>) {
        out = in;
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return TypeMismatch("boolean", in);
        out = in.get<bool>();
        return {};
    } else if constexpr (std::is_enum_v<T>) {
        // Any number that fits the underlying type is kept; whether it names a member is the game's check.
        std::underlying_type_t<T> raw{};
        JsonResult result = Read(in, raw);
        if (result) out = static_cast<T>(raw);
        return result;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, out);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (in.is_null()) {
            out = std::numeric_limits<T>::quiet_NaN();
            return {};
        }
        if (!in.is_number()) return TypeMismatch("number", in);
        const double raw = in.get<double>();
        // 1e39 does not fit a float; converting it anyway is undefined, so it is an error like any other.
        if (std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max())) {
            return JsonResult::Failure("number " + in.dump() + " is out of range");
        }
        out = static_cast<T>(raw);
        return {};
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return TypeMismatch("string", in);
        out = in.get_ref<const std::string&>();
        return {};
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
            return {};
        }
        if (!out) out.emplace();
        return Read(in, *out);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return TypeMismatch("array", in);
        T elements;
        elements.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            JsonResult result = Read(in[i], element);
            if (!result) return std::move(result.AtIndex(i));
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return {};
    } else if constexpr (IsStdArray<T>::value) {
        if (!in.is_array()) return TypeMismatch("array", in);
        if (in.size() != out.size()) {
            return JsonResult::Failure("expected array of " + std::to_string(out.size()) + " elements, got " +
                                       std::to_string(in.size()));
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            JsonResult result = Read(in[i], out[i]);
            if (!result) return std::move(result.AtIndex(i));
        }
        return {};
    } else if constexpr (IsStringMap<T>::value) {
        if (!in.is_object()) return TypeMismatch("object", in);
        T elements;
        for (auto it = in.begin(); it != in.end(); ++it) {
            typename T::mapped_type element{};
            JsonResult result = Read(it.value(), element);
            if (!result) return std::move(result.AtKey(it.key()));
            elements.insert_or_assign(it.key(), std::move(element));
        }
        out = std::move(elements);
        return {};
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type is not serializable: declare its fields with ENGINE_SERIALIZE or specialise "
                      "engine::JsonAdapter");
    }
}

template <typename T>
Value Write(const T& value) {
    if constexpr (HasBeforeSerialize<T>) {
        static_assert(std::is_copy_constructible_v<T>,
                      "OnBeforeSerialize runs on a copy: make the type copyable");
        T copy(value);
        copy.OnBeforeSerialize();
        return WriteKind(copy);
    } else {
        return WriteKind(value);
    }
}

template <typename T>
JsonResult Read(const Value& in, T& out) {
    JsonResult result = ReadKind(in, out);
    if constexpr (HasAfterDeserialize<T>) {
        if (result) {
            if constexpr (std::is_same_v<decltype(out.OnAfterDeserialize()), JsonResult>) {
                result = out.OnAfterDeserialize();
            } else {
                out.OnAfterDeserialize();
            }
        }
    }
    return result;
}

}  // namespace json_detail

// Entry points of the serializer; all stateless and safe to call from any thread.
class Json {
public:
    // The record as a JSON value, for nesting in documents.
    template <typename T>
    static nlohmann::ordered_json ToValue(const T& value) {
        return json_detail::Write(value);
    }

    // The record as compact text, or indented by 4 spaces with `prettyPrint`.
    template <typename T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        return Dump(ToValue(value), prettyPrint);
    }

    // Reads `value` into `target`; on any error `target` is left as it was.
    template <typename T>
    static JsonResult FromValue(const nlohmann::ordered_json& value, T& target) {
        T copy(target);
        JsonResult result = json_detail::Read(value, copy);
        if (result) target = std::move(copy);
        return result;
    }

    // Parses `text` and reads it into `target`; on any error `target` is left as it was.
    template <typename T>
    static JsonResult FromJson(std::string_view text, T& target) {
        nlohmann::ordered_json value;
        JsonResult result = Parse(text, value);
        if (!result) return result;
        return FromValue(value, target);
    }

    // Reads in place without the safety copy: for adapters and callers that already work on a copy.
    // On failure `target` may be partly changed.
    template <typename T>
    static JsonResult ReadInto(const nlohmann::ordered_json& value, T& target) {
        return json_detail::Read(value, target);
    }

    // The keys a record writes, base fields first, in declaration order. Readers of authored data use it to
    // catch typos in key names.
    template <typename T>
    requires json_detail::Record<T>
    static std::vector<std::string> FieldNames() {
        std::vector<std::string> names;
        json_detail::FieldNameCollector collector(names);
        const T probe{};
        EngineJsonVisitFields(probe, collector);
        return names;
    }

    // Every document is read within these bounds, whoever wrote it: deeper nesting would exhaust the stack
    // of whatever walks the value recursively, and a save or download must never need gigabytes.
    static constexpr std::size_t kMaxDepth = 256;
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxStringBytes = std::size_t{1} << 20;

    // Parses text into `out`; on any error `out` is untouched. Malformed text is an error with the
    // parser's position; a key twice in one object is an error naming the key and its object's path, and
    // so is a document beyond the bounds above.
    static JsonResult Parse(std::string_view text, nlohmann::ordered_json& out);
    // The same for readers that want their objects' keys sorted.
    static JsonResult Parse(std::string_view text, nlohmann::json& out);
    // Reads and parses a whole file; every error starts with the file's path. A file larger than a
    // document may be is refused before it is read.
    static JsonResult ParseFile(const std::filesystem::path& file, nlohmann::ordered_json& out);
    static JsonResult ParseFile(const std::filesystem::path& file, nlohmann::json& out);
    // Writes a value as text. Invalid UTF-8 in strings is replaced rather than failing the save.
    static std::string Dump(const nlohmann::ordered_json& value, bool prettyPrint = false);
};

}  // namespace engine

// ---- field list macros ----------------------------------------------------------------------------------

// Applies `macro` to each argument; enough rescans for well over 96 fields.
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_HELPER(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_HELPER

#define ENGINE_JSON_VISIT_FIELD(field) engineJsonVisitor(#field, engineJsonSelf.field);

// The visitor is constrained to the exact type, so a derived class never passes for its base.
#define ENGINE_JSON_VISIT_FUNCTION(prefix, Type, visitBase, ...)                                          \
    template <typename EngineJsonSelf, typename EngineJsonVisitor>                                        \
    requires std::is_same_v<std::remove_const_t<EngineJsonSelf>, Type> prefix void EngineJsonVisitFields( \
        EngineJsonSelf& engineJsonSelf, EngineJsonVisitor& engineJsonVisitor) {                           \
        (void)engineJsonSelf;                                                                             \
        (void)engineJsonVisitor;                                                                          \
        visitBase ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                              \
    }

#define ENGINE_JSON_VISIT_BASE(Base)                                                                         \
    EngineJsonVisitFields(                                                                                   \
        static_cast<std::conditional_t<std::is_const_v<EngineJsonSelf>, const Base, Base>&>(engineJsonSelf), \
        engineJsonVisitor);

// After the struct, in its namespace: ENGINE_SERIALIZE(ShipSlot, level, alias)
#define ENGINE_SERIALIZE(Type, ...) ENGINE_JSON_VISIT_FUNCTION(inline, Type, , __VA_ARGS__)
// After the struct, base fields first: ENGINE_SERIALIZE_DERIVED(WeaponIngameData, SharedCompositeData, ...)
#define ENGINE_SERIALIZE_DERIVED(Type, Base, ...) \
    ENGINE_JSON_VISIT_FUNCTION(inline, Type, ENGINE_JSON_VISIT_BASE(Base), __VA_ARGS__)
// Inside the class, in any access section; reaches private fields.
#define ENGINE_SERIALIZE_MEMBERS(Type, ...) ENGINE_JSON_VISIT_FUNCTION(friend, Type, , __VA_ARGS__)
#define ENGINE_SERIALIZE_MEMBERS_DERIVED(Type, Base, ...) \
    ENGINE_JSON_VISIT_FUNCTION(friend, Type, ENGINE_JSON_VISIT_BASE(Base), __VA_ARGS__)

namespace engine {

// The engine's value types travel as objects with their member names, the layout the save records expect.
ENGINE_SERIALIZE(Vector2, x, y)
ENGINE_SERIALIZE(Vector3, x, y, z)
ENGINE_SERIALIZE(Vector4, x, y, z, w)
ENGINE_SERIALIZE(Quaternion, x, y, z, w)
ENGINE_SERIALIZE(Color, r, g, b, a)
ENGINE_SERIALIZE(Color32, r, g, b, a)
ENGINE_SERIALIZE(Rect, x, y, width, height)

}  // namespace engine
