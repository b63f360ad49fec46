#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <engine/core/Object.h>

namespace engine {

// A multicast event. A handler is a (target, operation) pair; two handlers are equal when both
// are the same, so a listener unsubscribes with a freshly built pair equal to the one it subscribed.
//
// Rules, which the game's event hub relies on:
// - Subscribe appends; the same handler may be subscribed twice and is then called twice.
// - Unsubscribe removes the last equal entry; an unknown handler is ignored.
// - Raise calls the list as it stood when the raise began: changes made by handlers apply from
//   the next raise.
// - A handler whose target object was destroyed is skipped and dropped.
// - An exception from a handler ends the raise and reaches the caller.
// Copying an Event copies no subscriptions (a copied component starts with no listeners).
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class T, class M>
    void Subscribe(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        Add(MakeMember(target, method));
    }
    template <class T, class M>
    void Unsubscribe(T* target, M method) {
        Remove(MakeMember(target, method));
    }

    void Subscribe(void (*fn)(Args...)) { Add(MakeFree(fn)); }
    void Unsubscribe(void (*fn)(Args...)) { Remove(MakeFree(fn)); }

    // A listener that is not a method: owned by `owner` (dropped when it is destroyed) and removed
    // again by the returned token.
    int AddListener(const Object* owner, std::function<void(Args...)> fn) {
        Handler h;
        h.token = ++nextToken_;
        h.hasOwner = owner != nullptr;
        if (owner) h.owner = owner->id();
        h.function = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        Add(std::move(h));
        return nextToken_;
    }
    void RemoveListener(int token) {
        Handler h;
        h.token = token;
        Remove(h);
    }

    void Raise(Args... args) {
        if (!list_ || list_->empty()) return;
        // Hold the list as it stands; handlers may replace list_ while we walk this one.
        std::shared_ptr<const std::vector<Handler>> taken = list_;
        bool sawDead = false;
        for (const Handler& h : *taken) {
            if (h.hasOwner && !Object::IsAlive(h.owner)) {
                sawDead = true;
                continue;
            }
            if (h.function) {
                (*h.function)(args...);
            } else {
                h.invoke(h.target, h.method.data(), args...);
            }
        }
        if (sawDead) DropDead();
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() { list_.reset(); }
    size_t Count() const { return list_ ? list_->size() : 0; }
    bool empty() const { return Count() == 0; }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        void* target = nullptr;
        MethodBytes method{};
        void (*invoke)(void* target, const unsigned char* method, Args... args) = nullptr;
        bool hasOwner = false;
        ObjectId owner;
        int token = 0;
        std::shared_ptr<std::function<void(Args...)>> function;

        bool operator==(const Handler& o) const {
            if (token != 0 || o.token != 0) return token == o.token;
            return target == o.target && invoke == o.invoke && method == o.method;
        }
    };

    template <class T, class M>
    static Handler MakeMember(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member pointer too large");
        Handler h;
        h.target = const_cast<void*>(static_cast<const void*>(target));
        std::memcpy(h.method.data(), &method, sizeof(M));
        h.invoke = [](void* t, const unsigned char* m, Args... args) {
            M fn;
            std::memcpy(&fn, m, sizeof(M));
            (static_cast<T*>(t)->*fn)(args...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            h.hasOwner = true;
            h.owner = static_cast<const Object*>(target)->id();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* o = dynamic_cast<const Object*>(target)) {
                h.hasOwner = true;
                h.owner = o->id();
            }
        }
        return h;
    }

    static Handler MakeFree(void (*fn)(Args...)) {
        using F = void (*)(Args...);
        Handler h;
        std::memcpy(h.method.data(), &fn, sizeof(F));
        h.invoke = [](void*, const unsigned char* m, Args... args) {
            F f;
            std::memcpy(&f, m, sizeof(F));
            f(args...);
        };
        return h;
    }

    // A raise in progress holds the list it walks; only then is the list copied before a change. A list
    // nobody else holds changes in place, so subscribing and unsubscribing in steady play allocate nothing.
    bool Shared() const { return list_ && list_.use_count() > 1; }

    void Add(Handler h) {
        if (!list_) {
            list_ = std::make_shared<std::vector<Handler>>();
        } else if (Shared()) {
            list_ = std::make_shared<std::vector<Handler>>(*list_);
        }
        list_->push_back(std::move(h));
    }

    void Remove(const Handler& h) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == h) {
                if (Shared()) list_ = std::make_shared<std::vector<Handler>>(*list_);
                list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void DropDead() {
        if (!list_) return;
        auto dead = [](const Handler& h) { return h.hasOwner && !Object::IsAlive(h.owner); };
        if (Shared()) {
            auto next = std::make_shared<std::vector<Handler>>();
            for (const Handler& h : *list_) {
                if (!dead(h)) next->push_back(h);
            }
            list_ = std::move(next);
            return;
        }
        std::erase_if(*list_, dead);
    }

    std::shared_ptr<std::vector<Handler>> list_;
    int nextToken_ = 0;
};

}  // namespace engine
