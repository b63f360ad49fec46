// Every JSON file shipped under data/ is read by the reader the game uses for it, and none of them may
// produce a single warning or error: an unknown key, a value out of range or a name that points nowhere in
// shipped data is a bug in the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Resources.h>
#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/i18n/Localization.h>

#include "app/BackgroundModels.h"
#include "app/EquipmentPrefabs.h"
#include "app/LevelSceneData.h"
#include "app/ModularShipModels.h"
#include "data/BackgroundObjectsManager.h"
#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "flow/GalaxyManager.h"
#include "foundation/EventManager.h"
#include "foundation/MoneyQuotes.h"
#include "items/ItemDataManager.h"
#include "items/ItemNameManager.h"
#include "items/ItemWeightManager.h"
#include "items/ModpoolManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeManager.h"
#include "screens/SkillTreeScreen.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

// How the game reads each shipped file; true when the reader accepted it. A new data file needs a line here.
std::map<std::string, std::function<bool(const fs::path& file)>> Readers() {
    // Adapts a loader that needs a component to the map's signature and ignores the path, since
    // these loaders find their own file. The loader is captured by value because the returned
    // function is stored in the map and runs after Readers() has returned.
    auto onComponent = [](auto load) {
        return [load](const fs::path&) {
            // Managers that announce themselves on the hub when they wake need it there first.
            engine::GameObject::Create("Events")->AddComponent<EventManager>();
            // A new object is made on each call, so entries that share a manager type, such as the
            // two modpool files, each load into their own instance.
            engine::GameObject* go = engine::GameObject::Create("Reader");
            return load(*go);
        };
    };
    // The loader takes a folder, so the entries for both languages pass the same i18n directory
    // and each of them reads it as a whole.
    auto phrases = [](const fs::path& file) { return engine::Localization::LoadFolder(file.parent_path()); };
    return {
        {"Balance/BalanceValues.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<BalanceValueManager>()->LoadAuthoredValues();
         })},
        {"Balance/EnemyProgression.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<EnemyProgression>()->LoadAuthoredValues();
         })},
        {"Balance/Progressions.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ProgressionsManager>()->LoadAuthoredValues();
         })},
        {"Level/MainScene.json",
         [](const fs::path&) {
             // Resources are named relative to the data root and without the extension, so this
             // name has to stay in step with the key above it. An empty result means the file was
             // not accepted.
             return engine::Resources::Load<starwake::LevelSceneData>("Level/MainScene").has_value();
         }},
        {"Galaxy/GalaxyManager.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<GalaxyManager>()->LoadAuthoredValues();
         })},
        {"Registries/EnemyManager.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<EnemyManager>()->LoadAuthoredValues();
         })},
        {"Registries/BackgroundObjectsManager.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<BackgroundObjectsManager>()->LoadAuthoredValues();
         })},
        {"Registries/BackgroundModels.json",
         [](const fs::path&) {
             return engine::Resources::Load<starwake::BackgroundModelsData>(starwake::kBackgroundModelsPath)
                 .has_value();
         }},
        {"Ships/ModularShips.json",
         [](const fs::path&) {
             return engine::Resources::Load<starwake::ModularShipsData>(starwake::kModularShipsPath)
                 .has_value();
         }},
        {"sounds/sounds.json",
         [](const fs::path& file) { return engine::AudioManager::LoadSoundTable(file); }},
        {"i18n/English.json", phrases},
        {"i18n/German.json", phrases},
        {"Balance/ShipStatsCalculation.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ShipStatsCalculationManager>()->LoadAuthoredValues();
         })},
        {"Items/EquipmentTemplates.json",
         [](const fs::path&) {
             return engine::Resources::Load<starwake::EquipmentTemplateData>(
                        starwake::EquipmentTemplateData::Path)
                 .has_value();
         }},
        {"Items/ItemDisplayData.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ItemDataManager>()->LoadAuthoredValues();
         })},
        // The two pools are read together.
        {"Modpools/Prefixes.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ModpoolManager>()->LoadAuthoredValues();
         })},
        {"Modpools/Suffixes.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ModpoolManager>()->LoadAuthoredValues();
         })},
        {"Items/ItemWeights.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ItemWeightManager>()->LoadAuthoredValues();
         })},
        {"Items/ItemNames.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ItemNameManager>()->LoadAuthoredValues();
         })},
        // The stats table and the crafting items are read together.
        {"Collectables/CollectableStats.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<CollectableManager>()->LoadAuthoredValues();
         })},
        {"Collectables/MoneyQuotes.json", onComponent([](engine::GameObject& go) {
             // The lists are looked at only once the load has succeeded, because && stops at the
             // first false. An empty list in either language rejects the file even when the load
             // itself reports success.
             auto* quotes = go.AddComponent<MoneyQuotes>();
             // Gold's description picks from the list of the current language: neither may be empty.
             return quotes->LoadAuthoredValues() && !quotes->englishMoneyQuotes.empty() &&
                    !quotes->germanMoneyQuotes.empty();
         })},
        {"Collectables/CraftItems.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<CollectableManager>()->LoadAuthoredValues();
         })},
        {"Skilltree/SkilltreeMods.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<SkilltreeManager>()->LoadAuthoredValues();
         })},
        {"Skilltree/SkillNodes.json", onComponent([](engine::GameObject& go) {
             auto* screen = go.AddComponent<SkillTreeScreen>();
             // The screen gets its parent object before the build call, standing in for what a
             // scene would otherwise have assigned.
             screen->NodesParent = engine::GameObject::Create("Nodes");
             return screen->BuildNodesFromData();
         })},
    };
}

