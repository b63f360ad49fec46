/*
 * Hands out reusable objects in three separate ways. The tagged rings are filled from Start and
 * cycle through a fixed set of copies, whether or not the earlier ones are still in use. Gold
 * pick-ups come from an engine pool that makes new ones on demand. The pools per template keep
 * their waiting copies as children of an inactive holder, so the holder's child list is itself the
 * pool: TakeCopy moves a child out, and ReturnCopy sends a copy back or destroys it when the
 * template has no pool.
 */
#include "ship/ObjectPoolerManager.h"

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"

void ObjectPoolerManager::Start() {
    // The create callback captures these two handles by value, so a later change to GoldPickup or
    // GoldPickupParent does not reach the pool.
    engine::Ref<engine::GameObject> parent = GoldPickupParent;
    engine::Ref<engine::GameObject> templ = GoldPickup;
    GoldPickupPool = std::make_shared<GameObjectPool>(
        [templ, parent]() -> engine::Ref<engine::GameObject> {
            if (!templ) {
                engine::Log::Error("gold pickup template missing");
                return nullptr;
            }
            return engine::Instantiate(*templ, parent ? &parent->transform() : nullptr);
        },
        // Taking one does nothing more: the drop places and activates it.
        [](engine::Ref<engine::GameObject>&) {},
        [](engine::Ref<engine::GameObject>& released) {
            if (released) released->SetActive(false);
        },
        [](engine::Ref<engine::GameObject>& discarded) {
            if (discarded) engine::Destroy(discarded.get());
        },
        true, GoldPoolCapacity, GoldPoolMaxSize);
    FillPools();
}

void ObjectPoolerManager::FillPools() {
    poolDictionary.clear();
    for (const Pool& pool : pools) FillPool(pool);
    // Set only after the authored list is done: an AddPool before this point just extends the list
    // and is filled by the loop above, a later one fills its own ring.
    started_ = true;
}

void ObjectPoolerManager::AddPool(const std::string& tag, const engine::GameObject& prefab, int size) {
    // The handle wants a mutable object, hence the cast; FillPool only copies from it.
    pools.push_back({tag, const_cast<engine::GameObject*>(&prefab), size});
    if (started_) FillPool(pools.back());
}

void ObjectPoolerManager::FillPool(const Pool& pool) {
    if (poolDictionary.find(pool.tag) != poolDictionary.end()) {
        engine::Log::Error("Pool with Tag " + pool.tag + " is listed twice; the second is ignored");
        return;
    }
    if (!pool.prefab) {
        engine::Log::Error("Pool with Tag " + pool.tag + " has no object to copy");
        return;
    }
    // A ring without copies could hand nothing out; it is left out, so its spawns log the unknown tag.
    if (pool.size < 1) {
        engine::Log::Warning("Pool with Tag " + pool.tag + " has size " + std::to_string(pool.size) +
                             " and is left out");
        return;
    }
    Ring ring;
    ring.copies.reserve(static_cast<size_t>(pool.size));
    for (int i = 0; i < pool.size; ++i) {
        engine::GameObject* copy = engine::Instantiate(*pool.prefab, &transform());
        copy->SetActive(false);
        ring.copies.emplace_back(copy);
    }
    poolDictionary.emplace(pool.tag, std::move(ring));
}

engine::GameObject* ObjectPoolerManager::SpawnFromPool(std::string_view tag, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    // The dictionary's transparent comparison lets a string_view be looked up without building a
    // string.
    auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        engine::Log::Warning("Pool with Tag " + std::string(tag) + "does not exist.");
        return nullptr;
    }
    Ring& ring = found->second;
    // A copy destroyed by someone else is passed over; the ring keeps its place for the others.
    for (size_t tries = 0; tries < ring.copies.size(); ++tries) {
        engine::GameObject* copy = ring.copies[ring.next].get();
        // The cursor moves on before the copy is checked, so a destroyed one cannot hold it up.
        // With 3 copies it runs 0, 1, 2, 0: the fourth spawn takes the first copy back, even if
        // that one is still showing.
        ring.next = (ring.next + 1) % ring.copies.size();
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform().SetPositionAndRotation(position, rotation);
        return copy;
    }
    engine::Log::Error("Pool with Tag " + std::string(tag) + " has no copy left");
    return nullptr;
}

// An entry whose object was destroyed while it waited reads as empty, so entries are drawn until a
// live one turns up. If the first two are dead and the third is live, the third Get supplies the
// result. Gives null before Start has made the pool, or when there is no template to copy.
engine::GameObject* ObjectPoolerManager::TakeGoldPickup() {
    if (!GoldPickupPool) return nullptr;
    engine::Ref<engine::GameObject> taken = GoldPickupPool->Get();
    while (!taken && GoldPickupPool->CountInactive() > 0) taken = GoldPickupPool->Get();
    if (!taken) taken = GoldPickupPool->Get();  // every pooled one was gone: make a new one
    return taken.get();
}

