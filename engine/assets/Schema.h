#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>

// What authored data must hold beyond its field types. A record read from a file under data/ declares its
// schema once, next to its field list:
//
//     struct EnemyKindData { std::string name; float speed = 0; int goldChance = 0; };
//     ENGINE_SERIALIZE(EnemyKindData, name, speed, goldChance)
//     ENGINE_SCHEMA(EnemyKindData, .mandatory = {"name", "speed"},
//                   .ranges = {{"speed", 0}, {"goldChance", 0, 100}})
//
// (designated members in the order everyFieldMandatory, mandatory, ranges, checks; a derived record uses
// ENGINE_SCHEMA_DERIVED(Type, Base, ...) to keep its base's rules.)
//
// Every authored read (Resources::Load and friends, DefinitionRegistry, the data-fed prefabs) holds the
// document to the schemas of the record and of every record inside it, at any depth:
//   - a key that is not a field is a warning naming the file and the key's path ("<file>: unknown key
//     'waves[2].enemyy' is ignored"): it is
//     ignored, as everywhere in the serializer, but it is most often a misspelt field;
//   - a mandatory key that is missing is an error ("waves[2].enemy: mandatory field is missing");
//   - a number outside its range is an error, for a number field and for each number of a list field;
//   - `checks` run on the record once it was read: references between lists, a level within its table. A
//     check names the failing field the way the serializer does, from the inside out:
//     Failure("unknown enemy kind").InField("enemy").AtIndex(2).InField("waves").
// A schema naming something that is not a field of its record is an error of its own, so a renamed field
// cannot leave its rules behind unnoticed. Save games and cloud documents do not go through this: they
// are read by Json::FromValue, which tolerates what older or newer versions wrote.

namespace engine {

// The closed range a number must lie in; leave out a bound that does not apply.
struct FieldRange {
    std::string field;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

template <typename T>
struct Schema {
    // For tables of numbers where a missing key would silently read as a default: every field is mandatory.
    bool everyFieldMandatory = false;
    // Keys every document of the record must have; the other fields keep the record's defaults.
    std::vector<std::string> mandatory = {};
    std::vector<FieldRange> ranges = {};
    std::vector<std::function<JsonResult(const T&)>> checks = {};
};

// The argument by which a record's schema is found (through argument-dependent lookup, in the record's
// namespace); exact, so a derived record never takes its base's schema for its own.
template <typename T>
struct SchemaTag {};

namespace schema_detail {

using Value = nlohmann::ordered_json;

template <typename T>
concept HasSchema = requires {
    { EngineJsonSchema(SchemaTag<T>{}) } -> std::same_as<const Schema<T>&>;
};

inline std::string JoinKey(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

inline std::string FormatBound(double value) {
    return fmt::format("{}", value);
}

inline JsonResult OutOfRange(double value, const FieldRange& range) {
    std::string rule;
    if (std::isinf(range.max)) {
        rule = "at least " + FormatBound(range.min);
    } else if (std::isinf(range.min)) {
        rule = "at most " + FormatBound(range.max);
    } else {
        rule = "between " + FormatBound(range.min) + " and " + FormatBound(range.max);
    }
    return JsonResult::Failure(FormatBound(value) + " is out of range: must be " + rule);
}

template <typename F>
JsonResult CheckRange(const F& value, const FieldRange& range) {
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
        const double number = static_cast<double>(value);
        // NaN (null in the text) lies in no range.
        if (!(number >= range.min && number <= range.max)) return OutOfRange(number, range);
        return {};
    } else if constexpr (json_detail::IsVector<F>::value || json_detail::IsStdArray<F>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            JsonResult result = CheckRange(value[i], range);
            if (!result) return std::move(result.AtIndex(i));
        }
        return {};
    } else if constexpr (json_detail::IsOptional<F>::value) {
        return value ? CheckRange(*value, range) : JsonResult{};
    } else {
        return JsonResult::Failure("the schema gives a range to a field that holds no numbers");
    }
}

template <typename T>
JsonResult Check(const Value& in, const T& value, const std::string& path,
                 std::vector<std::string>& warnings);

template <typename T>
JsonResult CheckRecord(const Value& in, const T& value, const std::string& path,
                       std::vector<std::string>& warnings) {
    std::vector<std::string> fields;
    json_detail::FieldNameCollector collector(fields);
    EngineJsonVisitFields(value, collector);
    auto isField = [&fields](std::string_view name) {
        for (const std::string& field : fields) {
            if (field == name) return true;
        }
        return false;
    };
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (!isField(it.key()))
            warnings.push_back("unknown key '" + JoinKey(path, it.key()) + "' is ignored");
    }
    if constexpr (HasSchema<T>) {
        const Schema<T>& schema = EngineJsonSchema(SchemaTag<T>{});
        if (schema.everyFieldMandatory) {
            for (const std::string& name : fields) {
                if (!in.contains(name)) {
                    return std::move(JsonResult::Failure("mandatory field is missing").InField(name));
                }
            }
        }
        for (const std::string& name : schema.mandatory) {
            if (!isField(name)) {
                return std::move(
                    JsonResult::Failure("the schema names a mandatory field the record does not have")
                        .InField(name));
            }
            if (!in.contains(name))
                return std::move(JsonResult::Failure("mandatory field is missing").InField(name));
        }
        for (const FieldRange& range : schema.ranges) {
            if (!isField(range.field)) {
                return std::move(
                    JsonResult::Failure("the schema gives a range to a field the record does not have")
                        .InField(range.field));
            }
        }
    }
    JsonResult result;
    auto visitor = [&](const char* name, const auto& field) {
        if (!result) return;
        const auto it = in.find(name);
        if (it != in.end()) result = Check(*it, field, JoinKey(path, name), warnings);
        if constexpr (HasSchema<T>) {
            for (const FieldRange& range : EngineJsonSchema(SchemaTag<T>{}).ranges) {
                if (result && range.field == name) result = CheckRange(field, range);
            }
        }
        if (!result) result.InField(name);
    };
    EngineJsonVisitFields(value, visitor);
    if (!result) return result;
    if constexpr (HasSchema<T>) {
        for (const auto& check : EngineJsonSchema(SchemaTag<T>{}).checks) {
            if (JsonResult failed = check(value); !failed) return failed;
        }
    }
    return {};
}

template <typename T>
JsonResult Check(const Value& in, const T& value, const std::string& path,
                 std::vector<std::string>& warnings) {
    if constexpr (json_detail::HasAdapter<T> || std::is_same_v<T, Value>) {
        // An adapter reads its own shape; passed-through JSON has none to check.
        return {};
    } else if constexpr (json_detail::Record<T>) {
        if (!in.is_object()) return {};
        return CheckRecord(in, value, path, warnings);
    } else if constexpr (json_detail::IsOptional<T>::value) {
        if (!value || in.is_null()) return {};
        return Check(in, *value, path, warnings);
    } else if constexpr (json_detail::IsVector<T>::value || json_detail::IsStdArray<T>::value) {
        if (!in.is_array() || in.size() != value.size()) return {};
        for (std::size_t i = 0; i < value.size(); ++i) {
            JsonResult result = Check(in[i], value[i], path + "[" + std::to_string(i) + "]", warnings);
            if (!result) return std::move(result.AtIndex(i));
        }
        return {};
    } else if constexpr (json_detail::IsStringMap<T>::value) {
        if (!in.is_object()) return {};
        for (auto it = in.begin(); it != in.end(); ++it) {
            const auto found = value.find(it.key());
            if (found == value.end()) continue;
            JsonResult result = Check(it.value(), found->second, path + "[\"" + it.key() + "\"]", warnings);
            if (!result) return std::move(result.AtKey(it.key()));
        }
        return {};
    } else {
        return {};
    }
}

// A derived record's schema: its base's rules (the base's fields are the derived record's too) and its own.
template <typename T, typename Base>
Schema<T> WithBase(Schema<T> own) {
    static_assert(std::is_base_of_v<Base, T>);
    const Schema<Base>& base = EngineJsonSchema(SchemaTag<Base>{});
    Schema<T> merged;
    merged.everyFieldMandatory = own.everyFieldMandatory || base.everyFieldMandatory;
    merged.mandatory = base.mandatory;
    merged.mandatory.insert(merged.mandatory.end(), own.mandatory.begin(), own.mandatory.end());
    merged.ranges = base.ranges;
    merged.ranges.insert(merged.ranges.end(), own.ranges.begin(), own.ranges.end());
    for (const auto& check : base.checks) {
        merged.checks.push_back([check](const T& value) { return check(static_cast<const Base&>(value)); });
    }
    merged.checks.insert(merged.checks.end(), own.checks.begin(), own.checks.end());
    return merged;
}

}  // namespace schema_detail

