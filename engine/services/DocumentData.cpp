/*
 * Combines writes with stored documents and converts the special time values carried inside their
 * JSON. ApplyWrite first resolves markers in the incoming data, if it was given a time, and only
 * then replaces or merges. The JSON adapter at the end goes through the same FieldValue functions,
 * so record fields and raw document data share one format.
 */
#include <engine/services/DocumentData.h>

#include <algorithm>

namespace engine::services {

namespace {

constexpr const char* kMarkerKey = "$serverTimestamp";
constexpr const char* kTimestampKey = "$timestamp";

// Works at every depth, through maps and arrays, and gives all markers of one write the same time.
void ResolveTimestamps(DocumentData& value, DateTime now) {
    if (FieldValue::IsServerTimestamp(value)) {
        value = FieldValue::TimestampValue(now);
        return;
    }
    if (value.is_object() || value.is_array()) {
        for (auto& element : value) ResolveTimestamps(element, now);
    }
}

// Merging {"a": {"y": 3}} into {"a": {"x": 1, "y": 2}} gives {"a": {"x": 1, "y": 3}}. Anything
// that is not a map on both sides, arrays included, is replaced whole.
void DeepMerge(DocumentData& into, const DocumentData& from) {
    for (const auto& [key, value] : from.items()) {
        auto it = into.find(key);
        // Markers and timestamps are objects too but count as single values. Merging a marker into
        // a stored timestamp key by key would leave an object with two keys, which neither check
        // recognises any more.
        const bool bothMaps = it != into.end() && it->is_object() && value.is_object() &&
                              !FieldValue::IsServerTimestamp(value) && !FieldValue::AsTimestamp(value) &&
                              !FieldValue::AsTimestamp(*it);
        if (bothMaps) {
            DeepMerge(*it, value);
        } else {
            into[key] = value;
        }
    }
}

}  // namespace

DocumentData FieldValue::ServerTimestamp() {
    DocumentData marker = DocumentData::object();
    marker[kMarkerKey] = true;
    return marker;
}

bool FieldValue::IsServerTimestamp(const DocumentData& value) {
    return value.is_object() && value.size() == 1 && value.contains(kMarkerKey);
}

// Relabels the ticks as UTC without converting them, so the caller must pass a time that is
// already UTC.
DocumentData FieldValue::TimestampValue(DateTime utc) {
    DocumentData out = DocumentData::object();
    out[kTimestampKey] = DateTime(utc.Ticks(), DateTimeKind::Utc).ToRoundTripString();
    return out;
}

std::optional<DateTime> FieldValue::AsTimestamp(const DocumentData& value) {
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto it = value.find(kTimestampKey);
    if (it == value.end() || !it->is_string()) return std::nullopt;
    return DateTime::ParseRoundTrip(it->get<std::string>());
}

std::vector<std::string> DocumentWrite::TouchedFields() const {
    // The name list decides here, not the data, because a named field absent from the data is
    // erased and so changes as well.
    if (kind == WriteKind::MergeFields) return fields;
    std::vector<std::string> out;
    if (data.is_object()) {
        for (const auto& [key, value] : data.items()) out.push_back(key);
    }
    return out;
}

DocumentData ApplyWrite(const std::optional<DocumentData>& stored, const DocumentWrite& write,
                        std::optional<DateTime> now) {
    DocumentData incoming = write.data.is_object() ? write.data : DocumentData::object();
    if (now) ResolveTimestamps(incoming, *now);
    if (write.kind == WriteKind::Set) return incoming;
    DocumentData result = stored && stored->is_object() ? *stored : DocumentData::object();
    if (write.kind == WriteKind::Merge) {
        DeepMerge(result, incoming);
    } else {
        // With {"a": 1, "b": 2} stored, data {"a": 5, "c": 9} and the names a and b, the result is
        // {"a": 5}: b is erased and c is ignored because it was not named.
        for (const std::string& field : write.fields) {
            auto it = incoming.find(field);
            if (it != incoming.end()) {
                result[field] = *it;
            } else {
                // A named field missing from the data is removed, as a merge of that field to nothing.
                result.erase(field);
            }
        }
    }
    return result;
}

DocumentData ParseDocumentText(std::string_view text) {
    DocumentData out;
    if (!Json::Parse(text, out)) return DocumentData(nlohmann::json::value_t::discarded);
    return out;
}

}  // namespace engine::services

namespace engine {

nlohmann::ordered_json JsonAdapter<services::Timestamp>::ToValue(const services::Timestamp& value) {
    if (!value.time) return services::FieldValue::ServerTimestamp();
    return services::FieldValue::TimestampValue(*value.time);
}

JsonResult JsonAdapter<services::Timestamp>::FromValue(const nlohmann::ordered_json& in,
                                                       services::Timestamp& out) {
    // A marker still unresolved in a cached document reads as an unset time, not as an error.
    if (in.is_null() || services::FieldValue::IsServerTimestamp(in)) {
        out.time.reset();
        return JsonResult::Success();
    }
    if (auto time = services::FieldValue::AsTimestamp(in)) {
        out.time = time;
        return JsonResult::Success();
    }
    return JsonResult::Failure("expected a timestamp");
}

}  // namespace engine
