#pragma once

#include <string_view>

// How a save game write combines with the stored document.
enum class SaveType {
    // The whole document is replaced.
    AllData = 0,
    // Only the progress parts are merged; the user id, the server time and the three inventories stay as
    // stored.
    AllDataWithoutInventories = 1,
};

constexpr std::string_view SaveTypeName(SaveType type) {
    switch (type) {
        case SaveType::AllData:
            return "AllData";
        case SaveType::AllDataWithoutInventories:
            return "AllDataWithoutInventories";
    }
    return "Unknown";
}
