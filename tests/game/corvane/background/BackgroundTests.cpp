/*
 * Checks how a background manager turns layer descriptions into scrolling layers, and how those
 * layers then move, repeat tiles and spawn objects. Descriptions are submitted first and built by
 * one creation call, after which the tests fetch the controllers by index and run frames. A
 * layer's index also fixes its depth, and the main layer takes its index from the submitted ones,
 * so submission has to come before creation. Speed reaches the layers from the player through the
 * hub and the manager. Most tests submit and build by hand, while one lets the start-up stages do
 * it.
 */
#include "corvane/background/BackgroundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/SpriteRenderer.h>

#include "../LevelFixture.h"
#include "corvane/background/LayerLists.h"
#include "corvane/background/SeamlessLayerController.h"
#include "corvane/level/LevelInitializer.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/movement/RepeaterMover.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// A tile or decoration template with a sprite of the given world size.
GameObject* SpriteTemplate(const std::string& name, engine::Vector2 size) {
    // The builder runs after this function has returned, so it captures the size by value.
    engine::Prefabs::Register(name, [size](GameObject& root) {
        auto* renderer = root.AddComponent<engine::SpriteRenderer>();
        // The sprite has no texture and a 1 x 1 pixel rectangle; the world size is the part the
        // layer calculations in these tests depend on.
        renderer->SetSprite(std::make_shared<engine::Sprite>(nullptr, engine::RectInt{0, 0, 1, 1}, size));
    });
    return engine::Prefabs::Get(name);
}

// Starts with an empty prefab registry, because the tests reuse template names such as "Tile0"
// with their own sizes.
class BackgroundTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::Prefabs::Clear();
        // Depth is this spacing times the layer index, so index 3 lies at z = 6.
        players->SpaceBetween = 2.0f;
        manager = Make<BackgroundManager>("Background");
        // Most tests build the layers themselves; the start-up stages would build them a second time.
        if (!RunStartupStages()) LevelInitializer::Instance()->entries.clear();
    }
    // Overridden by the start-up test. The call from SetUp reaches the override because the test
    // framework runs SetUp after the object is fully constructed, which a call from a constructor
    // would not do.
    virtual bool RunStartupStages() const { return false; }
    void TearDown() override {
        engine::Prefabs::Clear();
        LevelFixture::TearDown();
    }

    // Makes one 4 x 2 tile per number, the number being that tile's repeat count, in a layer of
    // speed 3. {0, 1, 3} gives Tile0, Tile1 and Tile2, with 0 passed on unchanged for the layer to
    // interpret.
    MainLayerData TileLayer(std::vector<int> repeats, int repetition) {
        std::vector<MainLayerData::BackgroundObject> tiles;
        for (size_t i = 0; i < repeats.size(); ++i) {
            MainLayerData::BackgroundObject entry(repeats[i]);
            entry.Background = SpriteTemplate("Tile" + std::to_string(i), {4.0f, 2.0f});
            tiles.push_back(entry);
        }
        return MainLayerData(tiles, 3.0f, engine::Vector3{1, 1, 1}, repetition);
    }

    // Returns positions in the tile list, not slot numbers: position 0 holds slot -1, so position
    // 1 is slot 0. Empty places are skipped.
    std::vector<int> VisibleTiles(const SeamlessLayerController& c) {
        std::vector<int> visible;
        for (size_t i = 0; i < c.Tiles().size(); ++i) {
            if (c.Tiles()[i] && c.Tiles()[i]->activeSelf()) visible.push_back(static_cast<int>(i));
        }
        return visible;
    }

    BackgroundManager* manager = nullptr;
};

