/*
 * Exercises the static AudioManager on a dummy driver and judges it by its record of played sounds
 * and by the captured log, not by anything heard. Tests play sounds and playlists or load sound
 * tables, then read back the record. Delayed sounds advance with Runtime::RunFrames, while fades
 * run on the device in real time, so the two are waited for differently. The manager's state
 * outlives a single test, which is why the fixture resets the runtime before and after each one
 * and needs Init to succeed before the record is cleared.
 */
#include <engine/assets/DataPaths.h>
#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // Runs once, before the first test opens the device. The last argument of 0 keeps a driver
    // that the environment has already chosen.
    static void SetUpTestSuite() {
        // Headless: the dummy driver plays into nothing, in real time, like a device would.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override {
        Runtime::Reset();
        ASSERT_TRUE(AudioManager::Init()) << "the dummy audio driver should open";
        // Counts such as PlayedCount == 1 rely on the record being empty when the test body
        // starts.
        AudioManager::ClearRecord();
    }
    void TearDown() override { Runtime::Reset(); }

    static std::filesystem::path WriteTable(const std::string& name, const std::string& text) {
        const auto dir = std::filesystem::temp_directory_path() / "starwake_audio_tests";
        std::filesystem::create_directories(dir);
        const auto file = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A file of the same name is overwritten.
        std::ofstream(file) << text;
        return file;
    }
};

}  // namespace

TEST_F(AudioTest, EverySoundTheGameNamesHasAFileThatPlays) {
    const char* names[] = {
        "UIClickSimple",  "UIClickError", "UIOpen",   "UITwoClicks",         "UITriggerOn",
        "UITriggerOff",   "ToggleSwitch", "Switch",   "CoinCollect",         "EnergyCollect",
        "MetalCollect",   "Equip",        "Craft",    "LevelUpNotification", "Crate_Open",
        "ExplosionSmall", "ExplosionBig", "WarpJump", "EnergyShield",        "SlowTime"};
    ScopedLogCapture log(true);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        AudioManager::PlaySound(name);
        // Guards the back() calls below, which need at least one entry.
        ASSERT_FALSE(AudioManager::Played().empty());
        EXPECT_EQ(AudioManager::Played().back().name, name);
        EXPECT_TRUE(AudioManager::Played().back().audible);
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // One entry per name, 20 in all: nothing was skipped or recorded twice.
    EXPECT_EQ(AudioManager::Played().size(), std::size(names));
}

TEST_F(AudioTest, VolumeIsBaseTimesFactorTimesMasterHeldAtFull) {
    struct Case {
        float master;
        float factor;
        float expected;  // CoinCollect's base volume is 0.5
    };
    // The base of 0.5 is multiplied by factor and master, then capped at 1. Factor 5 gives 2.5 and
    // is held at 1, factor 2 at master 0.5 gives 0.5, and master 0 silences the sound whatever the
    // factor.
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f}, {1.0f, 2.0f, 1.0f}, {0.5f, 2.0f, 0.5f}, {1.0f, 5.0f, 1.0f}, {0.0f, 2.0f, 0.0f}};
    for (const Case& c : cases) {
        AudioManager::SetMasterVolume(c.master);
        AudioManager::PlaySound("CoinCollect", c.factor);
        EXPECT_NEAR(AudioManager::Played().back().volume, c.expected, 1e-6f)
            << "master " << c.master << " factor " << c.factor;
    }
}

TEST_F(AudioTest, ADelayedSoundStartsAfterItsDelayEvenWhenTheGameIsPaused) {
    // With game time stopped, the delay can only run out if it is counted in unscaled time.
    Time::SetTimeScale(0.0f);
    AudioManager::PlaySound("CoinCollect", 2.0f, 0.3f);
    // After 0.25 s the delay of 0.3 s is still running; the next frame reaches 0.5 s and starts
    // the sound.
    Runtime::RunFrames(1, 0.25);
    EXPECT_EQ(AudioManager::PlayedCount("CoinCollect"), 0);
    Runtime::RunFrames(1, 0.25);
    ASSERT_EQ(AudioManager::PlayedCount("CoinCollect"), 1);
    // The recorded time is that of the frame that started the sound, 0.5, not the 0.3 at which it
    // fell due.
    EXPECT_NEAR(AudioManager::Played().back().time, 0.5, 1e-6);
    // Another second of frames shows that the delayed sound is not started again.
    Runtime::RunFrames(4, 0.25);
    EXPECT_EQ(AudioManager::PlayedCount("CoinCollect"), 1);
}

TEST_F(AudioTest, AnUnknownSoundWarnsOnceAndIsNotRecorded) {
    ScopedLogCapture log(true);
    AudioManager::PlaySound("NoSuchSound");
    AudioManager::PlaySound("NoSuchSound");
    EXPECT_FALSE(AudioManager::PlaySoundWithHandle("NoSuchSound"));
    // Three requests for the same unknown name, one of them through the handle call, share a
    // single warning.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"NoSuchSound\""));
    EXPECT_TRUE(AudioManager::Played().empty());
}

