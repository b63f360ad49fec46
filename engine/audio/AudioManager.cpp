/*
 * Plays named sound effects and playlist music through SDL_mixer and records each start, whether
 * or not a device played it. All state sits in one AudioState reached through S(); playing calls
 * and volume setters first run Ensure, which hooks the code into the runtime and opens the device
 * once. Effects go through Start, at once or later from the pending list that Step drains. Music
 * goes through StartSong, which Step calls again when a song ends. LoadSoundTable swaps in new
 * sounds and playlists, and the runtime's reset hook runs ResetState but leaves the device open.
 */
#include <engine/audio/AudioManager.h>
#include <engine/audio/QuietStderr.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

namespace engine {

namespace {

// Size of the mixer's channel pool and of channelOwner, so a channel number can index that vector.
// Music has its own stream in SDL_mixer and takes none of these channels.
constexpr int kChannels = 32;

// One sound of the loaded table. ChunkFor fills the chunk on first play, and this raw pointer owns
// it, so FreeChunks must run before an entry is dropped.
struct SoundEntry {
    std::filesystem::path path;
    float volume = 1.0f;
    Mix_Chunk* chunk = nullptr;
    // Set after a failed load so that later plays neither reopen the file nor log again.
    // FreeChunks clears it, which allows another try.
    bool loadFailed = false;
};

struct Playlist {
    std::string name;
    std::vector<std::string> songs;
};

// The sound table as authored: sounds by name (a file inside the sounds folder and a base volume) and
// playlists of sound names.
struct SoundSpecData {
    std::string file;
    float volume = 1.0f;
};
ENGINE_SERIALIZE(SoundSpecData, file, volume)

JsonResult CheckSoundFile(const SoundSpecData& spec);
ENGINE_SCHEMA(SoundSpecData, .mandatory = {"file"}, .ranges = {{"volume", 0, 1}}, .checks = {CheckSoundFile})

struct SoundTableData {
    std::map<std::string, SoundSpecData> sounds;
    std::map<std::string, std::vector<std::string>> playlists;
};
ENGINE_SERIALIZE(SoundTableData, sounds, playlists)

JsonResult CheckPlaylistSongs(const SoundTableData& table);
ENGINE_SCHEMA(SoundTableData, .mandatory = {"sounds"}, .checks = {CheckPlaylistSongs})

struct PendingSound {
    // Kept as a name, not a pointer to the entry: the table may be replaced before the sound is
    // due, and Start looks the name up then.
    std::string name;
    float factor;
    double due;
};

struct AudioState {
    bool initTried = false;
    bool device = false;
    bool registered = false;
    // True while the loaded table is not the default one; ResetState reloads from disk only in
    // that case.
    bool customTable = false;
    std::map<std::string, SoundEntry, std::less<>> sounds;
    // The playlists as the table gave them. AddPlaylist changes only the working list below, so
    // copying this one back undoes its additions.
    std::vector<Playlist> tablePlaylists;
    std::vector<Playlist> playlists;
    std::set<std::string, std::less<>> warned;
    std::vector<PendingSound> pending;
    // Handle to channel, the reverse of channelOwner. Start erases a channel's previous owner
    // whenever it reuses the channel, so this holds at most one entry per channel.
    std::unordered_map<uint64_t, int> handleChannel;
    // Handle id that last took each channel, 0 for none; real ids start at 1.
    std::vector<uint64_t> channelOwner = std::vector<uint64_t>(kChannels, 0);
    uint64_t nextHandle = 0;
    float master = 1.0f;
    float playlistVolume = 1.0f;
    bool muted = false;
    // Index into playlists, -1 for none. AddPlaylist only appends or replaces in place, so the
    // index stays good; whoever replaces the whole list must set it back to -1.
    int currentPlaylist = -1;
    size_t song = 0;
    bool musicOn = false;
    std::string currentSong;
    Mix_Music* music = nullptr;
    std::vector<PlayedSound> record;
};

// Function-local, so it is built on first use and does not depend on the order in which static
// objects of other sources are set up.
AudioState& S() {
    static AudioState state;
    return state;
}

// Has static storage because CurrentPlaylist returns a reference to it when no playlist is chosen.
const std::string kEmpty;

double Now() {
    return Time::unscaledTime();
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::filesystem::path DefaultTable() {
    return DataPaths::DataRoot() / "sounds" / "sounds.json";
}

// The key, not the message, decides what counts as a repeat, so a caller can vary the text without
// logging twice. ResetState empties the set, and the warnings can then appear again.
void WarnOnce(const std::string& key, const std::string& message) {
    auto& st = S();
    if (st.warned.insert(key).second) Log::Warning(message);
}

void FreeMusic() {
    auto& st = S();
    if (st.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(st.music);
        st.music = nullptr;
    }
}

// Halts every channel before freeing, since no channel may still be using a chunk that goes away.
// The entries stay in the table with a null chunk, so ChunkFor can load them again, for instance
// after Shutdown and a new Init.
void FreeChunks() {
    auto& st = S();
    if (st.device) Mix_HaltChannel(-1);
    for (auto& [name, entry] : st.sounds) {
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
        entry.chunk = nullptr;
        entry.loadFailed = false;
    }
}

// Muting leaves playlistVolume untouched, so unmuting brings the old level back. Volumes set while
// no device is open reach the mixer when Init calls this.
void ApplyMusicVolume() {
    auto& st = S();
    if (st.device) Mix_VolumeMusic(st.muted ? 0 : MixVolume(st.playlistVolume));
}

void EnsureRegistered();

// Registration comes separately from Init because Init returns early once it has been tried: after
// a runtime reset the device is still open, but the step system and reset hook have to be added
// again.
void Ensure() {
    EnsureRegistered();
    AudioManager::Init();
}

// A file name from the table must stay inside the sounds folder.
bool SafeFileName(const std::string& file) {
    const std::filesystem::path p(file);
    if (file.empty() || p.is_absolute()) return false;
    // Judges the path part by part and refuses any "..", even one that would resolve inside the
    // folder: "ui/click.wav" passes, "ui/../click.wav" does not.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

JsonResult CheckSoundFile(const SoundSpecData& spec) {
    if (SafeFileName(spec.file)) return {};
    return std::move(
        JsonResult::Failure("\"" + spec.file + "\" must be a file inside the sounds folder").InField("file"));
}

// Checked on the whole table, since a playlist can only be judged against the sounds map. Stops at
// the first unknown name and locates it by index, playlist name and field.
JsonResult CheckPlaylistSongs(const SoundTableData& table) {
    for (const auto& [name, songs] : table.playlists) {
        for (std::size_t i = 0; i < songs.size(); ++i) {
            if (table.sounds.count(songs[i]) == 0) {
                return std::move(JsonResult::Failure("unknown sound \"" + songs[i] + "\"")
                                     .AtIndex(i)
                                     .AtKey(name)
                                     .InField("playlists"));
            }
        }
    }
    return {};
}

// Loads on first use and caches both outcomes. Returns null for a sound that could not be loaded;
// the entry keeps ownership of the chunk.
Mix_Chunk* ChunkFor(const std::string& name, SoundEntry& entry) {
    if (entry.chunk || entry.loadFailed) return entry.chunk;
    entry.chunk = Mix_LoadWAV(entry.path.string().c_str());
    if (!entry.chunk) {
        entry.loadFailed = true;
        Log::Warningf("audio: cannot load sound \"{}\" from {}: {}", name, entry.path.string(),
                      Mix_GetError());
    }
    return entry.chunk;
}

// Common path of immediate, delayed and handle-bearing sounds. An unknown name returns 0 and
// leaves no record; a known one is recorded and gets an id even if nothing could be heard, which
// keeps Played() the same with and without a device, apart from the audible flag.
uint64_t Start(std::string_view name, float factor, bool withHandle) {
    auto& st = S();
    auto it = st.sounds.find(name);
    if (it == st.sounds.end()) {
        WarnOnce(std::string(name), fmt::format("audio: no sound named \"{}\"", name));
        return 0;
    }
    // With master 0.5, base 0.8 and factor 2 this gives 0.8; with master 1 the product 1.6 is held
    // at 1.
    const float volume = std::clamp(st.master * it->second.volume * factor, 0.0f, 1.0f);
    // Counts up for the whole process and is not reset by ResetState, so a handle kept from before
    // a reset can never match a newer sound.
    const uint64_t id = ++st.nextHandle;
    PlayedSound played{std::string(name), volume, Now(), withHandle, false};
    if (st.device) {
        if (Mix_Chunk* chunk = ChunkFor(it->first, it->second)) {
            // -1 asks for any free channel. When all are busy the call returns -1, and the sound
            // is recorded as not audible instead of cutting off another.
            const int channel = Mix_PlayChannel(-1, chunk, 0);
            if (channel >= 0 && channel < kChannels) {
                // Set on every start, because a channel keeps the volume of whatever it played
                // before.
                Mix_Volume(channel, MixVolume(volume));
                // The channel's previous sound is over: its handle no longer names anything.
                st.handleChannel.erase(st.channelOwner[static_cast<size_t>(channel)]);
                st.channelOwner[static_cast<size_t>(channel)] = id;
                st.handleChannel[id] = channel;
                played.audible = true;
            }
        }
    }
    st.record.push_back(std::move(played));
    return id;
}

// The channel still playing the handle's sound, or -1.
int ChannelOf(SoundHandle handle) {
    auto& st = S();
    if (!st.device || !handle) return -1;
    auto it = st.handleChannel.find(handle.id);
    if (it == st.handleChannel.end()) return -1;
    const int channel = it->second;
    // A sound that ends by itself leaves its map entry behind until the channel is reused, so the
    // mixer has to be asked whether it is still playing.
    if (st.channelOwner[static_cast<size_t>(channel)] != handle.id || !Mix_Playing(channel)) return -1;
    return channel;
}

// Starts the song that currentPlaylist and song point at, after freeing the previous one.
// currentSong is cleared first, so it stays empty when there is no playlist, the list is empty or
// the name is unknown.
void StartSong() {
    auto& st = S();
    FreeMusic();
    st.currentSong.clear();
    if (st.currentPlaylist < 0) return;
    const Playlist& list = st.playlists[static_cast<size_t>(st.currentPlaylist)];
    if (list.songs.empty()) return;
    // Wraps the index that Step increments: in a list of three, 3 becomes 0. It also brings the
    // index back in range if AddPlaylist has shortened the list; the empty check above keeps the
    // modulo from dividing by zero.
    st.song %= list.songs.size();
    const std::string& name = list.songs[st.song];
    auto it = st.sounds.find(name);
    if (it == st.sounds.end()) {
        WarnOnce(name, fmt::format("audio: no song named \"{}\" in playlist \"{}\"", name, list.name));
        return;
    }
    st.currentSong = name;
    PlayedSound played{name, st.muted ? 0.0f : st.playlistVolume, Now(), false, false};
    if (st.device) {
        st.music = Mix_LoadMUS(it->second.path.string().c_str());
        if (!st.music) {
            // The suffix keeps this warning apart from the one for an unknown name, which uses the
            // bare name as its key.
            WarnOnce(name + "#music",
                     fmt::format("audio: cannot load song \"{}\": {}", name, Mix_GetError()));
        } else {
            // A playlist of one song loops it without a gap; longer lists move on in Step.
            const int loops = list.songs.size() == 1 ? -1 : 1;
            // Before Mix_PlayMusic, so that the song's first moments already have the right level
            // or are silent when muted.
            ApplyMusicVolume();
            played.audible = Mix_PlayMusic(st.music, loops) == 0;
        }
    }
    st.record.push_back(std::move(played));
}

// Puts everything but the device and the loaded default table back to the starting state. It must
// not go through Ensure, because the reset hook clears the registered flag only after this
// returns.
void ResetState() {
    auto& st = S();
    if (st.device) Mix_HaltChannel(-1);
    FreeMusic();
    st.pending.clear();
    st.handleChannel.clear();
    std::fill(st.channelOwner.begin(), st.channelOwner.end(), 0);
    st.record.clear();
    st.warned.clear();
    st.master = 1.0f;
    st.playlistVolume = 1.0f;
    st.muted = false;
    st.currentPlaylist = -1;
    st.song = 0;
    st.musicOn = false;
    st.currentSong.clear();
    if (st.customTable) {
        AudioManager::LoadSoundTable(DefaultTable());
        st.customTable = false;
    }
    // Drops playlists added or altered through AddPlaylist. currentPlaylist is already -1 here, so
    // no index points into the replaced list.
    st.playlists = st.tablePlaylists;
    ApplyMusicVolume();
}

// Like the tween engine, the audio layer plugs into each runtime anew: Runtime::Reset drops systems and
// its one-shot reset hooks, so the first audio call after a reset registers both again.
void EnsureRegistered() {
    auto& st = S();
    if (st.registered) return;
    st.registered = true;
    Runtime::AddSystem(FramePhase::EarlyUpdate, [] { AudioManager::Step(); });
    Runtime::AddResetHook([] {
        ResetState();
        S().registered = false;
    });
}

}  // namespace

// Tries once and remembers the outcome: later calls return the stored result, so a machine without
// a device is not probed on every sound. Shutdown clears initTried and so permits a new attempt.
bool AudioManager::Init() {
    auto& st = S();
    if (st.initTried) return st.device;
    st.initTried = true;
    EnsureRegistered();
    // A table loaded before the first audio call is kept; the default is read only when there is
    // none.
    if (st.sounds.empty()) LoadSoundTable(DefaultTable());
    // Without a sound device the drivers SDL tries write their complaints to stderr; the one line below
    // says all the player needs.
    bool started = false;
    bool opened = false;
    {
        // The scope ends before the warnings below, which would otherwise be swallowed along with
        // the drivers' output.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = started && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!started) {
        Log::Warningf("audio: no audio ({}); sounds are recorded but not played", SDL_GetError());
        return false;
    }
    // The mixer's error is read before the subsystem is closed, and closing it balances the
    // successful SDL_InitSubSystem above.
    if (!opened) {
        Log::Warningf("audio: cannot open the audio device ({}); sounds are recorded but not played",
                      Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    st.device = true;
    ApplyMusicVolume();
    return true;
}

// Music and chunks are freed while the mixer is still open, then the mixer and SDL's audio
// subsystem are closed in the reverse order of Init. The sound table and volumes survive, so a
// later call can open the device again.
void AudioManager::Shutdown() {
    auto& st = S();
    FreeMusic();
    FreeChunks();
    if (st.device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    st.device = false;
    st.initTried = false;
}

bool AudioManager::HasDevice() {
    Ensure();
    return S().device;
}

void AudioManager::PlaySound(std::string_view name, float volumeFactor, float delay) {
    Ensure();
    if (delay > 0.0f) {
        // Only queued: the name is looked up, the master volume applied and the record written
        // when Step starts it, not now.
        S().pending.push_back({std::string(name), volumeFactor, Now() + delay});
        return;
    }
    Start(name, volumeFactor, false);
}

SoundHandle AudioManager::PlaySoundWithHandle(std::string_view name, float volumeFactor) {
    Ensure();
    return SoundHandle{Start(name, volumeFactor, true)};
}

void AudioManager::FadeOutSound(SoundHandle handle, float seconds) {
    Ensure();
    const int channel = ChannelOf(handle);
    // Seconds to whole milliseconds, 0.25 giving 250; zero or negative times become a 1 ms fade.
    // The handle counts as playing until the fade has finished.
    if (channel >= 0) Mix_FadeOutChannel(channel, std::max(1, static_cast<int>(seconds * 1000.0f)));
}

void AudioManager::StopSound(SoundHandle handle) {
    Ensure();
    const int channel = ChannelOf(handle);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool AudioManager::IsPlaying(SoundHandle handle) {
    Ensure();
    return ChannelOf(handle) >= 0;
}

// Also forgets delayed sounds, which would otherwise start after the stop. Music is not on these
// channels and plays on.
void AudioManager::StopAllSounds() {
    Ensure();
    S().pending.clear();
    if (S().device) Mix_HaltChannel(-1);
}

void AudioManager::SetMasterVolume(float volume) {
    Ensure();
    // Read by Start, so it applies to sounds started from now on; channels already playing keep
    // their volume.
    S().master = std::clamp(volume, 0.0f, 1.0f);
}

float AudioManager::MasterVolume() {
    return S().master;
}

// Replaces the songs of a list with the same name, or appends a new list. A song already playing
// continues; the new songs take effect at the next StartSong.
void AudioManager::AddPlaylist(std::string name, std::vector<std::string> songs) {
    Ensure();
    auto& st = S();
    for (auto& list : st.playlists) {
        if (list.name == name) {
            list.songs = std::move(songs);
            return;
        }
    }
    st.playlists.push_back({std::move(name), std::move(songs)});
}

// True means the playlist exists, not that its first song could be loaded. Calling it for the list
// already playing starts that list over.
bool AudioManager::PlayPlaylist(std::string_view name) {
    Ensure();
    auto& st = S();
    for (size_t i = 0; i < st.playlists.size(); ++i) {
        if (st.playlists[i].name == name) {
            st.currentPlaylist = static_cast<int>(i);
            st.song = 0;
            st.musicOn = true;
            StartSong();
            return true;
        }
    }
    WarnOnce("playlist:" + std::string(name), fmt::format("audio: no playlist named \"{}\"", name));
    return false;
}

// Leaves currentPlaylist set, so RestartAllPlaylists can bring the same list back. Clearing
// musicOn keeps Step from moving on.
void AudioManager::StopAllPlaylists() {
    Ensure();
    auto& st = S();
    st.musicOn = false;
    FreeMusic();
    st.currentSong.clear();
}

void AudioManager::RestartAllPlaylists() {
    Ensure();
    auto& st = S();
    if (st.playlists.empty()) return;
    if (st.currentPlaylist < 0) st.currentPlaylist = 0;
    st.song = 0;
    st.musicOn = true;
    StartSong();
}

void AudioManager::MuteAllPlaylists() {
    Ensure();
    S().muted = true;
    ApplyMusicVolume();
}

void AudioManager::UnmuteAllPlaylists() {
    Ensure();
    S().muted = false;
    ApplyMusicVolume();
}

bool AudioManager::PlaylistsMuted() {
    return S().muted;
}

void AudioManager::SetPlaylistMasterVolume(float volume) {
    Ensure();
    S().playlistVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

float AudioManager::PlaylistMasterVolume() {
    return S().playlistVolume;
}

// The reference points into the playlists vector, so copy the name if it must outlive a call that
// adds or reloads playlists.
const std::string& AudioManager::CurrentPlaylist() {
    auto& st = S();
    if (st.currentPlaylist < 0) return kEmpty;
    return st.playlists[static_cast<size_t>(st.currentPlaylist)].name;
}

const std::string& AudioManager::CurrentSong() {
    return S().currentSong;
}

const std::vector<PlayedSound>& AudioManager::Played() {
    return S().record;
}

// Counts songs as well as effects and includes inaudible entries; a delayed sound counts only once
// Step has started it.
int AudioManager::PlayedCount(std::string_view name) {
    const auto& r = S().record;
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [&](const PlayedSound& p) { return p.name == name; }));
}

void AudioManager::ClearRecord() {
    S().record.clear();
}

// Parses and checks the whole file into local data before touching the state, so each failure
// return leaves sounds and music running. On success, music and all channels stop, and playlists
// from AddPlaylist are gone.
bool AudioManager::LoadSoundTable(const std::filesystem::path& file) {
    auto& st = S();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Errorf("audio: sound table not found: {}", file.string());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::ordered_json document;
    SoundTableData table;
    std::vector<std::string> warnings;
    JsonResult result = Json::Parse(text, document);
    if (result) result = AuthoredJson::FromValue(document, table, warnings);
    for (const std::string& warning : warnings) Log::Warningf("audio: {}: {}", file.string(), warning);
    // A bad table leaves the current one in place.
    if (!result) {
        Log::Errorf("audio: {}: {}", file.string(), result.error);
        return false;
    }
    std::map<std::string, SoundEntry, std::less<>> sounds;
    for (const auto& [name, spec] : table.sounds) {
        SoundEntry entry;
        // File names are relative to the table's own folder, so a table elsewhere brings its own
        // sounds.
        entry.path = file.parent_path() / spec.file;
        entry.volume = spec.volume;
        sounds.emplace(name, std::move(entry));
    }
    std::vector<Playlist> playlists;
    for (const auto& [name, songs] : table.playlists) playlists.push_back(Playlist{name, songs});
    // Has to precede the assignment to st.sounds: the old entries hold the only pointers to their
    // chunks, which would leak.
    FreeMusic();
    FreeChunks();
    st.sounds = std::move(sounds);
    st.tablePlaylists = playlists;
    st.playlists = std::move(playlists);
    st.currentPlaylist = -1;
    st.currentSong.clear();
    st.musicOn = false;
    st.customTable = file != DefaultTable();
    return true;
}

void AudioManager::Step() {
    auto& st = S();
    const double now = Now();
    if (!st.pending.empty()) {
        std::vector<PendingSound> due;
        // Due sounds are moved out of the list first and started afterwards. The small tolerance
        // keeps rounding in the sum of time and delay from holding a sound back for one more
        // frame.
        std::erase_if(st.pending, [&](PendingSound& p) {
            if (p.due > now + 1e-9) return false;
            due.push_back(std::move(p));
            return true;
        });
        // Sounds that fell due in the same frame start in order of their due times; equal times
        // keep the order in which they were requested.
        std::stable_sort(due.begin(), due.end(),
                         [](const PendingSound& a, const PendingSound& b) { return a.due < b.due; });
        for (const auto& p : due) Start(p.name, p.factor, false);
    }
    // Moves on only when a loaded song has ended by itself: a stop clears musicOn, and a
    // single-song list loops inside the mixer and never gets here.
    if (st.musicOn && st.device && st.music && !Mix_PlayingMusic() && st.currentPlaylist >= 0) {
        ++st.song;
        StartSong();
    }
}

}  // namespace engine
