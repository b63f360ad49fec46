#pragma once

namespace Corvane {

// The enemy kind (24 values, 0 to 23), the key of the enemy template cache. The framework only carries
// it; the kinds are named where their templates are made.
enum class EnemyType : int { None = 0 };

}  // namespace Corvane