TEST_F(AudioTest, AHandledSoundCanBeStoppedAndFadedOut) {
    SoundHandle hum = AudioManager::PlaySoundWithHandle("EnergyShield");
    ASSERT_TRUE(hum);
    EXPECT_TRUE(AudioManager::Played().back().withHandle);
    EXPECT_TRUE(AudioManager::IsPlaying(hum));
    AudioManager::StopSound(hum);
    EXPECT_FALSE(AudioManager::IsPlaying(hum));

    SoundHandle second = AudioManager::PlaySoundWithHandle("EnergyShield");
    // A new play of the same sound gets its own handle, so the stopped one cannot refer to it.
    EXPECT_NE(second, hum);
    ASSERT_TRUE(AudioManager::IsPlaying(second));
    AudioManager::FadeOutSound(second, 0.05f);
    // The device plays in real time; a 50 ms fade is over well within the bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Polls until the fade ends or the deadline passes, so a fade that never finishes fails the
    // check below instead of hanging the run.
    while (AudioManager::IsPlaying(second) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(AudioManager::IsPlaying(second));
    // Stopping a finished sound again is harmless.
    AudioManager::StopSound(second);
    AudioManager::FadeOutSound(hum, 1.0f);
}

TEST_F(AudioTest, PlaylistsPlayStopMuteAndRestart) {
    EXPECT_TRUE(AudioManager::PlayPlaylist("Main"));
    EXPECT_EQ(AudioManager::CurrentPlaylist(), "Main");
    EXPECT_EQ(AudioManager::CurrentSong(), "Music_Main");
    // A playlist's song goes into the same record as the sound effects, so it can be counted by
    // name.
    EXPECT_EQ(AudioManager::PlayedCount("Music_Main"), 1);
    EXPECT_TRUE(AudioManager::Played().back().audible);

    // A value other than the default 1 would reveal a mute that works by overwriting the setting.
    AudioManager::SetPlaylistMasterVolume(0.4f);
    AudioManager::MuteAllPlaylists();
    EXPECT_TRUE(AudioManager::PlaylistsMuted());
    // Muting keeps the volume setting for the unmute.
    EXPECT_FLOAT_EQ(AudioManager::PlaylistMasterVolume(), 0.4f);
    AudioManager::UnmuteAllPlaylists();
    EXPECT_FALSE(AudioManager::PlaylistsMuted());

    AudioManager::StopAllPlaylists();
    EXPECT_EQ(AudioManager::CurrentSong(), "");
    // Stopped playlists must not start a song by themselves in later frames.
    Runtime::RunFrames(3);
    EXPECT_EQ(AudioManager::PlayedCount("Music_Main"), 1);
    // CurrentSong is empty here, yet the restart still knows which playlist to bring back.
    AudioManager::RestartAllPlaylists();
    EXPECT_EQ(AudioManager::CurrentSong(), "Music_Main");
    EXPECT_EQ(AudioManager::PlayedCount("Music_Main"), 2);

    ScopedLogCapture log(true);
    EXPECT_FALSE(AudioManager::PlayPlaylist("Battle"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Battle\""));
    // A request for an unknown playlist leaves the current song in place.
    EXPECT_EQ(AudioManager::CurrentSong(), "Music_Main");
}

TEST_F(AudioTest, AResetClearsTheRecordRestoresVolumesAndKeepsDelaysWorking) {
    AudioManager::SetMasterVolume(0.2f);
    AudioManager::SetPlaylistMasterVolume(0.3f);
    AudioManager::MuteAllPlaylists();
    AudioManager::PlaySound("UIOpen");
    // Still waiting when the reset comes, unlike the play above it, which is already in the
    // record.
    AudioManager::PlaySound("UIOpen", 1.0f, 5.0f);
    Runtime::Reset();
    EXPECT_TRUE(AudioManager::Played().empty());
    EXPECT_FLOAT_EQ(AudioManager::MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::PlaylistMasterVolume(), 1.0f);
    EXPECT_FALSE(AudioManager::PlaylistsMuted());
    // The delayed sound of before the reset never plays; a new one does.
    AudioManager::PlaySound("UIClickSimple", 1.0f, 0.1f);
    // Ten seconds is past both delays, 5 s and 0.1 s, so the old sound would show up here if it
    // had survived the reset.
    Runtime::RunFrames(10, 1.0);
    EXPECT_EQ(AudioManager::PlayedCount("UIOpen"), 0);
    EXPECT_EQ(AudioManager::PlayedCount("UIClickSimple"), 1);
}

TEST_F(AudioTest, ABadSoundTableIsRejectedWholeAndTheOldOneStays) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each message is a part of the logged error that names the place in the table. The cases
    // cover paths that leave the sounds folder, broken syntax, missing fields, wrong types, a
    // volume above 1, a song with no sound entry and a repeated key.
    const Case cases[] = {
        {"escape.json", R"({"sounds": {"UIOpen": {"file": "../../secret.wav"}}})",
         "sounds[\"UIOpen\"].file: \"../../secret.wav\" must be a file inside the sounds folder"},
        {"absolute.json", R"({"sounds": {"UIOpen": {"file": "/etc/passwd"}}})", "must be a file inside"},
        {"broken.json", R"({"sounds": {"UIOpen": )", "malformed JSON"},
        {"nofile.json", R"({"sounds": {"UIOpen": {"volume": 0.5}}})",
         "sounds[\"UIOpen\"].file: mandatory field is missing"},
        {"notable.json", R"({"playlists": {}})", "sounds: mandatory field is missing"},
        {"volume.json", R"({"sounds": {"UIOpen": {"file": "a.wav", "volume": "loud"}}})",
         "sounds[\"UIOpen\"].volume: expected number"},
        {"loud.json", R"({"sounds": {"UIOpen": {"file": "a.wav", "volume": 2}}})",
         "sounds[\"UIOpen\"].volume: 2 is out of range: must be between 0 and 1"},
        {"playlist.json", R"({"sounds": {}, "playlists": {"Main": [3]}})",
         "playlists[\"Main\"][0]: expected string"},
        {"song.json", R"({"sounds": {"A": {"file": "a.wav"}}, "playlists": {"Main": ["A", "B"]}})",
         "playlists[\"Main\"][1]: unknown sound \"B\""},
        {"twice.json", R"({"sounds": {"UIOpen": {"file": "a.wav"}, "UIOpen": {"file": "b.wav"}}})",
         R"(twice.json: sounds: duplicate key "UIOpen")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps an error from an earlier table from satisfying a later
        // one.
        ScopedLogCapture log(true);
        EXPECT_FALSE(AudioManager::LoadSoundTable(WriteTable(c.name, c.text)));
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
    }
    ScopedLogCapture log(true);
    // Seven of the ten refused tables mention UIOpen, so one that was applied in part could break
    // this sound.
    AudioManager::PlaySound("UIOpen");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_TRUE(AudioManager::Played().back().audible);
}

TEST_F(AudioTest, AMissingSoundFileIsReportedAndStillRecorded) {
    // Loading succeeds although ghost.wav was never written: a missing file is noticed when the
    // sound is played, not when the table is read.
    ASSERT_TRUE(AudioManager::LoadSoundTable(
        WriteTable("missing.json", R"({"sounds": {"Ghost": {"file": "ghost.wav", "volume": 0.5}}})")));
    ScopedLogCapture log(true);
    AudioManager::PlaySound("Ghost");
    AudioManager::PlaySound("Ghost");
    ASSERT_EQ(AudioManager::PlayedCount("Ghost"), 2);
    EXPECT_FALSE(AudioManager::Played().back().audible);
    // Both plays are recorded, but the failed load is reported once.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot load sound \"Ghost\""));
    // The reset puts the game's own table back.
    Runtime::Reset();
    AudioManager::PlaySound("UIOpen");
    EXPECT_TRUE(AudioManager::Played().back().audible);
}

TEST_F(AudioTest, WithoutAnyAudioDeviceSoundsAreStillRecorded) {
    // The device has to be closed first, since the driver name is read when Init opens one.
    AudioManager::Shutdown();
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string previous = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        ScopedLogCapture log(true);
        EXPECT_FALSE(AudioManager::Init());
        EXPECT_TRUE(log.Contains(LogType::Warning, "recorded but not played"));
        AudioManager::PlaySound("ExplosionBig", 1.0f, 0.25f);
        SoundHandle h = AudioManager::PlaySoundWithHandle("EnergyShield");
        // The handle is valid even with no device, so callers need no special case, but IsPlaying
        // answers false for it.
        EXPECT_TRUE(h);
        EXPECT_FALSE(AudioManager::IsPlaying(h));
        AudioManager::FadeOutSound(h, 0.5f);
        EXPECT_TRUE(AudioManager::PlayPlaylist("Main"));
        // Two frames of 0.25 s carry the delayed explosion past its 0.25 s.
        Runtime::RunFrames(2, 0.25);
    }
    EXPECT_EQ(AudioManager::PlayedCount("ExplosionBig"), 1);
    EXPECT_EQ(AudioManager::PlayedCount("EnergyShield"), 1);
    EXPECT_EQ(AudioManager::CurrentSong(), "Music_Main");
    for (const PlayedSound& p : AudioManager::Played()) EXPECT_FALSE(p.audible) << p.name;
    AudioManager::Shutdown();
    // The final 1 is needed to overwrite the failing driver name, which is still set.
    setenv("SDL_AUDIODRIVER", previous.empty() ? "dummy" : previous.c_str(), 1);
    EXPECT_TRUE(AudioManager::Init());
}
