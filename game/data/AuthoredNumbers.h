#pragma once

#include <cmath>
#include <type_traits>

#include <engine/assets/Json.h>

// Checks for authored numbers that size tables or become integers: a value the curves cannot use is
// refused when its file is read, with its field named, instead of reaching an allocation or a conversion.
// A null in a float field reads as NaN, so a half-edited file is one typo away from such a value.
class AuthoredNumbers {
public:
    // More levels than any curve of the game will have; far below what would exhaust memory.
    static constexpr int kMaxLevels = 10000;

    // The name of the first float or double field of a declared record that is NaN or infinite, or nullptr.
    template <class Record>
    static const char* FirstNonFiniteField(const Record& record) {
        NonFiniteFinder finder;
        EngineJsonVisitFields(record, finder);
        return finder.found;
    }

private:
    struct NonFiniteFinder {
        const char* found = nullptr;
        template <class F>
        void operator()(const char* name, const F& field) {
            if constexpr (std::is_floating_point_v<F>) {
                if (!found && !std::isfinite(field)) found = name;
            }
        }
    };
};
