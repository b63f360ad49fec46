#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "corvane/agents/AgentRoles.h"

namespace Corvane {

// The listed entries of each kind (enemies register under Corvane::Enemy while enabled), through which
// the trackers find their targets without searching the scene. Lives as long as the program.
class TrackableRegistry {
public:
    using List = std::vector<IPoolable*>;

    // The list of T, or none when no entry of T was ever registered. The caller reads it in place.
    template <class T>
    static const List* GetList() {
        auto& lists = Lists();
        auto it = lists.find(std::type_index(typeid(T)));
        return it == lists.end() ? nullptr : &it->second;
    }
    // Appends the entry; doubles are not checked.
    template <class T>
    static void Register(IPoolable* entry) {
        Lists()[std::type_index(typeid(T))].push_back(entry);
    }
    // True when T has no list, or when the entry was the only one listed (the list is emptied): the last
    // entry has gone. Otherwise the first occurrence is removed (when present) and the answer is false.
    template <class T>
    static bool Unregister(IPoolable* entry) {
        auto& lists = Lists();
        auto it = lists.find(std::type_index(typeid(T)));
        if (it == lists.end()) return true;
        List& list = it->second;
        if (list.size() == 1) {
            list.clear();
            return true;
        }
        auto found = std::find(list.begin(), list.end(), entry);
        if (found != list.end()) list.erase(found);
        return false;
    }
    // Tests only: forget every list.
    static void ClearAll() { Lists().clear(); }

private:
    static std::unordered_map<std::type_index, List>& Lists() {
        static std::unordered_map<std::type_index, List> lists;
        return lists;
    }
};

}  // namespace Corvane
