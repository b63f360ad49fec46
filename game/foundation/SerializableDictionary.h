#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <engine/assets/Json.h>

// A dictionary that the engine's JSON serializer can store: it is written as two parallel lists,
// `keys` and `values`, filled just before serialization and turned back into the dictionary just
// after deserialization.
//
// Entries enumerate in insertion order (a removed entry leaves the order of the others as it
// was), so the same dictionary always gives the same text.
template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    // The serialized form. Outside the two serializer callbacks they are not kept in step with
    // the dictionary.
    std::vector<K> keys;
    std::vector<V> values;

    // Adds a new entry; false, and nothing changes, when the key is already there.
    bool Add(const K& key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // The value of `key`, added with a default value when missing.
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
    bool Remove(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Serializer callback: the entries into the two lists, in enumeration order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(entries_.size());
        values.reserve(entries_.size());
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Serializer callback: the dictionary rebuilt from the two lists. Fails, and so fails the
    // whole read, when the lists differ in length (the dictionary stays empty) or a key repeats
    // (the pairs before it stay).
    engine::JsonResult OnAfterDeserialize() {
        Clear();
        if (keys.size() != values.size()) {
            return engine::JsonResult::Failure(
                "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                " values after deserialization. Make sure that both key and value types are serializable.");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!Add(keys[i], values[i])) {
                return engine::JsonResult::Failure("the key at index " + std::to_string(i) +
                                                   " occurs a second time after deserialization");
            }
        }
        return engine::JsonResult::Success();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;

    ENGINE_SERIALIZE_MEMBERS(SerializableDictionary, keys, values)
};
