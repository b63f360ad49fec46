#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"
#include "items/SkillModType.h"
#include "items/SkilltreeMod.h"

#include "screens/SkillTreeScreen.h"

// One ship type's skill tree bonuses: skill mod type to the summed bonus of its allocated nodes.
using SkilltreeModDict = TypedDictionary<SkillModType, SkilltreeMod>;

// Turns the allocated skill tree nodes of every ship type into bonuses by skill mod type, answers
// whether an ability skill is unlocked for the active ship and gives each skill mod type's description.
class SkilltreeManager : public Singleton<SkilltreeManager> {
public:
    static constexpr std::string_view AuthoredValuesPath = "Skilltree/SkilltreeMods";
    // One dictionary per ship type value: index t for ship type t (0 to 9), index 10 for none.
    static constexpr int DictCount = 11;

    engine::Ref<SkillTreeScreen> skillTreeScreen;
    // The description phrase of each skill mod type, indexed by type.
    std::vector<std::string> skilltreeMods = std::vector<std::string>(SkillModTypeCount);

    // Reads the description phrases; a bad or missing file, or one without a phrase for every type, is
    // logged and changes nothing.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);

    void Awake() override;
    void OnDestroy() override;

    const std::vector<SkilltreeModDict>& SkilltreeModDicts() const { return skilltreeModDicts_; }
    void ClearAllSkilltreeModDicts();
    void ResetSkilltreeModDictOfShip(int shipType);
    void AddModToSkillTreeDict(const SkilltreeMod& mod, int shipType);
    // Rebuilds one ship type's dictionary from the nodes allocated for it; the screen is left showing
    // that ship type.
    void CreateSkilltreeModDictOfType(int shipType);
    // Builds the dictionaries of every ship type, once per run; later calls return at once.
    void CalculateAllSkilltreeDicts();
    // Whether an ability or modify skill (51 to 57) is unlocked for the active ship.
    bool IsSkillUnlocked(SkillModType type) const;
    std::string GetModDesciptionWithType(SkillModType type) const;

private:
    void HandlePlayerShipSwitched(engine::Object*, const EventArgs&);
    SkilltreeModDict* DictOf(int shipType);

    std::vector<SkilltreeModDict> skilltreeModDicts_ = std::vector<SkilltreeModDict>(DictCount);
    bool allDictsBuilt_ = false;
};
