#pragma once

#include <functional>

#include <engine/core/Event.h>

namespace Corvane {

// An enumeration value that calls back after it changes; the movers' moving state and the trackers'
// states are kept in one. Writing the value it already holds calls nothing.
template <class E>
class ObservableEnumValue {
public:
    E Value() const { return value_; }
    void SetValue(E value) {
        const bool changed = value != value_;
        value_ = value;
        // The callback reads the new value, so it is stored first.
        if (changed) onChange_.Raise();
    }

    template <class T, class M>
    void AddChangeHandler(T* target, M method) {
        onChange_.Subscribe(target, method);
    }
    template <class T, class M>
    void RemoveChangeHandler(T* target, M method) {
        onChange_.Unsubscribe(target, method);
    }
    void AddChangeHandler(void (*fn)()) { onChange_.Subscribe(fn); }
    void RemoveChangeHandler(void (*fn)()) { onChange_.Unsubscribe(fn); }

private:
    E value_ = static_cast<E>(0);
    engine::Event<> onChange_;
};

}  // namespace Corvane
