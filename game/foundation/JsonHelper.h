#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/core/Log.h>

// Arrays to JSON text and back. The serializer writes records, not bare arrays, so the array
// travels inside a one-field record: {"Items":[...]}.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;

        ENGINE_SERIALIZE_MEMBERS(Wrapper, Items)
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> wrapper;
        wrapper.Items = array;
        return engine::Json::ToJson(wrapper, prettyPrint);
    }

    // The array of the text; nothing (and a logged error naming the fault) when the text is not
    // such an array.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        const engine::JsonResult result = engine::Json::FromJson(json, wrapper);
        if (!result) {
            engine::Log::Error("JsonHelper.FromJson: cannot read the array: " + result.error);
            return std::nullopt;
        }
        return std::move(wrapper.Items);
    }
};
