/*
 * Hands a node's bonuses to the skill tree manager for summing; whether the node is allocated is
 * the caller's check.
 */
#include "screens/SkillNode.h"

#include "foundation/RequiredManager.h"
#include "items/SkilltreeManager.h"

void SkillNode::AddModsToList(int shipType) const {
    SkilltreeManager* skills = RequireManager<SkilltreeManager>("SkilltreeManager", "SkillNode");
    if (!skills) return;
    for (const SkilltreeMod& mod : modArray) skills->AddModToSkillTreeDict(mod, shipType);
}
