/*
 * Maps a collectable's number to its log name by testing ranges from the crafting items upward.
 */
#include "data/CollectableType.h"

std::string CollectableTypeName(CollectableType type) {
    // Entries must stay in enum order, since the value is the index.
    static const char* const named[] = {
        "GreenReroll",        "GreenAddMod",       "GreenUpgrade",      "BlueReroll", "BlueAddMod",
        "BlueUpgrade",        "PurpleReroll",      "PurpleAddMod",      "InertCraft", "Scrub",
        "WhiteToGreenReroll", "GreenToBlueReroll", "BlueToPurpleReroll"};
    const int value = static_cast<int>(type);
    if (value >= 0 && value <= 12) return named[value];
    if (value >= 13 && value <= 22) return "ShipFragment" + std::to_string(value - 13);
    if (type == CollectableType::Energy) return "Energy";
    if (type == CollectableType::Gold) return "Gold";
    if (type == CollectableType::None) return "None";
    // Pieces keep their raw number: 26 gives "ShipPiece26", while 25 matches nothing and becomes
    // "Collectable25".
    if (value >= static_cast<int>(CollectableType::FirstShipPiece) && value <= MaxCollectableType)
        return "ShipPiece" + std::to_string(value);
    return "Collectable" + std::to_string(value);
}