// Folders whose files are read together as one set of definitions; every file in them is covered by the
// folder's reader, which runs once per file (each run reads the whole folder).
std::map<std::string, std::function<bool()>> FolderReaders() {
    // Same adapter as in Readers(), but the loaders take no path: a folder's definitions are
    // loaded as one set, whichever of its files prompted the call.
    auto onComponent = [](auto load) {
        return [load]() {
            // The roster announces itself on the hub when it wakes.
            engine::GameObject::Create("Events")->AddComponent<EventManager>();
            engine::GameObject* go = engine::GameObject::Create("Reader");
            return load(*go);
        };
    };
    return {
        // Each enemy template's numbers, read the way the scene builds the template.
        {"Prefabs/Enemies",
         []() {
             // Walks the folder itself, without descending into subfolders, and stops at the first
             // template that fails to load. As this runs once for each file, a folder of three
             // templates is loaded three times, nine loads in all.
             for (const auto& entry :
                  fs::directory_iterator(engine::DataPaths::DataRoot() / "Prefabs/Enemies")) {
                 // The stem drops the extension, as Resources expects:
                 // "Prefabs/Enemies/Example.json" is asked for as "Prefabs/Enemies/Example".
                 const std::string name = entry.path().stem().string();
                 if (!engine::Resources::Load<starwake::EnemyKindData>("Prefabs/Enemies/" + name))
                     return false;
             }
             return true;
         }},
        {"ScriptableObjects/ShipStats", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ShipManager>()->LoadAuthoredValues();
         })},
        {"ScriptableObjects/WeaponStats", onComponent([](engine::GameObject& go) {
             // The load call's outcome is not passed on here, so the verdict on this folder comes
             // from the messages the test captures while it runs. The shield and drone entries
             // work the same way.
             go.AddComponent<WeaponManager>()->LoadWeaponStats();
             return true;
         })},
        {"ScriptableObjects/ShieldStats", onComponent([](engine::GameObject& go) {
             go.AddComponent<ShieldManager>()->LoadShieldStats();
             return true;
         })},
        {"ScriptableObjects/DroneStats", onComponent([](engine::GameObject& go) {
             go.AddComponent<DroneManager>()->LoadDroneStats();
             return true;
         })},
    };
}

// Compares the data folder and the reader tables in both directions: the walk demands a reader for
// each JSON file it finds, and the count at the end demands a file for each key in Readers().
// Every file is read in a freshly reset runtime with its own log capture, so a complaint is
// charged to the file that caused it.
TEST(ShippedDataTest, EveryDataFileReadsWithoutAWarning) {
    const fs::path root = engine::DataPaths::DataRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const auto readers = Readers();
    const auto folderReaders = FolderReaders();
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The generic form uses forward slashes on every platform, which the map keys rely on:
        // root/Items/ItemNames.json becomes "Items/ItemNames.json" on Windows too.
        const std::string name = entry.path().lexically_relative(root).generic_string();
        SCOPED_TRACE(name);
        const auto reader = readers.find(name);
        // Only the immediate parent folder is looked up, so a file in a subfolder of
        // "Prefabs/Enemies" is not covered by that folder's reader and needs an entry of its own.
        const auto folderReader =
            folderReaders.find(entry.path().parent_path().lexically_relative(root).generic_string());
        // This has to be an ASSERT: it leaves the test when neither lookup succeeded, and the call
        // below would otherwise go through an end iterator.
        ASSERT_TRUE(reader != readers.end() || folderReader != folderReaders.end())
            << "no reader is known for the data file " << name;
        // The reset comes before the capture starts, so anything logged while the previous file's
        // objects are torn down is not held against this one.
        engine::Runtime::Reset();
        engine::ScopedLogCapture log(true);
        // A reader for the exact file takes precedence over the folder's. EXPECT lets the walk go
        // on after a failure, so one run reports all the files that are refused.
        EXPECT_TRUE(reader != readers.end() ? reader->second(entry.path()) : folderReader->second());
        for (const auto& message : log.Entries()) {
            // Plain Log messages are allowed; any other type listed here fails the file even if
            // its reader returned true.
            const bool complaint = message.type == LogType::Warning || message.type == LogType::Error ||
                                   message.type == LogType::Exception || message.type == LogType::Assert;
            EXPECT_FALSE(complaint) << message.message;
        }
        // Files handled by a folder reader are left out, because the total is compared with the
        // size of the per-file table alone.
        if (reader != readers.end()) ++read;
    }
    // The walk meets each path once, so the numbers agree only when every key was found. With 24
    // keys, deleting one shipped file leaves a count of 23 and fails here.
    EXPECT_EQ(read, static_cast<int>(readers.size())) << "a file the readers know is no longer shipped";
    // Removes the objects of the last file read, which no further pass of the loop would clear
    // before other tests run.
    engine::Runtime::Reset();
}

}  // namespace
