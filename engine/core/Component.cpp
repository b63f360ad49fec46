/*
 * Drives a component's lifecycle from flags kept in its own state. SetEnabled and GameObject reach
 * the callbacks through CallAwake, CallOnEnable and CallOnDisable, which test and set those flags
 * before calling out, so a repeated request does nothing. The shared engine state holds the
 * registry, the step lists, the queue for Start and the timed calls. Registering enters a
 * component in the registry and step lists and saves its positions in it, so that leaving needs no
 * search.
 */
#include <engine/core/Component.h>
#include <engine/core/Transform.h>

#include <typeinfo>

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/detail/EngineState.h>

namespace engine {

// A copy keeps the authored state (enabled) and nothing of the original's life.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), cloner_(other.cloner_), rebuilder_(other.rebuilder_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && state_.awakened;
}

// Stores the flag even when no callback can run yet. On an inactive object the new value waits
// until GameObject::RefreshActiveInHierarchy reads it at the next activation.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !state_.awakened || state_.destroyed) return;
    if (value) {
        detail::CallOnEnable(this);
    } else {
        detail::CallOnDisable(this);
    }
}

// The base steps mark the class as having no such step, so the frame loop skips it from now on.
void Component::FixedUpdate() {
    state_.noFixedUpdate = true;
}
void Component::Update() {
    state_.noUpdate = true;
}
void Component::LateUpdate() {
    state_.noLateUpdate = true;
}
void Component::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    // Bits accumulate, one per missing callback, with triggers three places above collisions:
    // collision enter is 1 << 0 = 1, trigger stay is 1 << (3 + 1) = 16.
    state_.noContact |= ContactBit(false, 0);
}
void Component::OnCollisionStay2D(const Collision2D& /*collision*/) {
    state_.noContact |= ContactBit(false, 1);
}
void Component::OnCollisionExit2D(const Collision2D& /*collision*/) {
    state_.noContact |= ContactBit(false, 2);
}
void Component::OnTriggerEnter2D(Collider2D& /*other*/) {
    state_.noContact |= ContactBit(true, 0);
}
void Component::OnTriggerStay2D(Collider2D& /*other*/) {
    state_.noContact |= ContactBit(true, 1);
}
void Component::OnTriggerExit2D(Collider2D& /*other*/) {
    state_.noContact |= ContactBit(true, 2);
}
void Component::OnParticleCollision(GameObject& /*other*/) {
    state_.noParticleCollision = true;
}

void Component::InvokeImpl(const MethodBytes& key, std::function<void()> fn, float delay, float repeat) {
    auto entry = std::make_unique<detail::InvokeEntry>();
    entry->owner = this;
    entry->ownerId = id();
    entry->key = key;
    entry->fn = std::move(fn);
    // A negative delay counts as zero, so the call is due at the current game time at the
    // earliest. Invoke passes -1 as the repeat rate, InvokeRepeating the caller's value.
    entry->dueTime = Time::timeAsDouble() + std::max(0.0f, delay);
    entry->repeatRate = repeat;
    detail::State().invokes.push_back(std::move(entry));
}

void Component::CancelInvokeImpl(const MethodBytes& key, bool all) {
    for (auto& e : detail::State().invokes) {
        // The owner's address alone does not identify it, since a later component can occupy the
        // same memory; the id tells whether the one that made the entry is still alive. Entries
        // are marked, not erased, so the list keeps its size.
        if (e->owner == this && Object::IsAlive(e->ownerId) && (all || e->key == key)) e->cancelled = true;
    }
}

bool Component::IsInvokingImpl(const MethodBytes& key, bool all) const {
    for (const auto& e : detail::State().invokes) {
        if (e->owner == this && !e->cancelled && (all || e->key == key)) return true;
    }
    return false;
}

namespace detail {

void RegisterComponent(Component* c) {
    auto& st = State();
    auto& s = c->engineState();
    // A plain Transform has no per-frame steps (and never starts); keep it out of the step lists.
    if (typeid(*c) == typeid(Transform)) s.noFixedUpdate = s.noUpdate = s.noLateUpdate = true;
    s.registryIndex = st.components.size();
    st.components.push_back(c);
    // The order must match the step numbers used for stepLists and stepIndex: 0 fixed, 1 update, 2
    // late.
    const bool lacks[kStepCount] = {s.noFixedUpdate, s.noUpdate, s.noLateUpdate};
    for (int k = 0; k < kStepCount; ++k) {
        if (lacks[k]) continue;
        s.stepIndex[k] = st.stepLists[k].size();
        st.stepLists[k].push_back(c);
    }
}

void LeaveStepList(Component* c, int step) {
    auto& st = State();
    auto& s = c->engineState();
    size_t i = s.stepIndex[step];
    auto& list = st.stepLists[step];
    // An index of -1 becomes the largest size_t and fails the bounds test, so leaving a list
    // twice, or one never joined, is harmless.
    if (i < list.size() && list[i] == c) {
        // The slot is emptied instead of erased, because erasing would shift later entries and
        // invalidate their saved indices. Code walking the list must expect null.
        list[i] = nullptr;
        st.stepListNeedsCompaction[step] = true;
    }
    s.stepIndex[step] = static_cast<size_t>(-1);
}

void UnregisterComponent(Component* c) {
    auto& st = State();
    size_t i = c->engineState().registryIndex;
    if (i < st.components.size() && st.components[i] == c) {
        st.components[i] = nullptr;
        st.componentsNeedCompaction = true;
    }
    c->engineState().registryIndex = static_cast<size_t>(-1);
    for (int k = 0; k < kStepCount; ++k) LeaveStepList(c, k);
}

void CallAwake(Component* c) {
    auto& s = c->engineState();
    if (s.awakened || s.destroyed) return;
    // Set before the callback, so an Awake that leads back here does not run twice.
    s.awakened = true;
    Runtime::Guard("Awake", c, [c] { c->Awake(); });
}

void CallOnEnable(Component* c) {
    auto& s = c->engineState();
    if (s.enabledCalled || s.destroyed) return;
    // Set first so that an OnEnable which disables its own component still gets the matching
    // OnDisable.
    s.enabledCalled = true;
    // Start waits for the first frame in which the component is enabled on an active object.
    if (!s.started) QueueStart(c);
    Runtime::Guard("OnEnable", c, [c] { c->OnEnable(); });
}

void CallOnDisable(Component* c) {
    auto& s = c->engineState();
    // OnDisable runs only to close an earlier OnEnable. Destroyed components are not turned away
    // here, unlike in CallOnEnable.
    if (!s.enabledCalled) return;
    s.enabledCalled = false;
    StopRoutinesOf(c);
    Runtime::Guard("OnDisable", c, [c] { c->OnDisable(); });
}

void QueueStart(Component* c) {
    State().pendingStart.emplace_back(c);
}

void CancelInvokesOf(const Component* c) {
    for (auto& e : State().invokes) {
        if (e->owner == c) e->cancelled = true;
    }
}

}  // namespace detail
}  // namespace engine
