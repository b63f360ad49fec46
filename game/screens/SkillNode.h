#pragma once

#include <vector>

#include <engine/core/Component.h>

#include "items/SkilltreeMod.h"

// Interim: a node of the skill tree screen as far as the skill tree bonuses need it: its bonuses, its
// place in the screen's node list and whether it is allocated. The node with its visuals, connections
// and info panel replaces this class in place.
class SkillNode : public engine::Component {
public:
    std::vector<SkilltreeMod> modArray;  // authored
    int index = 0;                       // its position in the screen's node list

    bool IsAllocated() const { return isAllocated_; }
    void SetIsAllocated(bool allocated) { isAllocated_ = allocated; }
    // Adds every bonus of the node, in array order, to the ship type's skill dictionary.
    void AddModsToList(int shipType) const;

private:
    bool isAllocated_ = false;
};
