#pragma once

// An asteroid's colour; 0 picks one at random.
enum class AsteroidColor { Random = 0, Brown = 1, Grey = 2, White = 3 };
