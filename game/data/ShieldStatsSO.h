/*
 * Describes one shield type as authored data and derives the three elemental block chances from a
 * single type and percentage. A shield therefore blocks at most one of plasma, lightning and
 * explosive damage.
 */
#pragma once

#include <string>
#include <string_view>

#include <engine/assets/AssetReference.h>
#include <engine/assets/DefinitionRegistry.h>
#include <engine/assets/Json.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemType.h"

// The authored base stats of one shield type; one file per type under Folder.
class ShieldStatsSO {
public:
    static constexpr std::string_view Folder = "ScriptableObjects/ShieldStats";

    int ShieldType = 0;  // the array index
    engine::AssetReference PreviewAddressable;
    float previewScaleFactor = 1.0f;
    engine::AssetReference ShieldPrefab;
    std::string IconSprite;
    std::string ShieldName;  // phrase name
    ::ItemType ItemType = ::ItemType::Shield;
    // Selects which of the three methods below returns BlockChance. With Lightning and 25 they
    // give 0 for plasma, 25 for lightning and 0 for explosive; with the default Plain all three
    // give 0.
    Corvane::DamageType BlockdamageType = Corvane::DamageType::Plain;
    int BlockChance = 0;  // percent
    int LevelRequirement = 0;
    int StructureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    int BaseShieldHP = 0;
    int BaseHPRegen = 0;
    float RegenDelay = 0.0f;
    float Radius = 0.0f;
    int BaseAngleSize = 0;
    int inventorySortValue = 0;
    int shopBaseCost = 0;

    // The block chance against each elemental damage type: BlockChance for the blocked type, else 0.
    int PlasmaBlockChance() const { return BlockdamageType == Corvane::DamageType::Plasma ? BlockChance : 0; }
    int LightningBlockChance() const {
        return BlockdamageType == Corvane::DamageType::Lightning ? BlockChance : 0;
    }
    int ExplosiveBlockChance() const {
        return BlockdamageType == Corvane::DamageType::Explosive ? BlockChance : 0;
    }

    static engine::DefinitionRegistry<ShieldStatsSO>::Rules Rules();
};

// Lists every data member of the class. A new authored field has to be added here as well, or
// serialization passes it by and it keeps its default.
ENGINE_SERIALIZE(ShieldStatsSO, ShieldType, PreviewAddressable, previewScaleFactor, ShieldPrefab, IconSprite,
                 ShieldName, ItemType, BlockdamageType, BlockChance, LevelRequirement, StructureReq,
                 ReactorReq, ComputationReq, BaseShieldHP, BaseHPRegen, RegenDelay, Radius, BaseAngleSize,
                 inventorySortValue, shopBaseCost)
