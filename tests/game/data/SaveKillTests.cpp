// A game killed in the middle of a save leaves the stored save game whole: the one before or the one being
// written, never a mix or a broken document. The saving game runs as a child process (this test program,
// running the disabled child test below) and is killed at a random moment, again and again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/ServiceTestSupport.h"
#include "game/data/SaveGameRig.h"

namespace {

constexpr const char* kFolderVariable = "STARWAKE_SAVE_KILL_FOLDER";

std::filesystem::path ProgressFile(const std::filesystem::path& folder) {
    return folder / "progress.txt";
}

long ReadProgress(const std::filesystem::path& folder) {
    std::ifstream in(ProgressFile(folder));
    long value = -1;
    in >> value;
    return in ? value : -1;
}

// Every part of one save carries the same generation, so a document mixed from two saves is caught.
void FillGeneration(long generation) {
    DataManager::Instance()->gameData->SetInfiniteLevelIndex(static_cast<int>(generation));
    ShipManager::Instance()->playerShipDict[ShipType::Ship0].totalExperience = generation;
    WeaponDataDict& weapons = WeaponManager::Instance()->playerWeaponDict;
    weapons.Clear();
    // Large enough that a write takes a while: a kill has time to land inside one.
    for (int i = 0; i < 200; ++i) {
        WeaponIngameData weapon;
        weapon.itemUID = "w-" + std::to_string(i);
        weapon.itemName = std::string(400, static_cast<char>('a' + i % 26));
        weapon.creationTime = generation;
        weapons.Add(weapon.itemUID, weapon);
    }
    CollectableDict& collectables = CollectableManager::Instance()->collectableItemDict;
    collectables.Clear();
    CollectableIngameData gold;
    gold.collectableType = CollectableType::Gold;
    gold.itemCount = generation;
    collectables.Add(CollectableType::Gold, gold);
}

// The child: starts the game on the folder (a new game, or the save game left by the last kill) and saves a
// new generation over and over, reporting each one the store has taken.
TEST(SaveKillChild, DISABLED_SavesUntilKilled) {
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr);
    SaveGameRig rig(folder);
    rig.Build();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }, 600));
    long generation = rig.data->gameData->InfiniteLevelIndex();
    for (int round = 0; round < 100000; ++round) {
        ++generation;
        FillGeneration(generation);
        rig.data->SavePlayerData(true);
        rig.Flush();
        // Replaced in one step, so the parent never reads half a number.
        const std::filesystem::path next = ProgressFile(folder).string() + ".next";
        std::ofstream(next, std::ios::trunc) << generation << std::endl;
        std::filesystem::rename(next, ProgressFile(folder));
    }
}

TEST(SaveKillTest, AGameKilledWhileSavingLeavesTheOldOrTheNewSaveGameNeverABrokenOne) {
    engine::services::testing::TempFolder folder;
    std::random_device seed;
    std::mt19937 random(seed());
    long lastSeen = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::filesystem::remove(ProgressFile(folder.path()));
        // Everything the child needs is made before the fork: between fork and exec only exec runs.
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        environment.push_back(std::string(kFolderVariable) + "=" + folder.path().string());
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execle("/proc/self/exe", "starwake_tests", "--gtest_also_run_disabled_tests",
                   "--gtest_filter=SaveKillChild.DISABLED_SavesUntilKilled", static_cast<char*>(nullptr),
                   envp.data());
            _exit(127);
        }
        // Let it save a few generations, then kill it somewhere in the next ones.
        bool saving = false;
        for (int i = 0; i < 6000 && !saving; ++i) {
            saving = ReadProgress(folder.path()) >= lastSeen + 2;
            if (!saving) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(saving) << "the child never saved (exit status " << status << ")";
        const long reported = ReadProgress(folder.path());

        SaveGameRig rig(folder.path());
        const auto read = rig.Read("userdata");
        ASSERT_TRUE(read.IsCompleted()) << read.error;
        ASSERT_TRUE(read.value.exists());
        FirestoreUserData savegame;
        ASSERT_TRUE(read.value.ConvertTo(savegame)) << "the stored document is whole";
        rig.Build();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << "every part reads back";
        const long generation = rig.data->gameData->InfiniteLevelIndex();
        EXPECT_GE(generation, reported) << "a save the store took is never lost";
        EXPECT_LE(generation, reported + 1) << "at most the save that was being written";
        EXPECT_EQ(ShipManager::Instance()->playerShipDict[ShipType::Ship0].totalExperience, generation);
        EXPECT_EQ(CollectableManager::Instance()->GetItemCountofType(CollectableType::Gold), generation);
        const WeaponDataDict& weapons = WeaponManager::Instance()->playerWeaponDict;
        ASSERT_EQ(weapons.Count(), 200u);
        for (const auto& weapon : weapons) EXPECT_EQ(weapon.second.creationTime, generation) << weapon.first;
        lastSeen = generation;
    }
}

}  // namespace
