#pragma once

#include <string>
#include <utility>

#include <engine/assets/Json.h>
#include <engine/services/DocumentData.h>

namespace engine::services {

// A document as read at one moment. A missing document is a snapshot whose exists() is false, not a
// failure; converting it to a record is.
class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    DocumentSnapshot(std::string path, bool exists, DocumentData data, bool fromCache)
        : path_(std::move(path)), exists_(exists), data_(std::move(data)), fromCache_(fromCache) {}

    const std::string& path() const { return path_; }
    // The last segment of the path.
    std::string id() const;
    bool exists() const { return exists_; }
    // Read from the offline cache rather than from the store.
    bool isFromCache() const { return fromCache_; }
    // The raw fields, in stored order (empty when missing).
    const DocumentData& ToDictionary() const { return data_; }

    // Reads the fields into a record by field name (the engine's JSON serializer); fails for a missing
    // document or a field of the wrong kind, naming the document. `out` changes only on success.
    template <class T>
    JsonResult ConvertTo(T& out) const {
        if (!exists_) return JsonResult::Failure("document '" + path_ + "' does not exist");
        JsonResult result = Json::FromValue(data_, out);
        if (!result) result.error = "document '" + path_ + "': " + result.error;
        return result;
    }

private:
    std::string path_;
    bool exists_ = false;
    DocumentData data_ = DocumentData::object();
    bool fromCache_ = false;
};

// A record's fields as a document, for DocumentReference::SetAsync.
template <class T>
DocumentData ToDocument(const T& record) {
    return Json::ToValue(record);
}

}  // namespace engine::services
