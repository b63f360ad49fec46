/*
 * Keeps the list of active player buffs and asks for a recalculation of the ship's stats whenever
 * an entry is added or removed. Timed buffs run out in Update, while level-wide ones stay until
 * the GalaxyLevelEnd event. The recalculation can read the current bonuses back through
 * SubscribeTemporalModifiersToActiveShip.
 */
#include "ship/BuffManager.h"

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include "foundation/EventManager.h"

namespace {

void RequestRecalculation() {
    if (EventManager* events = EventManager::Instance()) events->OnRecalcActiveShipstats();
}

}  // namespace

void BuffManager::Awake() {
    Singleton<BuffManager>::Awake();
    // An instance that is not the singleton stops here, so it never subscribes to the level's end.
    if (Instance() != this) return;
    if (EventManager* events = EventManager::Instance()) {
        events->GalaxyLevelEnd.Subscribe(this, &BuffManager::HandleGalaxyLevelEnd);
        subscribed_ = true;
    } else {
        engine::Log::Error("BuffManager: EventManager missing, level buffs will not end with their level");
    }
}

void BuffManager::Start() {
    activePlayerBuffList.clear();
}

void BuffManager::OnDestroy() {
    if (subscribed_ && EventManager::IsInitialized()) {
        EventManager::Instance()->GalaxyLevelEnd.Unsubscribe(this, &BuffManager::HandleGalaxyLevelEnd);
    }
    Singleton<BuffManager>::OnDestroy();
}

void BuffManager::ApplyPlayerMod(BuffType type, int value, float duration) {
    // Other buff types are ignored without a log entry or a recalculation.
    if (type != BuffType::HealthDegeneration) return;
    Append(ActiveBuff{type, duration, static_cast<float>(value), false});
}

void BuffManager::ApplyGalaxyLevelMod(BuffType type, float value) {
    if (type != BuffType::HealthDegeneration) return;
    // The zero duration has no effect, because Update does not expire level-wide entries.
    Append(ActiveBuff{type, 0.0f, value, true});
}

void BuffManager::Append(ActiveBuff buff) {
    activePlayerBuffList.push_back(buff);
    engine::Log::Info("buff: " + std::string(BuffTypeName(buff.type)) + "started");
    RequestRecalculation();
}

void BuffManager::RemoveAt(size_t index) {
    // The type is copied first because the entry is gone after the erase, while the log still
    // needs its name.
    const BuffType type = activePlayerBuffList[index].type;
    activePlayerBuffList.erase(activePlayerBuffList.begin() + static_cast<std::ptrdiff_t>(index));
    engine::Log::Info("buff: " + std::string(BuffTypeName(type)) + "stopped");
    RequestRecalculation();
}

void BuffManager::SubscribeTemporalModifiersToActiveShip(
    const std::function<void(float)>& addHealthDegenBonus) const {
    if (!addHealthDegenBonus) return;
    // Equal buffs are not merged: the callback runs once per entry, so two buffs of 3 and 5 arrive
    // as two calls.
    for (const ActiveBuff& buff : activePlayerBuffList) {
        if (buff.type == BuffType::HealthDegeneration) addHealthDegenBonus(buff.value);
    }
}

void BuffManager::Update() {
    const float dt = engine::Time::deltaTime();
    // From the last entry to the first, so removals leave the entries still to visit in place.
    for (size_t i = activePlayerBuffList.size(); i-- > 0;) {
        if (i >= activePlayerBuffList.size()) continue;  // a recalculation handler removed entries
        ActiveBuff& buff = activePlayerBuffList[i];
        buff.remaining -= dt;
        // The comparison is strict: a buff of 1 second with frames of 0.5 reaches exactly 0 on the
        // second frame and is removed on the third.
        if (!buff.levelWide && buff.remaining < 0.0f) RemoveAt(i);
    }
}

void BuffManager::RemoveGalaxyLevelBuffs() {
    for (size_t i = activePlayerBuffList.size(); i-- > 0;) {
        // The bound is checked again because RemoveAt requests a recalculation, whose handlers may
        // shorten the list during this loop.
        if (i < activePlayerBuffList.size() && activePlayerBuffList[i].levelWide) RemoveAt(i);
    }
}

void BuffManager::HandleGalaxyLevelEnd(engine::Object*, const EventArgs&) {
    RemoveGalaxyLevelBuffs();
}
