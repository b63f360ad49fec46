#pragma once

// The ship types: ten ships 0 to 9 (0 is the starting ship) and 9999 for none.
enum class ShipType {
    Ship0 = 0,
    Ship1 = 1,
    Ship2 = 2,
    Ship3 = 3,
    Ship4 = 4,
    Ship5 = 5,
    Ship6 = 6,
    Ship7 = 7,
    Ship8 = 8,
    Ship9 = 9,
    None = 9999
};
