#pragma once

namespace Corvane {

// Orientation of a level. Vertical: content scrolls down and enemies come from the top (portrait);
// Horizontal: content scrolls left and enemies come from the right (landscape).
enum class LevelView { Vertical = 0, Horizontal = 1 };

}  // namespace Corvane