TEST_F(BackgroundTest, TheMainLayerSitsOneStepBehindTheDeepestSubmittedLayer) {
    struct Case {
        std::vector<int> indices;
        int mainIndex;
    };
    // The main layer goes one past the highest index, whatever the order: 3 and 7 give 8, and so
    // do 7 and 3. With nothing submitted it gets index 1.
    for (const Case& c : {Case{{3, 7}, 8}, Case{{}, 1}, Case{{7, 3}, 8}}) {
        manager->submittedLayerIndices = c.indices;
        manager->MainBackground = TileLayer({1}, 1);
        manager->CreateLayers();
        engine::Ref<ILayerController> main = manager->GetLayerController(c.mainIndex);
        ASSERT_TRUE(main) << c.mainIndex;
        EXPECT_EQ(main->Index(), c.mainIndex);
        auto* component = dynamic_cast<SeamlessLayerController*>(main.get());
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->gameObject().name(), "Main Layer");
        // Depth is the spacing of 2 times the index, so index 8 sits at z = 16.
        EXPECT_FLOAT_EQ(component->transform().position().z, 2.0f * c.mainIndex);
        EXPECT_EQ(component->transform().parent(), &manager->transform());
    }
}

class BackgroundStartupTest : public BackgroundTest {
protected:
    bool RunStartupStages() const override { return true; }
};

TEST_F(BackgroundStartupTest, LayerListsSubmitAtStageThreeAndTheLayersAreBuiltAtStageFour) {
    auto* seamless = manager->gameObject().AddComponent<SeamlessLayers>();
    SeamlessLayerData far = SeamlessLayerData();
    // Assigns just the base part of the layer data, which leaves the derived fields alone; the
    // index is therefore set separately below.
    static_cast<MainLayerData&>(far) = TileLayer({1}, 1);
    far.Index = 3;
    seamless->Layers = {far};
    auto* randoms = manager->gameObject().AddComponent<RandomObjectLayers>();
    RandomObjectLayerData a;
    a.Index = 5;
    a.layerObjectType = RandomObjectType::Kind1;
    RandomObjectLayerData duplicate = a;  // same index and kind: built, not registered
    randoms->Layers = {a, duplicate};
    manager->MainBackground = TileLayer({1}, 1);
    Runtime::RunFrames(2);

    // The list keeps duplicates, so 5 appears twice. The highest index is 5, which puts the main
    // layer at 6.
    EXPECT_EQ(manager->submittedLayerIndices, (std::vector<int>{3, 5, 5}));
    ASSERT_TRUE(manager->GetLayerController(6));  // the main layer
    ASSERT_TRUE(manager->GetLayerController(3));
    ASSERT_TRUE(manager->GetLayerController(5));
    // Four layers are built, but controllers are kept by index, and the two random layers share 5.
    // That leaves 3, 5 and 6.
    EXPECT_EQ(manager->layerControllers.size(), 3u);
    int randomLayers = 0;
    for (engine::Transform* child : manager->transform().children()) {
        if (child->gameObject().name() == "Random Object Layer") ++randomLayers;
    }
    EXPECT_EQ(randomLayers, 2);
    EXPECT_EQ(manager->activeRandomLayers.size(), 1u);
    EXPECT_EQ(manager->GetLayerControllerOfObjectType(RandomObjectType::Kind1).get(),
              dynamic_cast<RandomObjectLayerController*>(manager->GetLayerController(5).get()));
    EXPECT_FALSE(manager->GetLayerControllerOfObjectType(RandomObjectType::Kind2));
    // The background rectangle of stage 1 starts at the field's bottom edge.
    EXPECT_FLOAT_EQ(manager->BackgroundRect().x, -2.0f);
    // The tile is 4 x 2 and the view vertical, so the rectangle is centred across, from x = -2 to
    // 2, and runs up from y = 0.
    EXPECT_FLOAT_EQ(manager->BackgroundRect().y, 0.0f);
    EXPECT_FLOAT_EQ(manager->BackgroundRect().width, 4.0f);
    EXPECT_FLOAT_EQ(manager->BackgroundRect().height, 2.0f);
}

