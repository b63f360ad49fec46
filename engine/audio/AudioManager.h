#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound started with a handle, so that it can be faded out or stopped later (a shield's hum).
struct SoundHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

// One entry of the record of played sounds.
struct PlayedSound {
    std::string name;
    float volume = 1.0f;      // the volume it was started with, after the master volume
    double time = 0.0;        // unscaled game time at which it started
    bool withHandle = false;  // started by PlaySoundWithHandle
    bool audible = false;     // a device played it (false without audio or for a missing file)
};

// The game's sounds and music through SDL2_mixer. Sounds are played by name and forgotten; their files
// and base volumes come from data/sounds/sounds.json (written by tools/make_sounds.py). Music plays from
// named playlists, one at a time, song after song, looping the list.
//
// Without an audio device (or with the dummy driver of headless runs) everything still works: calls are
// recorded in Played(), which is how tests see what was played. Delays count unscaled time, so a sound
// asked for just before the game is slowed or paused is not held back. Runtime::Reset stops everything,
// clears the record and restores full volumes; the device stays open.
class AudioManager {
public:
    // Opens the device and reads the sound table (also done on first use). Returns false when no device
    // could be opened; the manager then records without playing.
    static bool Init();
    static void Shutdown();
    static bool HasDevice();

    // Plays a named sound once. volumeFactor scales the sound's base volume (results above 1 are held at
    // full volume); delay in seconds. An unknown name logs one warning per name and plays nothing.
    static void PlaySound(std::string_view name, float volumeFactor = 1.0f, float delay = 0.0f);
    static SoundHandle PlaySoundWithHandle(std::string_view name, float volumeFactor = 1.0f);
    static void FadeOutSound(SoundHandle handle, float seconds);
    static void StopSound(SoundHandle handle);
    // True while the handle's sound is still audible (never without a device).
    static bool IsPlaying(SoundHandle handle);
    static void StopAllSounds();

    // Master volume of sound effects, 0 to 1.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Playlists.
    static void AddPlaylist(std::string name, std::vector<std::string> songs);
    static bool PlayPlaylist(std::string_view name);
    static void StopAllPlaylists();
    // Plays the current (or first) playlist again from its first song.
    static void RestartAllPlaylists();
    static void MuteAllPlaylists();
    static void UnmuteAllPlaylists();
    static bool PlaylistsMuted();
    static void SetPlaylistMasterVolume(float volume);
    static float PlaylistMasterVolume();
    static const std::string& CurrentPlaylist();
    // The song the playlist is on, empty when stopped.
    static const std::string& CurrentSong();

    // The record of played sounds, oldest first; cleared by ClearRecord and Runtime::Reset.
    static const std::vector<PlayedSound>& Played();
    static int PlayedCount(std::string_view name);
    static void ClearRecord();

    // Reads another sound table (tests); the default is data/sounds/sounds.json.
    static bool LoadSoundTable(const std::filesystem::path& file);

    // Per frame: starts delayed sounds and moves playlists to their next song.
    static void Step();
};

}  // namespace engine
