// One modular ship model loaded at a time: which ship a piece belongs to, loading, the newest request
// winning over one still under way, and the pieces asked of the loaded model.
#include "data/ShipPieceManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <engine/assets/Addressables.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "data/ShipManager.h"
#include "flow/GalaxyLevelStats.h"
#include "foundation/EventManager.h"
#include "ship/ShipPieceController.h"

using engine::LogType;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Casts the raw collectable number without a range check, so gaps such as 79 and values that are
// no piece, such as 9999, reach the manager unchanged.
CollectableType Piece(int n) {
    return static_cast<CollectableType>(n);
}

// Gives each test ten registered model prefabs and a roster of ten ships that refer to them by
// name, so loads run through the real asset path without asset files.
class ShipPieceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
        // The builder captures the type by value because it runs later, when a model is
        // instantiated, and the loop variable is gone by then.
        for (int type = 0; type < 10; ++type) {
            engine::Prefabs::Register("Modular" + std::to_string(type), [type](engine::GameObject& root) {
                auto* pieces = root.AddComponent<ShipPieceController>();
                pieces->shipType = static_cast<ShipType>(type);
                // Stage 0 is left empty and stage 1 holds three pieces, which gives a draw both a
                // stage with nothing in it and one with a known result.
                pieces->piecesPerStage = {{}, {Piece(40), Piece(41), Piece(42)}};
                for (int piece : {40, 41, 42})
                    engine::GameObject::Create(ShipPieceController::PieceObjectName(Piece(piece)),
                                               &root.transform());
            });
        }
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<EventManager>();
        auto* ships = managers->AddComponent<ShipManager>();
        ships->PlayerShipStats.resize(10);
        for (int type = 0; type < 10; ++type) {
            ships->PlayerShipStats[static_cast<std::size_t>(type)].shipType = static_cast<ShipType>(type);
            // The reference must spell the same name as the prefab registered above; for type 4
            // both are "Modular4".
            ships->PlayerShipStats[static_cast<std::size_t>(type)].shipModelData.ModularShipPrefab =
                engine::AssetReference("Modular" + std::to_string(type));
        }
        // Added only after the roster is filled, so each ship already has its model reference when
        // the manager runs its first frame.
        pieces = managers->AddComponent<ShipPieceManager>();
        engine::Runtime::RunFrames(1, kFrame);
    }
    void TearDown() override {
        // The delay is a static setting, so the 4 frames chosen by one test would otherwise slow
        // the loads of the tests after it.
        engine::Addressables::SetLoadDelayFrames(1);
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
    }
    // Maps a null model to "none", so a load that never finished shows up as a failed comparison
    // and not as a null dereference.
    static std::string ModelName(const engine::GameObject* model) { return model ? model->name() : "none"; }

    // Owned by the "Managers" object, not by the fixture; it must not be used after the runtime is
    // reset.
    ShipPieceManager* pieces = nullptr;
};

TEST(ShipPieceTypesTest, EveryFragmentAndPieceBelongsToItsShip) {
    // The table holds both ends of each range. Fragments run in step with the ships, so 22 - 13 =
    // 9 gives Ship9, while the piece ranges differ in length: 26 to 31 for Ship0, but 32 to 38 for
    // Ship1. 79 lies between two Ship6 values and still belongs to no ship.
    const std::pair<int, ShipType> cases[] = {
        {12, ShipType::None},   {13, ShipType::Ship0}, {22, ShipType::Ship9},  {23, ShipType::None},
        {24, ShipType::None},   {25, ShipType::None},  {26, ShipType::Ship0},  {31, ShipType::Ship0},
        {32, ShipType::Ship1},  {38, ShipType::Ship1}, {39, ShipType::Ship2},  {46, ShipType::Ship2},
        {47, ShipType::Ship3},  {55, ShipType::Ship3}, {56, ShipType::Ship4},  {65, ShipType::Ship4},
        {66, ShipType::Ship5},  {74, ShipType::Ship5}, {75, ShipType::Ship6},  {78, ShipType::Ship6},
        {79, ShipType::None},   {80, ShipType::Ship6}, {89, ShipType::Ship6},  {90, ShipType::Ship7},
        {97, ShipType::Ship7},  {98, ShipType::Ship8}, {105, ShipType::Ship8}, {106, ShipType::Ship9},
        {115, ShipType::Ship9}, {116, ShipType::None}, {0, ShipType::None},    {9999, ShipType::None},
    };
    for (const auto& [collectable, ship] : cases)
        EXPECT_EQ(ShipPieceManager::GetPlayerShipType(Piece(collectable)), ship) << collectable;
}

TEST_F(ShipPieceManagerTest, ASecondPreloadWhileTheFirstIsLoadingKeepsOnlyTheNewestModel) {
    // Four frames leave room for the second request, which comes after two, to arrive while the
    // first load is under way.
    engine::Addressables::SetLoadDelayFrames(4);
    pieces->PreloadModularShip(ShipType::Ship1);
    engine::Runtime::RunFrames(2, kFrame);
    ASSERT_EQ(pieces->PreloadedModularShip(), nullptr) << "ship 1 must still be loading";
    pieces->PreloadModularShip(ShipType::Ship2);
    // The type changes with the request itself, before the model exists, so it does not tell
    // whether a model is ready.
    EXPECT_EQ(pieces->CurrentLoadedShipType(), ShipType::Ship2);
    // Eight more frames outlast both loads, so a late answer for ship 1 would have had time to
    // replace ship 2's model.
    engine::Runtime::RunFrames(8, kFrame);
    EXPECT_EQ(ModelName(pieces->PreloadedModularShip()), "Modular2");
    EXPECT_EQ(engine::Addressables::LoadedAssetCount(), 1u) << "ship 1's model is not held";
    EXPECT_EQ(engine::Addressables::PendingCount(), 0u);
}