TEST_F(BackgroundTest, StarFieldQualityShowsTheFieldsUpToItAndTheHazeAboveZero) {
    for (int i = 0; i < 3; ++i) manager->Starfield.Starfields.push_back(GameObject::Create("Stars"));
    manager->HazeGO = GameObject::Create("Haze");
    struct Case {
        int quality;
        std::vector<bool> fields;
        bool haze;
    };
    // Field i is shown when i is at most the quality, so 0 still shows the first field and -1
    // shows none. The haze needs a quality above 0. The order goes up and then down, which proves
    // that fields are switched off again too.
    for (const Case& c : {Case{0, {true, false, false}, false}, Case{2, {true, true, true}, true},
                          Case{1, {true, true, false}, true}, Case{-1, {false, false, false}, false}}) {
        manager->SetStarFieldQuality(c.quality);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(manager->Starfield.Starfields[i]->activeSelf(), c.fields[i]) << c.quality;
        EXPECT_EQ(manager->HazeGO->activeSelf(), c.haze) << c.quality;
    }
}

TEST_F(BackgroundTest, PlayerSpeedSetsTheScrollSpeedThroughTheFactor) {
    std::vector<float> told;
    hub->BackgroundSpeedChanged.AddListener(
        manager, [&](engine::Object*, const EventManager::SpeedEventArgs& e) { told.push_back(e.Speed); });
    // A player speed of 10 becomes a scroll speed of 5, so the default factor is 0.5, and
    // listeners are told the scaled value.
    hub->OnPlayerSpeedChanged(10.0f);
    EXPECT_FLOAT_EQ(manager->backgroundScrollSpeed(), 5.0f);
    EXPECT_EQ(told, std::vector<float>{5.0f});

    ActiveShip().speed = 8.0f;
    // Recalculates at once from the active ship's speed, with no speed event needed: 8 x 2 = 16.
    manager->OverrideBackgroundScrollSpeedFactor(2.0f);
    EXPECT_FLOAT_EQ(manager->backgroundScrollSpeed(), 16.0f);
    // The override persists for later speed changes until it is reset.
    hub->OnPlayerSpeedChanged(10.0f);
    EXPECT_FLOAT_EQ(manager->backgroundScrollSpeed(), 20.0f);
    // The reset also starts from the ship's record, not from the last event: 8 x 0.5 = 4, where
    // the event's speed of 10 would give 5.
    manager->ResetBackgroundScrollSpeedFactor();
    EXPECT_FLOAT_EQ(manager->backgroundScrollSpeed(), 4.0f);
}

TEST_F(BackgroundTest, AMainLayerWithoutAUsableTileLeavesTheBackgroundRectangle) {
    // A recognisable rectangle, so that the failed computation below can be seen to leave it
    // unchanged.
    manager->SetBackgroundRect(engine::Rect{-5, 0, 10, 30});
    manager->ComputeBackgroundRect();  // the default main layer names no tile
    EXPECT_FLOAT_EQ(manager->BackgroundRect().width, 10.0f);
    EXPECT_FLOAT_EQ(manager->BackgroundRect().height, 30.0f);
    players->View = LevelView::Horizontal;
    manager->MainBackground = TileLayer({1}, 1);
    // In the horizontal view the axes swap roles: the rectangle starts at x = 0 and is centred on
    // y, so a height of 2 gives y = -1.
    manager->ComputeBackgroundRect();
    EXPECT_FLOAT_EQ(manager->BackgroundRect().x, 0.0f);
    EXPECT_FLOAT_EQ(manager->BackgroundRect().y, -1.0f);
    EXPECT_FLOAT_EQ(manager->BackgroundRect().width, 4.0f);
}

