#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "data/GameData.h"
#include "items/SkilltreeMod.h"

#include "screens/SkillNode.h"

// One node of the skill tree as authored: its bonuses. The screen's nodes are built from these.
struct SkillNodeData {
    std::vector<SkilltreeMod> modArray;
};
ENGINE_SERIALIZE(SkillNodeData, modArray)

// The authored skill tree: its nodes in list order (a node's index is its place in the list).
struct SkillTreeData {
    std::vector<SkillNodeData> nodes;
};
ENGINE_SERIALIZE(SkillTreeData, nodes)

// Interim: the skill tree screen as far as the skill tree bonuses need it: its node list, built from the
// authored node data, and each ship type's saved allocation. The screen with its node visuals, points
// display and info panel replaces this class in place.
class SkillTreeScreen : public engine::Component {
public:
    static constexpr std::string_view NodesPath = "Skilltree/SkillNodes";

    // The parent of the node objects; its direct children carry the nodes.
    engine::Ref<engine::GameObject> NodesParent;

    // Creates one child of NodesParent with a SkillNode per authored node. A bad file (a bonus of no
    // known skill mod type, an empty tree) is logged naming the file and the field, and builds nothing.
    bool BuildNodesFromData(std::string_view path = NodesPath);

    // The node list; none before the first InitSkillNodes.
    const std::optional<std::vector<engine::Ref<SkillNode>>>& SkillNodes() const { return skillNodes_; }
    // Only the first time: the nodes of NodesParent's direct children, in child order, each told its index.
    void InitSkillNodes();
    void DeAllocateAllNodes();
    // The ship type's saved allocation becomes the current one and its nodes are allocated; nothing
    // without saved allocations.
    void SetNodesWithShipData(int shipType);
    void InitWithNewShipData();
    // Allocates or de-allocates a node of the active ship type and rebuilds that type's skill bonuses.
    void SetAllocationOfNodeIndex(bool allocated, int nodeIndex);

private:
    // The saved allocation that the screen shows, looked up by ship type each time: the game data may
    // be replaced by a restored save.
    UDictionaryIntBool* CurrentAllocation() const;

    std::optional<std::vector<engine::Ref<SkillNode>>> skillNodes_;
    int currentAllocationType_ = -1;
};