TEST_F(ShipPieceManagerTest, TheSameShipTwiceKeepsItsModelAndAnotherShipReplacesIt) {
    pieces->PreloadModularShip(ShipType::Ship3);
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* first = pieces->PreloadedModularShip();
    ASSERT_NE(first, nullptr);
    {
        engine::ScopedLogCapture log(true);
        pieces->PreloadModularShip(ShipType::Ship3);
        EXPECT_TRUE(log.Contains(LogType::Log, "ShipType Ship3 alaeady loaded"));
    }
    // Nothing pending and an unchanged pointer show that the repeated request ended early instead
    // of loading the model again.
    EXPECT_EQ(engine::Addressables::PendingCount(), 0u);
    EXPECT_EQ(pieces->PreloadedModularShip(), first);

    pieces->PreloadModularShip(ShipType::Ship4);
    // Checked before another frame runs: between the release and the end of the next load callers
    // get null, and the old pointer is no longer valid to use.
    EXPECT_EQ(pieces->PreloadedModularShip(), nullptr) << "the released model is gone at once";
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(ModelName(pieces->PreloadedModularShip()), "Modular4");
    EXPECT_EQ(engine::Addressables::LoadedAssetCount(), 1u);
    // None does not unload anything; the current ship stays.
    pieces->PreloadModularShip(ShipType::None);
    EXPECT_EQ(pieces->CurrentLoadedShipType(), ShipType::Ship4);
}

TEST_F(ShipPieceManagerTest, PiecesAreAskedOfTheLoadedModelOnly) {
    {
        engine::ScopedLogCapture log(true);
        EXPECT_FALSE(pieces->GetRandomPieceOfPreloadedShip(1).has_value());
        EXPECT_TRUE(log.Contains(LogType::Error, "no modular model is loaded, preload one first"));
        EXPECT_EQ(pieces->GetPreloadedShipePiece(Piece(40)), nullptr);
    }
    // The ship is derived from the piece: 41 lies in 39 to 46, so Ship2 is loaded.
    pieces->PreloadShipPieceGO(Piece(41));
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(pieces->CurrentLoadedShipType(), ShipType::Ship2);
    // The fixed seed makes the 200 draws repeatable. The set drops duplicates, so the comparison
    // below demands that each of the three pieces turns up and that no other does.
    engine::Random::InitState(8);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const std::optional<CollectableType> piece = pieces->GetRandomPieceOfPreloadedShip(1);
        ASSERT_TRUE(piece.has_value());
        drawn.insert(static_cast<int>(*piece));
    }
    EXPECT_EQ(drawn, (std::set<int>{40, 41, 42}));
    EXPECT_FALSE(pieces->GetRandomPieceOfPreloadedShip(0).has_value());
    engine::GameObject* piece = pieces->GetPreloadedShipePiece(Piece(42));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name(), "Piece_42");
}

TEST_F(ShipPieceManagerTest, ALevelsFirstShipPieceRewardChoosesTheShipToLoad) {
    GalaxyLevelStats stats;
    // The 57 in the second row lies in 56 to 65 and gives Ship4. The 99 in the third row would
    // give Ship8, so the check fails if a later row wins.
    stats.rewardTypes = {{1, 3, 9999, 9999, 9999}, {5, 9999, 9999, 9999, 57}, {5, 9999, 9999, 9999, 99}};
    pieces->PreloadModularPieces(stats);
    EXPECT_EQ(pieces->CurrentLoadedShipType(), ShipType::Ship4);

    GalaxyLevelStats noPiece;
    noPiece.rewardTypes = {{1, 3, 9999, 9999, 9999}, {4, 9999, 9999, 9999, 2}};
    // Lets Ship4 finish loading, so the last check can show that rewards without a ship piece keep
    // the model as well as the type.
    engine::Runtime::RunFrames(2, kFrame);
    pieces->PreloadModularPieces(noPiece);
    EXPECT_EQ(pieces->CurrentLoadedShipType(), ShipType::Ship4);
    EXPECT_EQ(ModelName(pieces->PreloadedModularShip()), "Modular4");
}

TEST_F(ShipPieceManagerTest, PlacedModelsAreFoundByTypeAndForgottenWithoutBeingDestroyed) {
    EXPECT_EQ(pieces->PieceForRewardDisplay1, ShipPieceManager::kNoPiece);
    engine::GameObject* placed =
        engine::Prefabs::Instantiate("Modular3", {0, 0, 0}, engine::Quaternion::identity);
    // The list is filled by the caller; the lookup then finds the entry whose builder set ship
    // type 3.
    pieces->InstantiatedModularShips().push_back(placed);
    EXPECT_EQ(pieces->GetInstantiatedModularShip(ShipType::Ship3), placed);
    {
        engine::ScopedLogCapture log(true);
        EXPECT_EQ(pieces->GetInstantiatedModularShip(ShipType::Ship5), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "no ship of type: Ship5 instantiated"));
    }
    pieces->ClearInstantiatedModularShipsList();
    EXPECT_TRUE(pieces->InstantiatedModularShips().empty());
    // A frame passes before the search, so a destruction put off to the end of the frame would be
    // noticed too.
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_NE(engine::FindGameObject("Modular3(Clone)"), nullptr);
}

}  // namespace
