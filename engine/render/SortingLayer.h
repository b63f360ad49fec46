#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, drawn in list order (the first is at the back). "Default" always exists
// with id 0. Ids stay stable when layers are added; the draw order follows the list position.
// Runtime::Reset puts the list back to "Default" alone, as it does the object layers' names.
class SortingLayer {
public:
    // Appends a layer (drawn in front of all existing ones) and returns its id; an existing name
    // returns its id unchanged.
    static int Add(std::string name);
    // Rebuilds the list from names in back-to-front order ("Default" is inserted at the front if absent).
    static void SetLayers(const std::vector<std::string>& backToFront);
    // -1 for an unknown name.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Position in the draw order; 0 for unknown ids.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static std::vector<std::string> layers();
    // Back to only "Default".
    static void Reset();
};

}  // namespace engine
