/*
 * Builds skill node objects from the authored tree and copies a ship type's saved allocation onto
 * them. BuildNodesFromData has to run before InitSkillNodes, because the children are collected
 * once and that list is kept from then on. A node's place in the list is also its key in the saved
 * dictionaries, so reordering the authored nodes would hand saved skills to other nodes.
 * SetAllocationOfNodeIndex writes to the saved dictionary and has the bonuses rebuilt, but leaves
 * the node objects' own flags alone.
 */
#include "screens/SkillTreeScreen.h"

#include <optional>
#include <string>

#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "data/DataManager.h"
#include "foundation/RequiredManager.h"
#include "items/SkilltreeManager.h"
#include "screens/SkillNode.h"

namespace {

// Checks the whole tree before any object is created, so a bad entry cannot leave a half-built
// tree. The error's path is put together from the innermost field outwards: a bad type in the
// first bonus of the third node adds modType, 0, modArray, 2 and nodes, in that order.
engine::JsonResult CheckTree(const SkillTreeData& tree) {
    if (tree.nodes.empty())
        return std::move(engine::JsonResult::Failure("the tree has no nodes").InField("nodes"));
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        const std::vector<SkilltreeMod>& mods = tree.nodes[n].modArray;
        for (size_t m = 0; m < mods.size(); ++m) {
            const int type = static_cast<int>(mods[m].modType);
            // Valid types run from 1 to SkillModTypeCount - 1. The range is tested as an int
            // because the enum variable may hold a number that is none of its members.
            if (type < 1 || type >= SkillModTypeCount) {
                return std::move(engine::JsonResult::Failure("unknown skill mod type " + std::to_string(type))
                                     .InField("modType")
                                     .AtIndex(m)
                                     .InField("modArray")
                                     .AtIndex(n)
                                     .InField("nodes"));
            }
        }
    }
    return engine::JsonResult::Success();
}

GameData* CurrentGameData() {
    DataManager* data = RequireManager<DataManager>("DataManager", "SkillTreeScreen");
    return data ? data->gameData.get() : nullptr;
}

}  // namespace

bool SkillTreeScreen::BuildNodesFromData(std::string_view path) {
    engine::GameObject* parent = NodesParent.get();
    if (!parent) {
        engine::Log::Error("SkillTreeScreen: NodesParent is missing; no skill nodes are built");
        return false;
    }
    SkillTreeData tree;
    engine::JsonResult result = engine::Resources::TryLoad(path, tree);
    if (!result) {
        engine::Log::Error(result.error);
        return false;
    }
    // CheckTree does not know the path, so the file's name is put in front of its error here.
    if (result = CheckTree(tree); !result) {
        engine::Log::Error(engine::Resources::DisplayName(path) + ": " + result.error);
        return false;
    }
    // Created in list order, so that numbering by child order in InitSkillNodes gives the authored
    // index.
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        engine::GameObject* node =
            engine::GameObject::Create("SkillNode " + std::to_string(i), &parent->transform());
        node->AddComponent<SkillNode>()->modArray = tree.nodes[i].modArray;
    }
    return true;
}

// Points into the game data's own vector, so use the result at once and do not store it. Null
// until SetNodesWithShipData has accepted a ship type.
UDictionaryIntBool* SkillTreeScreen::CurrentAllocation() const {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData || currentAllocationType_ < 0) return nullptr;
    std::vector<UDictionaryIntBool>& saved = data->gameData->UnlockedShipSkills();
    if (currentAllocationType_ >= static_cast<int>(saved.size())) return nullptr;
    return &saved[static_cast<size_t>(currentAllocationType_)];
}

void SkillTreeScreen::InitSkillNodes() {
    if (skillNodes_) return;
    // The list exists from here on, even when the parent is missing: it then stays empty and later
    // calls return at once.
    skillNodes_.emplace();
    engine::GameObject* parent = NodesParent.get();
    if (!parent) return;
    for (engine::Transform* child : parent->transform().children()) {
        if (SkillNode* node = child->gameObject().GetComponent<SkillNode>()) {
            // The size before the push is the index. Children without a SkillNode take none: of
            // node, plain object, node, the two nodes get 0 and 1.
            node->index = static_cast<int>(skillNodes_->size());
            skillNodes_->push_back(node);
        }
    }
}

void SkillTreeScreen::DeAllocateAllNodes() {
    if (!skillNodes_) return;
    for (engine::Ref<SkillNode>& node : *skillNodes_) {
        if (node) node->SetIsAllocated(false);
    }
}

void SkillTreeScreen::SetNodesWithShipData(int shipType) {
    GameData* game = CurrentGameData();
    if (!game) return;
    std::vector<UDictionaryIntBool>& saved = game->UnlockedShipSkills();
    // A type without a saved dictionary leaves both the nodes and the current type as they were.
    if (shipType < 0 || shipType >= static_cast<int>(saved.size())) return;
    currentAllocationType_ = shipType;
    // Before InitSkillNodes the count is 0, so each entry is skipped below and the absent list is
    // not dereferenced.
    const int count = skillNodes_ ? static_cast<int>(skillNodes_->size()) : 0;
    for (const auto& entry : saved[static_cast<size_t>(shipType)]) {
        // A saved index beyond the tree (a save from a larger tree) is reported, never read.
        if (entry.first < 0 || entry.first >= count) {
            engine::Log::Errorf(
                "the saved skill tree of ship type {} allocates node {}, which does not exist", shipType,
                entry.first);
            continue;
        }
        if (SkillNode* node = (*skillNodes_)[static_cast<size_t>(entry.first)].get())
            node->SetIsAllocated(entry.second);
    }
}

void SkillTreeScreen::InitWithNewShipData() {
    InitSkillNodes();
    // De-allocating a node removes its saved entry instead of storing false, so the saved data
    // alone would not switch off nodes left on by the previous ship.
    DeAllocateAllNodes();
    GameData* game = CurrentGameData();
    if (game) SetNodesWithShipData(static_cast<int>(game->ActiveShipType()));
}

void SkillTreeScreen::SetAllocationOfNodeIndex(bool allocated, int nodeIndex) {
    GameData* game = CurrentGameData();
    // The write goes to the type last shown, the rebuild below to the active type. They agree as
    // long as InitWithNewShipData runs after a ship change.
    if (UDictionaryIntBool* current = CurrentAllocation()) {
        if (allocated) {
            current->Add(nodeIndex, true);
        } else {
            current->Remove(nodeIndex);
        }
    }
    SkilltreeManager* skills = RequireManager<SkilltreeManager>("SkilltreeManager", "SkillTreeScreen");
    if (game && skills) skills->CreateSkilltreeModDictOfType(static_cast<int>(game->ActiveShipType()));
}