TEST_F(BackgroundTest, TileDimensionFollowsScaleAndQuarterTurns) {
    struct Case {
        LayerRotation rotation;
        bool overrideScale;
        float w, h;
    };
    GameObject* tile = SpriteTemplate("Scaled", {4.0f, 2.0f});
    tile->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    // The 4 x 2 sprite scaled by 2 and 3 measures 8 x 6. A half turn keeps that and a quarter turn
    // swaps it to 6 x 8. With the scale overridden, the layer's own scale of 1 replaces the
    // template's, so 4 x 2 turned by 270 degrees gives 2 x 4.
    for (const Case& c :
         {Case{LayerRotation::None, false, 8.0f, 6.0f}, Case{LayerRotation::Rotate180, false, 8.0f, 6.0f},
          Case{LayerRotation::Rotate90, false, 6.0f, 8.0f},
          Case{LayerRotation::Rotate270, true, 2.0f, 4.0f}}) {
        MainLayerData::BackgroundObject entry(1);
        entry.Background = tile;
        MainLayerData layer({entry}, 1.0f, engine::Vector3{1, 1, 1}, 1);
        layer.OverrideRotation = c.rotation;
        layer.OverrideScale = c.overrideScale;
        layer.ComputeDimension();
        ASSERT_TRUE(layer.IsInitialize());
        EXPECT_FLOAT_EQ(layer.Dimension.x, c.w) << static_cast<int>(c.rotation);
        EXPECT_FLOAT_EQ(layer.Dimension.y, c.h) << static_cast<int>(c.rotation);
    }
}

TEST_F(BackgroundTest, TheLastValidTileDecidesTheDimensionAndInvalidOnesAreMarked) {
    MainLayerData::BackgroundObject good(1);
    good.Background = SpriteTemplate("Good", {4.0f, 2.0f});
    MainLayerData::BackgroundObject empty(1);
    MainLayerData::BackgroundObject bare(1);
    bare.Background = GameObject::Create("No sprite");
    // The valid tile comes first on purpose: the entry with no object and the one with no sprite
    // follow it, and neither may wipe the dimension already found.
    MainLayerData layer({good, empty, bare}, 1.0f, engine::Vector3{1, 1, 1}, 1);
    layer.ComputeDimension();
    EXPECT_TRUE(layer.Backgrounds[0].IsValid);
    EXPECT_FALSE(layer.Backgrounds[1].IsValid);
    EXPECT_FALSE(layer.Backgrounds[2].IsValid);
    EXPECT_FLOAT_EQ(layer.Dimension.y, 2.0f);

    MainLayerData none({empty}, 1.0f, engine::Vector3{1, 1, 1}, 1);
    none.ComputeDimension();
    // With no valid tile there is no dimension, and the data reports itself as not initialized.
    EXPECT_FALSE(none.IsInitialize());
}

