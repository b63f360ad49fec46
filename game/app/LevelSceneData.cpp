#include "app/LevelSceneData.h"

#include <algorithm>

namespace starwake {

namespace {
template <class T>
bool Named(const std::vector<T>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&name](const T& item) { return item.name == name; });
}
}  // namespace

engine::JsonResult LevelSceneData::OnAfterDeserialize() const {
    for (const WaveTemplateData& wave : waves) {
        if (!Named(enemies, wave.enemy))
            return engine::JsonResult::Failure("unknown enemy kind \"" + wave.enemy + "\"").InField("waves");
    }
    auto checkEntries = [this](const std::vector<WaveEntryData>& entries, const char* field) {
        for (const WaveEntryData& entry : entries) {
            const bool known = Named(waves, entry.wave) || std::find(sceneWaves.begin(), sceneWaves.end(),
                                                                     entry.wave) != sceneWaves.end();
            if (!known)
                return engine::JsonResult::Failure("unknown wave \"" + entry.wave + "\"").InField(field);
        }
        return engine::JsonResult::Success();
    };
    for (const auto& stage : StartLevelsInfinite) {
        if (engine::JsonResult r = checkEntries(stage, "StartLevelsInfinite"); !r) return r;
    }
    return checkEntries(InfiniteWavePool, "InfiniteWavePool");
}

}  // namespace starwake
