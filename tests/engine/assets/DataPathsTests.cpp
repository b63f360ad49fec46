#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include <engine/assets/DataPaths.h>

namespace {

namespace fs = std::filesystem;
using engine::DataPaths;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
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
    std::optional<std::string> old_;
};

class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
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

TEST_F(DataPathsTest, DataRootComesFromOverrideThenEnvironmentThenSourceTree) {
    {
        ScopedEnv env("STARWAKE_DATA_DIR", nullptr);
        EXPECT_EQ(DataPaths::DataRoot(), fs::path(STARWAKE_SOURCE_DIR) / "data");
    }
    ScopedEnv env("STARWAKE_DATA_DIR", (scratch_ / "env").c_str());
    EXPECT_EQ(DataPaths::DataRoot(), scratch_ / "env");
    DataPaths::SetDataRoot(scratch_ / "set");
    EXPECT_EQ(DataPaths::DataRoot(), scratch_ / "set");
}

}  // namespace
