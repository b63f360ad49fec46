#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Identity of an engine object: a slot in the object table plus the slot's generation.
// A slot is reused after its object is freed, with a new generation, so an old id never
// names a newer object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out: a default id names nothing
    bool operator==(const ObjectId&) const = default;
};

// Base of everything the engine owns and hands out weak handles to (game objects, components).
// Copying an object gives the copy a fresh identity; nothing else of the base is copied.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.index); }

    // True from creation until the object is freed at the end of the frame of its Destroy.
    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();

    // Engine bookkeeping for pools that give an object a new life in place: the old identity ends (every
    // Ref to it reads as empty, as after a destroy) and the object answers to a new one.
    void RenewIdentity();

private:
    ObjectId id_;
};

namespace detail {
// While an Instantiate copies components, every Ref copied into the clone registers here so the
// copy can be pointed at the clone's own objects afterwards.
struct ClonedRefEntry {
    void* ref;
    Object* (*read)(void* ref);
    void (*repoint)(void* ref, Object* target);
};
// Where the Refs copied from now on register (none: nowhere); Instantiate sets it around a copy.
void SetCloneRefSink(std::vector<ClonedRefEntry>* sink);
void RegisterClonedRef(const ClonedRefEntry& entry);
void UnregisterClonedRef(void* ref);
bool CloneInProgress();
}  // namespace detail

// A weak handle: reads as empty once its object is gone. This is how game code refers to
// objects and components it does not own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    Ref(T& p) { Assign(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }
    Ref(const Ref& other) : ptr_(other.ptr_), id_(other.id_) { TrackClone(); }
    Ref& operator=(const Ref& other) {
        if (this == &other) return *this;
        ptr_ = other.ptr_;
        id_ = other.id_;
        return *this;
    }
    ~Ref() {
        if (tracked_) detail::UnregisterClonedRef(this);
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return Object::IsAlive(id_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        ptr_ = nullptr;
        id_ = {};
    }

    // Used by Instantiate to point a copied handle at the clone's object.
    T* rawPointer() const { return ptr_; }
    void Repoint(Object* obj) { Assign(dynamic_cast<T*>(obj)); }

private:
    // Interfaces (IWeapon and the like) are not Objects themselves; their implementers are.
    static Object* AsObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return p;
        } else {
            return dynamic_cast<Object*>(p);
        }
    }
    void Assign(T* p) {
        Object* o = p ? AsObject(p) : nullptr;
        ptr_ = o ? p : nullptr;
        id_ = o ? o->id() : ObjectId{};
    }
    void TrackClone() {
        if (detail::CloneInProgress()) {
            tracked_ = true;
            detail::RegisterClonedRef(
                {this, [](void* r) -> Object* { return AsObject(static_cast<Ref*>(r)->ptr_); },
                 [](void* r, Object* o) { static_cast<Ref*>(r)->Repoint(o); }});
        }
    }

    T* ptr_ = nullptr;
    ObjectId id_;
    bool tracked_ = false;
};

}  // namespace engine
