#pragma once

// An asteroid's size class; 0 picks one at random. Each split makes the next smaller class.
enum class AsteroidSize { Random = 0, Big = 1, Medium = 2, Small = 3 };
