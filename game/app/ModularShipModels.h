#pragma once

#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

namespace starwake {

// One ship type's modular model: the piece types of each evolution stage (entry i is stage i).
struct ModularShipData {
    int shipType = 0;
    std::vector<std::vector<int>> stages;
};
ENGINE_SERIALIZE(ModularShipData, shipType, stages)
ENGINE_SCHEMA(ModularShipData, .everyFieldMandatory = true, .ranges = {{"shipType", 0, 9}})

struct ModularShipsData {
    std::vector<ModularShipData> ships;
};
ENGINE_SERIALIZE(ModularShipsData, ships)
// Each ship type once, and every piece one of that ship's own.
engine::JsonResult CheckModularShips(const ModularShipsData& data);
ENGINE_SCHEMA(ModularShipsData, .everyFieldMandatory = true, .checks = {CheckModularShips})

inline constexpr const char* kModularShipsPath = "Ships/ModularShips";

// Registers "ModularShip_<type>" per authored ship: a piece controller with the stages and one child per
// piece. False (logged) when the file is bad.
bool RegisterModularShipModels();

}  // namespace starwake