TEST_F(BackgroundTest, TilesCountRepeatsAsAtLeastOneAndSlotMinusOneShowsTheLastEntry) {
    manager->MainBackground = TileLayer({0, 1, 3}, 1);
    manager->CreateLayers();
    Runtime::RunFrames(1);
    auto* c = dynamic_cast<SeamlessLayerController*>(manager->GetLayerController(1).get());
    ASSERT_NE(c, nullptr);
    // A repeat count of 0 counts as 1, so the total is 1 + 1 + 3 = 5.
    EXPECT_EQ(c->CountTiles(), 5);
    // n = 5 + 1 + 1 = 7 slots, plus slot -1.
    ASSERT_EQ(c->Tiles().size(), 8u);
    // Reads from slot -1 upward. That slot repeats the last entry, slots 0 to 4 hold one full
    // cycle, and the last two start the cycle again so the picture has no gap when it wraps.
    const std::vector<std::string> expected = {"Tile2", "Tile0", "Tile1", "Tile2",
                                               "Tile2", "Tile2", "Tile0", "Tile1"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(c->Tiles()[i]->name(), expected[i] + "(Clone)") << i;
    // Placed from the field's bottom edge, half a tile up per slot; the layer has scrolled one frame since.
    const float layerY = c->transform().position().y;
    // With tiles 2 high, slot s has its centre at 2s + 1: slot -1 at -1, slot 0 at 1, and slot 2,
    // which is position 3 in the list, at 5.
    EXPECT_NEAR(c->Tiles()[0]->transform().position().y - layerY, -1.0f, 1e-5f);
    EXPECT_NEAR(c->Tiles()[1]->transform().position().y - layerY, 1.0f, 1e-5f);
    EXPECT_NEAR(c->Tiles()[3]->transform().position().y - layerY, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c->Speed(), 3.0f);
}

TEST_F(BackgroundTest, TheTileWindowSlidesByOneTileAndResetsAfterACycleInBothViews) {
    // Frames of 0.125 s at speed 1 move the layer by exactly 0.125 units a frame.
    constexpr double kStep = 0.125;
    for (LevelView view : {LevelView::Vertical, LevelView::Horizontal}) {
        // Repeats the set-up so that this view starts with a fresh manager and no layer left from
        // the view before.
        SetUp();
        players->View = view;
        // Tile 4 x 2: one tile along the scroll axis is 2 (vertical) or 4 (horizontal) units; 2 tiles a
        // cycle.
        manager->MainBackground = TileLayer({1, 1}, 1);
        // Replaces the helper's speed of 3. At speed 1 a frame moves the layer by 0.125, a value
        // that binary floats hold exactly, so no rounding error shifts the frame on which the
        // window changes.
        manager->MainBackground->Speed = 1.0f;
        manager->CreateLayers();
        auto* c = dynamic_cast<SeamlessLayerController*>(manager->GetLayerController(1).get());
        ASSERT_NE(c, nullptr);
        const engine::Vector3 start = c->transform().position();
        Runtime::RunFrames(1, kStep);
        EXPECT_EQ(VisibleTiles(*c), (std::vector<int>{0, 1, 2})) << static_cast<int>(view);
        const float tile = view == LevelView::Vertical ? 2.0f : 4.0f;
        // 2 / 0.125 = 16 frames in the vertical view and 4 / 0.125 = 32 in the horizontal one.
        const int framesPerTile = static_cast<int>(tile / kStep);
        // One frame has already run for the first window check, so one fewer is needed to land
        // exactly on a whole tile.
        Runtime::RunFrames(framesPerTile - 1, kStep);
        EXPECT_EQ(VisibleTiles(*c), (std::vector<int>{1, 2, 3})) << static_cast<int>(view);
        const engine::Vector3 moved = c->transform().position();
        // The layer moves down in the vertical view and to the left in the horizontal one; the
        // other coordinates stay as they were.
        const engine::Vector3 expected = view == LevelView::Vertical
                                             ? engine::Vector3{start.x, start.y - tile, start.z}
                                             : engine::Vector3{start.x - tile, start.y, start.z};
        EXPECT_FLOAT_EQ(moved.x, expected.x);
        EXPECT_FLOAT_EQ(moved.y, expected.y);
        // After the whole cycle the layer is back at its start and shows the first window again.
        Runtime::RunFrames(framesPerTile, kStep);
        EXPECT_EQ(VisibleTiles(*c), (std::vector<int>{0, 1, 2})) << static_cast<int>(view);
        EXPECT_FLOAT_EQ(c->transform().position().x, start.x);
        EXPECT_FLOAT_EQ(c->transform().position().y, start.y);
    }
}

TEST_F(BackgroundTest, ALayerWithoutTilesStaysEmptyAndStill) {
    manager->MainBackground = MainLayerData({}, 5.0f, engine::Vector3{1, 1, 1}, 1);
    manager->CreateLayers();
    Runtime::RunFrames(10);
    auto* c = dynamic_cast<SeamlessLayerController*>(manager->GetLayerController(1).get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Tiles().empty());
    // The layer has a speed of 5 but no tiles, so ten frames must not move it.
    EXPECT_FLOAT_EQ(c->transform().position().y, 0.0f);
}

TEST_F(BackgroundTest, AViewOtherThanVerticalOrHorizontalBuildsTheObjectWithoutController) {
    RandomObjectLayerData data;
    data.Index = 2;
    engine::Ref<ILayerController> c = data.CreateController(&manager->transform(), static_cast<LevelView>(7));
    // The returned reference is empty, yet the layer object has been created under the parent with
    // its mover. A caller can't conclude from the empty result that nothing was built.
    EXPECT_FALSE(c);
    ASSERT_EQ(manager->transform().children().size(), 1u);
    GameObject& layer = manager->transform().children().front()->gameObject();
    EXPECT_NE(layer.GetComponent<DirectionalMover>(), nullptr);
    EXPECT_EQ(layer.GetComponent<RandomObjectLayerController>(), nullptr);
    // The depth is set in this case too: index 2 times the spacing of 2.
    EXPECT_FLOAT_EQ(layer.transform().position().z, 4.0f);
}

class RandomLayerTest : public BackgroundTest {
protected:
    // Builds a single random layer at index 3. The view is set before the layer is created,
    // because the view decides which controller it gets, and the main layer is removed. The data
    // is passed by address, so the layer is created before this parameter goes out of scope. One
    // frame has already run on return, and the result may be null, which the callers check.
    RandomObjectLayerController* MakeLayer(LevelView view, RandomObjectLayerData data) {
        players->View = view;
        data.Index = 3;
        manager->MainBackground.reset();
        manager->SubmitLayer(&data);
        manager->CreateLayers();
        Runtime::RunFrames(1);
        return dynamic_cast<RandomObjectLayerController*>(manager->GetLayerController(3).get());
    }
    // Counts the living children, so the spawn tests use a lifetime of 100 s to keep expired
    // objects from lowering the number.
    int Spawned(const RandomObjectLayerController& c) {
        return static_cast<int>(c.transform().children().size());
    }
};

TEST_F(RandomLayerTest, SpawnsEveryWaitTimeOnceStartedAndKeepsCountingWhileStopped) {
    RandomObjectLayerData data;
    data.Objects = {SpriteTemplate("Rock", {1, 1})};
    data.WaitTime = 0.5f;
    data.Loop = true;
    data.ElementLifetime = 100.0f;
    data.layerObjectType = RandomObjectType::Kind2;
    RandomObjectLayerController* c = MakeLayer(LevelView::Vertical, data);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Type(), 2);
    Runtime::RunFrames(60);  // one second, paused
    // A second of frames passes without a spawn: a looping layer still waits to be started by its
    // kind.
    EXPECT_EQ(Spawned(*c), 0);
    manager->StartRandomBackgroundLayerType(RandomObjectType::Kind2);
    // The timer kept counting while paused, so spawns follow the same half-second grid.
    Runtime::RunFrames(60);
    // One second at a wait of 0.5 s gives two objects.
    EXPECT_EQ(Spawned(*c), 2);
    manager->StopCreationOfAllObjectLayers();
    Runtime::RunFrames(60);
    EXPECT_EQ(Spawned(*c), 2);
    manager->ContinueCreationOfAllObjectLayers();
    Runtime::RunFrames(60);
    // Rises from 2 to 4, not to 6: the two ticks that fell into the stopped second are lost and
    // not made up later.
    EXPECT_EQ(Spawned(*c), 4);
}

