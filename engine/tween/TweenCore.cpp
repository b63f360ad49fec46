#include <engine/tween/TweenCore.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

namespace engine::detail {

namespace {

struct EngineState {
    std::vector<std::unique_ptr<TweenCore>> running;
    std::unordered_map<uint64_t, TweenCore*> byId;
    // Tweens cleared while the step is inside one of their callbacks; freed when the step is over.
    std::vector<std::unique_ptr<TweenCore>> graveyard;
    uint64_t nextId = 0;
    bool registered = false;
    bool stepping = false;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void Fire(const std::function<void()>& callback) {
    if (callback) Runtime::Guard("tween callback", nullptr, callback);
}

// The frame system goes away with every Runtime::Reset (which also drops its reset hooks), so the engine
// plugs itself in again on the first tween made after a reset; the reset hook clears the old tweens.
void EnsureRegistered() {
    auto& st = State();
    if (st.registered) return;
    st.registered = true;
    Runtime::AddSystem(FramePhase::Tweens, [] { TweenEngine::Step(); });
    Runtime::AddResetHook([] {
        TweenEngine::Clear();
        State().registered = false;
    });
}

}  // namespace

double TweenCore::TotalDuration() const {
    const int plays = loops < 0 ? 1 : std::max(loops, 1);
    return static_cast<double>(delay) + static_cast<double>(duration) * plays;
}

void TweenCore::ApplyLoop(int loop, double fraction) {
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float t = static_cast<float>(backward ? 1.0 - fraction : fraction);
    Apply(EaseValue(ease, t), loopType == LoopType::Incremental ? loop : 0);
}

void TweenCore::SetTime(double time) {
    elapsed = time;
    const double play = time - delay;
    if (play < 0.0) return;
    if (!begun) {
        begun = true;
        Begin();
    }
    const int plays = loops < 0 ? -1 : std::max(loops, 1);
    int loop = 0;
    double fraction = 1.0;
    bool finished = false;
    if (duration <= 0.0f) {
        // A zero-length tween has nothing to play: it lands on its end value at once.
        loop = plays < 0 ? 0 : plays - 1;
        finished = true;
    } else {
        const double d = duration;
        const double whole = std::floor(play / d);
        if (plays >= 0 && whole >= plays) {
            loop = plays - 1;
            finished = true;
        } else {
            loop = static_cast<int>(std::min(whole, 2.0e9));
            fraction = (play - whole * d) / d;
        }
    }
    ApplyLoop(loop, fraction);
    Fire(onUpdate);
    const int loopsDone = finished ? (plays < 0 ? loop + 1 : plays) : loop;
    while (completedLoops < loopsDone && !killed) {
        ++completedLoops;
        Fire(onStepComplete);
    }
    if (finished && !complete) {
        complete = true;
        Fire(onComplete);
    }
}

void TweenCore::GotoEnd() {
    if (!begun) {
        begun = true;
        Begin();
    }
    const int last = loops < 0 ? completedLoops : std::max(loops, 1) - 1;
    ApplyLoop(last, 1.0);
    Fire(onUpdate);
}

void TweenCore::RestoreStart() {
    if (begun) ApplyLoop(0, 0.0);
}

void TweenCore::UnregisterTree() {
    TweenEngine::Unregister(id);
}

void TweenCore::ResetForReplay() {
    complete = false;
    completedLoops = 0;
}

// --- engine -----------------------------------------------------------------------------------------

Tween TweenEngine::Add(std::unique_ptr<TweenCore> core) {
    EnsureRegistered();
    auto& st = State();
    core->id = ++st.nextId;
    const uint64_t id = core->id;
    st.byId[id] = core.get();
    st.running.push_back(std::move(core));
    return Tween(id);
}

TweenCore* TweenEngine::Find(uint64_t id) {
    if (id == 0) return nullptr;
    auto& st = State();
    auto it = st.byId.find(id);
    if (it == st.byId.end() || it->second->killed) return nullptr;
    return it->second;
}

void TweenEngine::Register(TweenCore* core) {
    State().byId[core->id] = core;
}

void TweenEngine::Unregister(uint64_t id) {
    State().byId.erase(id);
}

std::unique_ptr<TweenCore> TweenEngine::Detach(uint64_t id) {
    auto& st = State();
    for (auto& slot : st.running) {
        if (slot && slot->id == id && !slot->killed) {
            std::unique_ptr<TweenCore> taken = std::move(slot);
            // Leave an empty slot: the frame step may be walking this list right now.
            return taken;
        }
    }
    return nullptr;
}

void TweenEngine::Step() {
    auto& st = State();
    st.stepping = true;
    // Tweens made by callbacks during this step start with the next frame.
    const size_t count = st.running.size();
    // The size check matters when a callback clears the engine (a runtime reset) mid-step.
    for (size_t i = 0; i < count && i < st.running.size(); ++i) {
        TweenCore* core = st.running[i].get();
        if (!core || core->killed) continue;
        if (!core->TargetAlive()) {
            core->killed = true;
            continue;
        }
        if (core->paused) continue;
        const double dt = core->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        core->SetTime(core->elapsed + dt);
        if (core->complete) core->killed = true;
    }
    st.stepping = false;
    // Drop finished and killed tweens (a sequence's children go with it).
    std::vector<std::unique_ptr<TweenCore>> dropped;
    std::erase_if(st.running, [&](std::unique_ptr<TweenCore>& slot) {
        if (!slot) return true;
        if (!slot->killed) return false;
        dropped.push_back(std::move(slot));
        return true;
    });
    for (auto& core : dropped) core->UnregisterTree();
    dropped.clear();
    st.graveyard.clear();
}

int TweenEngine::KillTweensOf(ObjectId target, bool complete) {
    auto& st = State();
    std::vector<uint64_t> ids;
    for (const auto& [id, core] : st.byId) {
        if (!core->killed && core->hasTarget && core->target == target) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    int killed = 0;
    for (uint64_t id : ids) {
        if (TweenCore* core = Find(id)) {
            Tween(id).Kill(complete);
            (void)core;
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::CountTweensOf(ObjectId target) {
    int n = 0;
    for (const auto& [id, core] : State().byId) {
        if (!core->killed && core->hasTarget && core->target == target) ++n;
    }
    return n;
}

void TweenEngine::KillAll(bool complete) {
    std::vector<uint64_t> ids;
    for (const auto& slot : State().running) {
        if (slot && !slot->killed) ids.push_back(slot->id);
    }
    for (uint64_t id : ids) Tween(id).Kill(complete);
}

int TweenEngine::ActiveCount() {
    int n = 0;
    for (const auto& slot : State().running) {
        if (slot && !slot->killed) ++n;
    }
    return n;
}

void TweenEngine::Clear() {
    auto& st = State();
    // Keep the old tweens alive until the map no longer points at them.
    std::vector<std::unique_ptr<TweenCore>> old;
    old.swap(st.running);
    st.byId.clear();
    if (st.stepping) {
        for (auto& core : old) st.graveyard.push_back(std::move(core));
    }
}

}  // namespace engine::detail
