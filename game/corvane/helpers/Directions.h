#pragma once

#include <engine/core/Vector2.h>

namespace Corvane {

enum class FourWayDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
enum class EightWayDirection {
    None = 0,
    Up = 1,
    UpLeft = 2,
    UpRight = 3,
    Down = 4,
    DownLeft = 5,
    DownRight = 6,
    Left = 7,
    Right = 8
};
enum class VerticalDirection { None = 0, Up = 1, Down = 2 };
enum class HorizontalDirection { None = 0, Left = 1, Right = 2 };

// Classifies movement vectors into the coarse directions that sprites and facing angles are picked by.
class Directions {
public:
    static FourWayDirection ToFourWay(engine::Vector2 v);
    static EightWayDirection ToEightWay(engine::Vector2 v);
    // Exact zero means no direction here, unlike the sector classifications.
    static VerticalDirection ToVertical(engine::Vector2 v);
    static HorizontalDirection ToHorizontal(engine::Vector2 v);
    static float FourWayAngle(FourWayDirection d);
    // The diagonals are deliberately not unit length (about 0.707).
    static engine::Vector2 EightWayVector(EightWayDirection d);
};

}  // namespace Corvane
