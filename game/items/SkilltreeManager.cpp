/*
 * Sums the bonuses of allocated skill nodes into one dictionary per ship type. A full build
 * empties the dictionaries, then has the skill tree screen take on each ship type in turn; the
 * allocated nodes call back into AddModToSkillTreeDict, which merges their bonuses by type. Unlock
 * queries take a separate path: they read totals from the active ship's record, not these
 * dictionaries. Description phrases are loaded on their own and looked up by the type's numeric
 * value.
 */
#include "items/SkilltreeManager.h"

#include <optional>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "screens/SkillNode.h"
#include "screens/SkillTreeScreen.h"

namespace {
struct SkilltreeModPhrases {
    std::vector<std::string> skilltreeMods;
};
ENGINE_SERIALIZE(SkilltreeModPhrases, skilltreeMods)
}  // namespace

bool SkilltreeManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<SkilltreeModPhrases> values = engine::Resources::Load<SkilltreeModPhrases>(path);
    if (!values) return false;
    // Phrases are looked up by position, so a list of any other length is refused before the
    // member is touched.
    if (values->skilltreeMods.size() != static_cast<size_t>(SkillModTypeCount)) {
        engine::Log::Errorf("{}: skilltreeMods: needs one phrase for each of the {} skill mod types, has {}",
                            engine::Resources::DisplayName(path), SkillModTypeCount,
                            values->skilltreeMods.size());
        return false;
    }
    skilltreeMods = values->skilltreeMods;
    return true;
}

void SkilltreeManager::Awake() {
    Singleton<SkilltreeManager>::Awake();
    if (EventManager* hub = EventManager::Instance()) {
        hub->PlayerShipSwitched.Subscribe(this, &SkilltreeManager::HandlePlayerShipSwitched);
    } else {
        ReportMissingManager("EventManager", "SkilltreeManager");
    }
}

void SkilltreeManager::OnDestroy() {
    // Instance() is dereferenced unchecked below, so this test has to come first.
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->PlayerShipSwitched.Unsubscribe(this,
                                                                 &SkilltreeManager::HandlePlayerShipSwitched);
    }
}

// Assigns a fresh vector of DictCount empty dictionaries. Every index DictOf accepts stays valid,
// but pointers it returned earlier do not.
void SkilltreeManager::ClearAllSkilltreeModDicts() {
    skilltreeModDicts_ = std::vector<SkilltreeModDict>(DictCount);
}

// Accepts 0 to 10; for -1 or 11 it returns null, which callers must handle.
SkilltreeModDict* SkilltreeManager::DictOf(int shipType) {
    if (shipType < 0 || shipType >= DictCount) {
        engine::Log::Errorf("no skill tree of ship type {}", shipType);
        return nullptr;
    }
    return &skilltreeModDicts_[static_cast<size_t>(shipType)];
}

void SkilltreeManager::ResetSkilltreeModDictOfShip(int shipType) {
    if (SkilltreeModDict* dict = DictOf(shipType)) *dict = SkilltreeModDict{};
}

void SkilltreeManager::AddModToSkillTreeDict(const SkilltreeMod& mod, int shipType) {
    SkilltreeModDict* dict = DictOf(shipType);
    if (!dict) return;
    // Equal types are summed: bonuses of 5 and 3 leave one entry of 8. The sum goes into the
    // dictionary's own entry, so the node's bonus keeps its value.
    if (SkilltreeMod* stored = dict->TryGetValue(mod.modType)) {
        stored->modValue += mod.modValue;
    } else {
        dict->Add(mod.modType, SkilltreeMod(mod.modType, mod.modValue));
    }
}

void SkilltreeManager::CreateSkilltreeModDictOfType(int shipType) {
    // Adding sums onto what is stored, so a rebuild without this reset would turn a total of 8
    // into 16. It also runs before the screen check, so a missing screen leaves the dictionary
    // empty.
    ResetSkilltreeModDictOfShip(shipType);
    SkillTreeScreen* screen = skillTreeScreen.get();
    if (!screen) {
        ReportMissingManager("SkillTreeScreen", "SkilltreeManager");
        return;
    }
    // The same screen nodes serve each ship type in turn, so they must be cleared and set for this
    // type before their allocation is read below.
    screen->DeAllocateAllNodes();
    screen->SetNodesWithShipData(shipType);
    if (!screen->SkillNodes()) return;
    for (const engine::Ref<SkillNode>& node : *screen->SkillNodes()) {
        if (node && node->IsAllocated()) node->AddModsToList(shipType);
    }
}

void SkilltreeManager::CalculateAllSkilltreeDicts() {
    if (allDictsBuilt_) return;
    SkillTreeScreen* screen = skillTreeScreen.get();
    // Has to run before the node list is tested below.
    if (screen) screen->InitSkillNodes();
    ClearAllSkilltreeModDicts();
    if (!screen || !screen->SkillNodes() || screen->SkillNodes()->empty()) {
        engine::Log::Error("Skillnodes not init");
    } else {
        // Runs through index 10 as well, so that is the type the screen is left on.
        for (int t = 0; t < DictCount; ++t) CreateSkilltreeModDictOfType(t);
    }
    allDictsBuilt_ = true;
}

bool SkilltreeManager::IsSkillUnlocked(SkillModType type) const {
    // Without an active ship record the answer is simply false: nothing to log.
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "SkilltreeManager");
    const DataManager* data = DataManager::Instance();
    if (!ships || !data || !data->gameData) return false;
    const ShipIngameData* ship = ships->playerShipDict.TryGetValue(data->gameData->ActiveShipType());
    if (!ship) return false;
    const ShipIngameData::GlobalModTotals& t = ship->globalModTotals;
    // Seven types have a flag here; any other, such as None, is logged and answered with false.
    switch (type) {
        case SkillModType::AutopilotUnlock:
            return t.AutopilotAbilityUnlocked;
        case SkillModType::SlowTimeUnlock:
            return t.SlowTimeAbilityUnlocked;
        case SkillModType::ImmunityUnlock:
            return t.ImmunityAbilityUnlocked;
        case SkillModType::OverloadUnlock:
            return t.OverloadAbilityUnlocked;
        case SkillModType::ModifyWeaponsUnlock:
            return t.ModifyWeaponsUnlocked;
        case SkillModType::ModifyDronesUnlock:
            return t.ModifyDronesUnlocked;
        case SkillModType::ModifyShieldsUnlock:
            return t.ModifyShieldsUnlocked;
        default:
            engine::Log::Error("skilltype not handled");
            return false;
    }
}

std::string SkilltreeManager::GetModDesciptionWithType(SkillModType type) const {
    const int index = static_cast<int>(type);
    // Tests the vector's present size, not SkillModTypeCount, because the public member can be
    // resized from outside.
    if (index < 0 || index >= static_cast<int>(skilltreeMods.size())) {
        engine::Log::Errorf("no description of skill mod type {}", index);
        return {};
    }
    return engine::Localization::Translate(skilltreeMods[static_cast<size_t>(index)]);
}

void SkilltreeManager::HandlePlayerShipSwitched(engine::Object*, const EventArgs&) {
    if (SkillTreeScreen* screen = skillTreeScreen.get()) {
        screen->InitWithNewShipData();
    } else {
        ReportMissingManager("SkillTreeScreen", "SkilltreeManager");
    }
}
