#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>

namespace engine {

// A typed registry of authored definitions: every JSON file of a data folder (subfolders included) is read
// into a T and checked when the registry loads, so that a bad file is found at start, with a message that
// names the file and the field, rather than in the middle of a level.
//
//     DefinitionRegistry<WeaponStatsSO> weapons("ScriptableObjects/WeaponStats",
//         {.mandatory = {"weaponType", "baseDmg"},
//          .check = [](const WeaponStatsSO& w) {
//              return w.baseDmg >= 0 ? JsonResult::Success()
//                                    : std::move(JsonResult::Failure("must not be
//                                    negative").InField("baseDmg"));
//          }});
//     weapons.Load();
//
// A definition's id is its file's path inside the folder without ".json" ("Projectile/Laser").
template <typename T>
class DefinitionRegistry {
public:
    struct Rules {
        // Keys that every file must have. The other fields are optional and keep the record's defaults.
        std::vector<std::string> mandatory = {};
        // Runs on each definition after it was read; name the failing field with InField.
        std::function<JsonResult(const T&)> check = {};
    };

    struct Definition {
        std::string id;
        T value;
    };

    explicit DefinitionRegistry(std::string folder, Rules rules = {})
        : folder_(std::move(folder)), rules_(std::move(rules)) {
        while (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
    }

    // Reads every file of the folder, replacing what an earlier Load read. Each file is held to the record's
    // schemas (engine/assets/Schema.h: unknown keys at any depth are warnings naming the file, mandatory
    // fields and ranges are errors) and then to these rules. A file with an error is rejected whole and
    // logged once; the other files still load.
    // True when every file loaded and the rules themselves are sound.
    bool Load() {
        definitions_.clear();
        errors_.clear();
        const std::vector<std::string> fields = Json::FieldNames<T>();
        for (const std::string& name : rules_.mandatory) {
            if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
                Fail("definitions in '" + folder_ + "': the mandatory field '" + name +
                     "' is not a field of the record");
            }
        }
        for (const std::string& path : Resources::List(folder_)) {
            T value{};
            JsonResult result = LoadOne(path, value);
            if (!result) {
                Fail(result.error);
                continue;
            }
            std::string id = folder_.empty() ? path : path.substr(folder_.size() + 1);
            definitions_.push_back(Definition{std::move(id), std::move(value)});
        }
        return errors_.empty();
    }

    // The definition, or nullptr when there is none with that id.
    const T* Find(std::string_view id) const {
        for (const Definition& definition : definitions_) {
            if (definition.id == id) return &definition.value;
        }
        return nullptr;
    }

    // Like Find, but an unknown id is logged as an error naming the folder.
    const T* Get(std::string_view id) const {
        const T* found = Find(id);
        if (!found) Log::Error("no definition '" + std::string(id) + "' in '" + folder_ + "'");
        return found;
    }

    // In id order.
    const std::vector<Definition>& definitions() const { return definitions_; }
    // Every error of the last Load, one per rejected file, as logged.
    const std::vector<std::string>& errors() const { return errors_; }
    std::size_t size() const { return definitions_.size(); }
    bool empty() const { return definitions_.empty(); }
    const std::string& folder() const { return folder_; }

private:
    JsonResult LoadOne(const std::string& path, T& value) const {
        nlohmann::ordered_json document;
        JsonResult result = Resources::ReadDocument(path, document);
        if (!result) return result;
        const std::string file = Resources::DisplayName(path);
        if (!document.is_object()) {
            return JsonResult::Failure(file + ": expected an object, got " + document.type_name());
        }
        for (const std::string& name : rules_.mandatory) {
            if (!document.contains(name))
                return JsonResult::Failure(file + ": " + name + ": mandatory field is missing");
        }
        std::vector<std::string> warnings;
        result = AuthoredJson::FromValue(document, value, warnings);
        for (const std::string& warning : warnings) Log::Warning(file + ": " + warning);
        if (result && rules_.check) result = rules_.check(value);
        if (!result) result.error = file + ": " + result.error;
        return result;
    }

    void Fail(std::string message) {
        Log::Error(message);
        errors_.push_back(std::move(message));
    }

    std::string folder_;
    Rules rules_;
    std::vector<Definition> definitions_;
    std::vector<std::string> errors_;
};

}  // namespace engine