TEST_F(RandomLayerTest, ANonLoopingPassUsesEveryOtherTemplateAndEnds) {
    RandomObjectLayerData data;
    for (int i = 0; i < 5; ++i) data.Objects.push_back(SpriteTemplate("Deco" + std::to_string(i), {1, 1}));
    data.WaitTime = 0.1f;
    // The first tick comes after the layer has been started.
    data.StartTime = 0.05f;
    data.ElementLifetime = 100.0f;
    data.layerObjectType = RandomObjectType::Kind1;
    RandomObjectLayerController* c = MakeLayer(LevelView::Horizontal, data);
    ASSERT_NE(c, nullptr);
    manager->StartRandomBackgroundLayerType(RandomObjectType::Kind1);
    // Two seconds are far more than three spawns at 0.1 s need, so a looping layer would have
    // produced many more than three.
    Runtime::RunFrames(120);
    std::vector<std::string> names;
    for (engine::Transform* child : c->transform().children()) names.push_back(child->gameObject().name());
    // Instances carry the template's name with a "(Clone)" suffix, which is cut off before
    // comparing.
    for (std::string& name : names) name = name.substr(0, name.find("(Clone)"));
    EXPECT_EQ(names, (std::vector<std::string>{"Deco0", "Deco2", "Deco4"}));
    EXPECT_FALSE(c->IsCreating());
}

