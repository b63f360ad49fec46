#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>

// The dictionary of the save game's records (ships, items, collectables, allocations): entries enumerate
// in insertion order, never in key order, so a dictionary always writes the same text and a restored one
// enumerates as it was saved. The serializer writes it as one object with two parallel arrays, "m_keys"
// and "m_values" (enumeration keys as their numbers); any other form is an error when read.
template <class K, class V, class Hash = std::hash<K>>
class TypedDictionary {
public:
    using Entry = std::pair<K, V>;

    // Adds a new entry; false, and nothing changes, when the key is already there.
    bool Add(const K& key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // The value of `key`, added at the end with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = TryGetValue(key)) return *found;
        Add(key, V{});
        return entries_.back().second;
    }
    V* TryGetValue(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* TryGetValue(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    // Removes the entry; the others keep their order.
    bool Remove(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& entry : index_) {
            if (entry.second > at) --entry.second;
        }
        return true;
    }
    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

template <class K, class V, class Hash>
struct engine::JsonAdapter<TypedDictionary<K, V, Hash>> {
    static nlohmann::ordered_json ToValue(const TypedDictionary<K, V, Hash>& dictionary) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const auto& entry : dictionary) {
            keys.push_back(Json::ToValue(entry.first));
            values.push_back(Json::ToValue(entry.second));
        }
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["m_keys"] = std::move(keys);
        out["m_values"] = std::move(values);
        return out;
    }

    static JsonResult FromValue(const nlohmann::ordered_json& in, TypedDictionary<K, V, Hash>& out) {
        if (!in.is_object()) return json_detail::TypeMismatch("object with m_keys and m_values", in);
        for (const char* name : {"m_keys", "m_values"}) {
            if (!in.contains(name)) return std::move(JsonResult::Failure("missing").InField(name));
            if (!in[name].is_array())
                return std::move(json_detail::TypeMismatch("array", in[name]).InField(name));
        }
        const nlohmann::ordered_json& keys = in["m_keys"];
        const nlohmann::ordered_json& values = in["m_values"];
        if (keys.size() != values.size()) {
            return JsonResult::Failure("there are " + std::to_string(keys.size()) + " keys and " +
                                       std::to_string(values.size()) + " values");
        }
        out.Clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            K key{};
            JsonResult result = Json::ReadInto(keys[i], key);
            if (!result) return std::move(result.AtIndex(i).InField("m_keys"));
            V value{};
            result = Json::ReadInto(values[i], value);
            if (!result) return std::move(result.AtIndex(i).InField("m_values"));
            if (!out.Add(key, std::move(value))) {
                return std::move(
                    JsonResult::Failure("the key occurs a second time").AtIndex(i).InField("m_keys"));
            }
        }
        return JsonResult::Success();
    }
};
