#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/core/Clock.h>

namespace engine::services {

// A document's fields, in the order they were written.
using DocumentData = nlohmann::ordered_json;

// Special field values understood by the store.
class FieldValue {
public:
    // Replaced by the store's own clock when the write reaches it; reads before that see it unresolved.
    static DocumentData ServerTimestamp();
    static bool IsServerTimestamp(const DocumentData& value);
    // How a resolved server time is stored: {"$timestamp": round-trip UTC text}.
    static DocumentData TimestampValue(DateTime utc);
    static std::optional<DateTime> AsTimestamp(const DocumentData& value);
};

// A record field that holds the store's time: written as the server-timestamp marker while unset, read
// back as the time the store put in.
struct Timestamp {
    std::optional<DateTime> time;
};

// How a write combines with what is stored.
enum class WriteKind {
    Set,          // replace the whole document
    Merge,        // merge all given fields; maps are merged field by field, other fields kept
    MergeFields,  // copy only the named top-level fields from the given data, others kept
};

struct DocumentWrite {
    std::string path;  // "collection/doc[/collection/doc...]"
    WriteKind kind = WriteKind::Set;
    DocumentData data = DocumentData::object();
    std::vector<std::string> fields;  // for MergeFields

    // The top-level fields this write can change (all of them for Set).
    std::vector<std::string> TouchedFields() const;
};

// Applies a write to a stored document (or to none): the result the store keeps. The server-timestamp
// marker is replaced by `now` when given, and kept as it is otherwise (the local cache before the store
// has answered).
DocumentData ApplyWrite(const std::optional<DocumentData>& stored, const DocumentWrite& write,
                        std::optional<DateTime> now);

// Reads stored or received document text within the engine's JSON bounds (depth, size, duplicate keys);
// anything refused comes back as a discarded value, which every caller already treats as corrupt.
DocumentData ParseDocumentText(std::string_view text);

}  // namespace engine::services

namespace engine {
template <>
struct JsonAdapter<services::Timestamp> {
    static nlohmann::ordered_json ToValue(const services::Timestamp& value);
    static JsonResult FromValue(const nlohmann::ordered_json& in, services::Timestamp& out);
};
}  // namespace engine
