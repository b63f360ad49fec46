#pragma once

namespace Corvane {

// The side of the game field an enemy enters from.
enum class ScreenSide { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// Where SnapPoint moves a point: onto a field edge or corner pushed out by a margin.
enum class SnapPosition {
    None = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8
};

}  // namespace Corvane