TEST_F(RandomLayerTest, RandomPlacementVariesDepthOnlyInTheVerticalView) {
    for (LevelView view : {LevelView::Vertical, LevelView::Horizontal}) {
        SetUp();
        // A fixed seed makes the spawn positions repeatable, which the exact depth limits checked
        // below depend on.
        engine::Random::InitState(4);
        RandomObjectLayerData data;
        data.Objects = {SpriteTemplate("Rock", {1, 1})};
        data.WaitTime = 0.0f;
        data.Loop = true;
        data.RandomPosition = true;
        data.Offset = 2.0f;
        data.ElementLifetime = 100.0f;
        RandomObjectLayerController* c = MakeLayer(view, data);
        ASSERT_NE(c, nullptr);
        manager->StartRandomBackgroundLayerType(RandomObjectType::Random);
        Runtime::RunFrames(400);
        const float z = c->transform().position().z;
        // Start values far outside the expected range, so a layer that spawned nothing fails the
        // checks after the loop.
        float lo = 1e9f, hi = -1e9f;
        for (engine::Transform* child : c->transform().children()) {
            const engine::Vector3 p = child->position();
            lo = std::min(lo, p.z - z);
            hi = std::max(hi, p.z - z);
            if (view == LevelView::Vertical) {
                EXPECT_LE(std::abs(p.x), 5.0f);
            } else {
                EXPECT_LE(std::abs(p.y), 10.0f);
            }
        }
        // Depths are relative to the layer. Both extremes, -7 and 49, must actually occur in the
        // vertical view, while in the horizontal view the objects stay at the layer's own depth.
        if (view == LevelView::Vertical) {
            EXPECT_EQ(lo, -7.0f);
            EXPECT_EQ(hi, 49.0f);
        } else {
            EXPECT_EQ(lo, 0.0f);
            EXPECT_EQ(hi, 0.0f);
        }
    }
}

TEST_F(RandomLayerTest, TheLayerMovesOnlyAfterTheBackgroundSpeedIsTold) {
    RandomObjectLayerData data;
    data.SpeedFactor = 2.0f;
    RandomObjectLayerController* c = MakeLayer(LevelView::Vertical, data);
    ASSERT_NE(c, nullptr);
    Runtime::RunFrames(10);
    EXPECT_FLOAT_EQ(c->transform().position().y, 0.0f);
    // The chain is 3 x 0.5 = 1.5 for the background, then x 2 for the layer's factor, which gives
    // 3. Before this event the layer had no speed and stood still.
    hub->OnPlayerSpeedChanged(3.0f);  // background 1.5, layer 3
    EXPECT_FLOAT_EQ(c->Speed(), 3.0f);
    Runtime::RunFrames(60);
    // One second at speed 3 moves it down by 3; the tolerance absorbs the rounding of 60 small
    // steps.
    EXPECT_NEAR(c->transform().position().y, -3.0f, 1e-3f);
}

