/*
 * Checks how the folders for saved data and for game data are chosen from overrides, environment
 * variables and the program's location. The overrides and the environment belong to the whole
 * process, so the fixture clears the former around each test and ScopedEnv restores the latter.
 * Folders are made below a scratch folder that is deleted afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>

namespace {

namespace fs = std::filesystem;
using engine::DataPaths;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope, which is not the same as setting it to an
    // empty string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because setenv and unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was not set before, which tells the destructor to unset it again.
    std::optional<std::string> old_;
};

class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        scratch_ = fs::temp_directory_path() / ("starwake-paths-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        DataPaths::SetPersistentDataPath({});
        DataPaths::SetDataRoot({});
    }
    void TearDown() override {
        DataPaths::SetPersistentDataPath({});
        DataPaths::SetDataRoot({});
        fs::remove_all(scratch_);
    }
    fs::path scratch_;
};

TEST_F(DataPathsTest, PersistentPathFollowsXdgThenHome) {
    {
        // The path behind c_str() lives until the end of this statement, which is enough because
        // setenv copies the value.
        ScopedEnv xdg("XDG_DATA_HOME", (scratch_ / "xdg").c_str());
        EXPECT_EQ(DataPaths::PersistentDataPath(), scratch_ / "xdg" / "starwake");
        EXPECT_TRUE(fs::is_directory(scratch_ / "xdg" / "starwake")) << "the folder is created on demand";
    }
    {
        // A relative XDG value is to be ignored, not resolved against whatever the working folder is.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        ScopedEnv home("HOME", (scratch_ / "home").c_str());
        EXPECT_EQ(DataPaths::PersistentDataPath(), scratch_ / "home" / ".local" / "share" / "starwake");
    }
}

TEST_F(DataPathsTest, OverrideWinsAndEmptyOverrideRestoresTheDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", (scratch_ / "xdg").c_str());
    DataPaths::SetPersistentDataPath(scratch_ / "flag");
    EXPECT_EQ(DataPaths::PersistentDataPath(), scratch_ / "flag");
    EXPECT_TRUE(fs::is_directory(scratch_ / "flag"));
    DataPaths::SetPersistentDataPath({});
    EXPECT_EQ(DataPaths::PersistentDataPath(), scratch_ / "xdg" / "starwake");
}

TEST_F(DataPathsTest, DataRootComesFromOverrideThenEnvironmentThenNextToTheProgram) {
    {
        // Unset, so that a value from the developer's own shell cannot decide the result.
        ScopedEnv env("STARWAKE_DATA_DIR", nullptr);
        // The test program sits in the build folder, whose data/ links to the source tree's.
        const fs::path root = DataPaths::DataRoot();
        EXPECT_EQ(root.filename(), "data");
        EXPECT_TRUE(fs::equivalent(root, fs::path(STARWAKE_SOURCE_DIR) / "data")) << root;
    }
    ScopedEnv env("STARWAKE_DATA_DIR", (scratch_ / "env").c_str());
    // Neither this folder nor the next one exists: a root that was named explicitly is returned as
    // given.
    EXPECT_EQ(DataPaths::DataRoot(), scratch_ / "env");
    DataPaths::SetDataRoot(scratch_ / "set");
    EXPECT_EQ(DataPaths::DataRoot(), scratch_ / "set");
}

TEST_F(DataPathsTest, AProgramFindsItsDataBesideItselfOrUnderItsInstallPrefix) {
    const fs::path bin = scratch_ / "prefix" / "bin";
    const fs::path beside = bin / "data";
    const fs::path installed = scratch_ / "prefix" / "share" / "starwake" / "data";
    const struct {
        bool besideExists;
        bool installedExists;
        fs::path expected;
        bool complains;
    } cases[] = {
        {true, true, beside, false},
        {false, true, installed, false},
        {true, false, beside, false},
        {false, false, beside, true},
    };
    for (const auto& c : cases) {
        // Starts each row from nothing; folders left by an earlier row would otherwise count as
        // found.
        fs::remove_all(scratch_);
        fs::create_directories(bin);
        if (c.besideExists) fs::create_directories(beside);
        if (c.installedExists) fs::create_directories(installed);
        engine::ScopedLogCapture log(true);
        // When both folders exist the one beside the program wins. When neither does, that same
        // path comes back, along with an error that names the option and the installed folder.
        EXPECT_EQ(DataPaths::FindDataRoot(bin), c.expected);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "--data-root"), c.complains);
        if (c.complains) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, installed.string()));
        }
    }
}

}  // namespace