// Reading authored data: Json::FromValue, then the schemas. On an error `target` is left as it was and the
// error names the field's path; the unknown keys found are added to `warnings` (path and reason, without
// the file, which only the caller knows).
class AuthoredJson {
public:
    template <typename T>
    static JsonResult FromValue(const nlohmann::ordered_json& document, T& target,
                                std::vector<std::string>& warnings) {
        T copy(target);
        JsonResult result = Json::ReadInto(document, copy);
        if (!result) return result;
        std::vector<std::string> found;
        result = schema_detail::Check(document, copy, "", found);
        if (!result) return result;
        target = std::move(copy);
        warnings.insert(warnings.end(), found.begin(), found.end());
        return result;
    }
};

}  // namespace engine

// After the record's ENGINE_SERIALIZE, in the same namespace: ENGINE_SCHEMA(Type, .mandatory = {...}, ...)
#define ENGINE_SCHEMA(Type, ...)                                                       \
    inline const ::engine::Schema<Type>& EngineJsonSchema(::engine::SchemaTag<Type>) { \
        static const ::engine::Schema<Type> engineJsonSchema{__VA_ARGS__};             \
        return engineJsonSchema;                                                       \
    }
// A derived record (ENGINE_SERIALIZE_DERIVED) whose base has a schema: ENGINE_SCHEMA_DERIVED(Type, Base, ...)
// holds it to the base's rules and its own.
#define ENGINE_SCHEMA_DERIVED(Type, Base, ...)                                                  \
    inline const ::engine::Schema<Type>& EngineJsonSchema(::engine::SchemaTag<Type>) {          \
        static const ::engine::Schema<Type> engineJsonSchema =                                  \
            ::engine::schema_detail::WithBase<Type, Base>(::engine::Schema<Type>{__VA_ARGS__}); \
        return engineJsonSchema;                                                                \
    }