void ObjectPoolerManager::ClearGoldPickupPool() {
    // The create callback puts new pick-ups under this parent, so those in play go as well as
    // those waiting.
    if (GoldPickupParent) {
        engine::Transform& parent = GoldPickupParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i)->gameObject());
    }
    if (GoldPickupPool) GoldPickupPool->Clear();
}

const ObjectPoolerManager::CopyPool* ObjectPoolerManager::FindCopyPool(
    const engine::GameObject& templ) const {
    for (const CopyPool& pool : copyPools_) {
        // Templates are matched by address, not by name. A pool whose holder has been destroyed
        // counts as none, so CopyPoolOf makes another and ReturnCopy destroys the copy.
        if (pool.templ.get() == &templ) return pool.holder ? &pool : nullptr;
    }
    return nullptr;
}

// The reference points into copyPools_, and adding or erasing a pool can invalidate it, so use it
// at once and do not keep it across another call.
const ObjectPoolerManager::CopyPool& ObjectPoolerManager::CopyPoolOf(const engine::GameObject& templ) {
    if (const CopyPool* found = FindCopyPool(templ)) return *found;
    // A template replaced or gone takes its waiting copies with it.
    std::erase_if(copyPools_, [](const CopyPool& pool) {
        // An entry for this same template whose holder is gone must also leave before the new one
        // is added, because FindCopyPool stops at the first match.
        if (pool.templ && pool.holder) return false;
        if (pool.holder) engine::Destroy(pool.holder.get());
        return true;
    });
    // Inactive, so that nothing runs on the copies while they wait.
    engine::GameObject* holder = engine::GameObject::Create("Pool " + templ.name(), &transform());
    holder->SetActive(false);
    copyPools_.push_back({const_cast<engine::GameObject*>(&templ), holder});
    return copyPools_.back();
}

// Only looks. The copy stays in the pool until the caller gives it another parent, and a second
// call before that returns the same one.
engine::GameObject* ObjectPoolerManager::Waiting(const CopyPool& pool) {
    engine::Transform& holder = pool.holder->transform();
    // The last one in: the holder's list shrinks from its end.
    return holder.childCount() > 0 ? &holder.GetChild(holder.childCount() - 1)->gameObject() : nullptr;
}

// The count is a total, not an addition: with 3 waiting and a count of 5, two are made; with 5 or
// more waiting, none.
void ObjectPoolerManager::Prewarm(const engine::GameObject& templ, int count) {
    engine::Transform& holder = CopyPoolOf(templ).holder->transform();
    while (holder.childCount() < count) engine::Instantiate(templ, &holder);
}

engine::GameObject* ObjectPoolerManager::TakeCopy(const engine::GameObject& templ,
                                                  engine::Transform& parent) {
    engine::GameObject* copy = Waiting(CopyPoolOf(templ));
    if (!copy) return engine::Instantiate(templ, &parent);
    // Woken here, as a new copy is at once.
    copy->transform().SetParent(&parent, false);
    // The change of parent did two things: it took the copy off the holder's child list and out
    // from under an inactive object.
    return copy;
}

engine::GameObject* ObjectPoolerManager::TakeCopy(const engine::GameObject& templ, engine::Vector3 position,
                                                  engine::Quaternion rotation, engine::Transform& parent) {
    engine::GameObject* copy = Waiting(CopyPoolOf(templ));
    if (!copy) {
        copy = engine::Instantiate(templ, position, rotation);
    } else {
        // Placed while it still waits, so it wakes where a new copy would.
        copy->transform().SetPositionAndRotation(position, rotation);
    }
    // Keeps the world placement set above for both kinds of copy; for a pooled one this is also
    // the step that takes it out of the pool.
    copy->transform().SetParent(&parent, true);
    return copy;
}

void ObjectPoolerManager::ReturnCopy(engine::GameObject& copy, const engine::GameObject& templ, float delay) {
    // Looks up without creating, so a copy whose template was never prewarmed or taken through
    // TakeCopy is simply destroyed after the delay.
    const CopyPool* pool = FindCopyPool(templ);
    if (!pool) {
        engine::Destroy(copy, delay);
        return;
    }
    engine::DestroyIntoPool(copy, templ, pool->holder->transform(), delay);
}

int ObjectPoolerManager::WaitingCopies(const engine::GameObject& templ) const {
    const CopyPool* pool = FindCopyPool(templ);
    return pool ? pool->holder->transform().childCount() : 0;
}

engine::GameObject* ObjectPoolerManager::TakeEnemy(const engine::GameObject& enemyTemplate,
                                                   engine::Transform& parent) {
    engine::GameObject* enemy = TakeCopy(enemyTemplate, parent);
    // Written on every take, for new and reused copies alike. An object without an Enemy agent is
    // still returned, but carries no template.
    if (auto* agent = enemy->GetComponent<Corvane::Enemy>())
        agent->PoolTemplate = const_cast<engine::GameObject*>(&enemyTemplate);
    return enemy;
}
