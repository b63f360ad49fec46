/*
 * Gives each engine object an identity and tells whether an identity still names a living one.
 * Constructors take a slot in one shared table and the destructor gives it back; lookups compare
 * an id's generation with its slot's. A separate pointer leads to the list where Refs copied
 * during a clone register, and is null when none is set.
 */
#include <engine/core/Object.h>

#include <algorithm>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// The object table. Index 0 is reserved so that a zeroed id never resolves.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;
    size_t live = 0;

    ObjectId Allocate(Object* obj) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.object = obj;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        ++live;
        return {index, slot.generation};
    }

    void Free(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        Slot& slot = slots[id.index];
        // A stale id stops here. Freeing it again would list the slot twice and later give two
        // objects the same index.
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        // IsAlive compares generations only, so the bump here ends the old id at once: a new slot
        // lives as 1, is freed as 2 and lives again as 3.
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeList.push_back(id.index);
        --live;
    }
};

// Never destroyed: objects still alive at exit are freed by other statics (the scenes), which may be
// destroyed after this table would be.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

std::vector<detail::ClonedRefEntry>* g_cloneRefs = nullptr;

}  // namespace

Object::Object() : id_(Table().Allocate(this)) {}
Object::Object(const Object&) : id_(Table().Allocate(this)) {}
Object::~Object() {
    Table().Free(id_);
}

void Object::RenewIdentity() {
    // Freeing first puts the index on top of the free list, so Allocate takes it straight back:
    // {5, 1} becomes {5, 3} and GetInstanceID does not change.
    Table().Free(id_);
    id_ = Table().Allocate(this);
}

bool Object::IsAlive(ObjectId id) {
    const auto& slots = Table().slots;
    return id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation;
}

Object* Object::Resolve(ObjectId id) {
    return IsAlive(id) ? Table().slots[id.index].object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

namespace detail {

void SetCloneRefSink(std::vector<ClonedRefEntry>* sink) {
    g_cloneRefs = sink;
}

void RegisterClonedRef(const ClonedRefEntry& entry) {
    if (g_cloneRefs) g_cloneRefs->push_back(entry);
}

void UnregisterClonedRef(void* ref) {
    if (!g_cloneRefs) return;
    auto it = std::find_if(g_cloneRefs->rbegin(), g_cloneRefs->rend(),
                           [ref](const ClonedRefEntry& e) { return e.ref == ref; });
    // The base() of a reverse iterator lies one element past it, hence the extra step to erase the
    // match itself.
    if (it != g_cloneRefs->rend()) g_cloneRefs->erase(std::next(it).base());
}

bool CloneInProgress() {
    return g_cloneRefs != nullptr;
}

}  // namespace detail
}  // namespace engine
