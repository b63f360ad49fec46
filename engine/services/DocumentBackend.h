#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/services/DocumentData.h>

namespace engine::services {

// A document as the store holds it.
struct StoredDocument {
    std::string path;
    bool exists = false;
    DocumentData data = DocumentData::object();
};

// The store's answer to one request. `unavailable` tells a store that could not be reached (the client
// then works from its cache) from a request the store refused or failed.
struct BackendReply {
    bool ok = false;
    bool unavailable = false;
    std::string error;
    StoredDocument document;

    static BackendReply Success(StoredDocument doc) { return {true, false, {}, std::move(doc)}; }
    static BackendReply Failure(std::string text) { return {false, false, std::move(text), {}}; }
    static BackendReply Unavailable(std::string text) { return {false, true, std::move(text), {}}; }
};

// Where documents are kept: the embedded SQLite store by default, a shared server later. The client
// (DocumentDatabase) calls it from its own worker thread, one request at a time, with the sign-in token
// of the current user; the backend resolves the user from the token itself and applies AccessRules and
// CheckedOperations to every request. It replaces server-timestamp markers with its own clock.
class DocumentBackend {
public:
    virtual ~DocumentBackend() = default;

    virtual BackendReply Get(const std::string& sessionToken, const std::string& path) = 0;
    virtual BackendReply Write(const std::string& sessionToken, const DocumentWrite& write) = 0;
    // A checked operation (CheckedOperations); the reply holds the document it changed.
    virtual BackendReply Call(const std::string& sessionToken, std::string_view operation,
                              const nlohmann::json& args) = 0;

    // A backend that learns of changes made elsewhere (another machine) reports the changed path here; the
    // client then refreshes that document's listeners. The embedded store has no one else to hear from.
    virtual void SetChangeSink(std::function<void(const std::string& path)> /*sink*/) {}
};

}  // namespace engine::services