class AdvanceLayerTest : public BackgroundTest {
protected:
    // Builds a single layer at index 2 whose objects live for one second. The user-data event is
    // raised after the layer exists, and callers check the result for null.
    AdvanceObjectLayerController* MakeLayer(LevelView view) {
        players->View = view;
        AdvanceObjectLayerData data;
        data.Index = 2;
        data.Lifetime = 1.0f;
        manager->MainBackground.reset();
        manager->SubmitLayer(&data);
        manager->CreateLayers();
        Runtime::RunFrames(1);
        hub->OnUserDataLoaded();
        return dynamic_cast<AdvanceObjectLayerController*>(manager->GetLayerController(2).get());
    }
    // Starts from a blank record, so a second call in the same test keeps nothing of the first.
    // The stats are optional and have to be created before the background type can be written.
    void EnterGalaxyLevel(int uniqueType) {
        galaxyLevel = GalaxyLevelData{};
        galaxyLevel.levelStats.emplace();
        galaxyLevel.levelStats->backgroundStats.uniqueBackgroundType = uniqueType;
        level->SetCurrentLevelData(&galaxyLevel);
    }
    // The level record the level manager refers to while it is played.
    GalaxyLevelData galaxyLevel;
};

TEST_F(AdvanceLayerTest, APlanetInAVerticalLevelEntersAboveTheFieldAndMovesAtThePlanetSpeed) {
    ActiveShip().speed = 10.0f;
    manager->planetScrollSpeed = 0.3f;
    manager->PlanetSpawnOffset = 4.0f;
    manager->defaultPlanet.LayerObject = SpriteTemplate("Planet", {3, 3});
    manager->defaultPlanet.Position = 0.75f;
    manager->defaultPlanet.uniqueType = UniqueBackgroundType::Planet;
    manager->defaultPlanet.Scale = {2, 2, 2};
    AdvanceObjectLayerController* c = MakeLayer(LevelView::Vertical);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Type(), 2);
    EXPECT_EQ(manager->advanceObjectLayerController.get(), c);
    // Type 1 matches the planet set up above, so the spawn event is accepted; the next test uses 2
    // to have it refused.
    EnterGalaxyLevel(1);
    hub->OnSpawnGalaxyPlanet();
    ASSERT_EQ(c->transform().children().size(), 1u);
    GameObject& planet = c->transform().children().front()->gameObject();
    // The position is a fraction of the field's width measured from its left edge: 0.75 lies 0.25
    // right of the centre, and 10 x 0.25 = 2.5.
    EXPECT_FLOAT_EQ(planet.transform().position().x, 10.0f * 0.25f);
    // The offset of 4 is added to the field's upper edge at 20, so the planet enters from outside
    // at y = 24.
    EXPECT_FLOAT_EQ(planet.transform().position().y, 20.0f + 4.0f);
    EXPECT_FLOAT_EQ(planet.transform().localScale().x, 2.0f);
    // The ship's speed of 10 times the planet factor of 0.3. Half a second at that speed covers
    // the 1.5 units checked next.
    EXPECT_FLOAT_EQ(c->Speed(), 3.0f);
    Runtime::RunFrames(30);
    EXPECT_NEAR(planet.transform().position().y, 24.0f - 1.5f, 1e-3f);
    // Destroyed after its lifetime.
    Runtime::RunFrames(40);
    EXPECT_TRUE(c->transform().children().empty());
}

TEST_F(AdvanceLayerTest, AUniqueObjectOfAnotherKindOrOutsideAGalaxyLevelIsNotSpawned) {
    manager->defaultPlanet.LayerObject = SpriteTemplate("Planet", {3, 3});
    AdvanceObjectLayerController* c = MakeLayer(LevelView::Horizontal);
    ASSERT_NE(c, nullptr);
    // With no current level record the event must do nothing, even though a planet template is
    // available.
    hub->OnSpawnGalaxyPlanet();  // endless mode: no galaxy level
    EnterGalaxyLevel(2);         // a nebula level
    hub->OnSpawnGalaxyPlanet();
    EXPECT_TRUE(c->transform().children().empty());
    // A direct call with no object is ignored as well.
    c->SpawnObject(nullptr);
    EXPECT_TRUE(c->transform().children().empty());
    manager->StartGalaxyBackgroundCreation();  // no random layer of the kind: nothing happens
}

}  // namespace
