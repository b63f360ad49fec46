#pragma once

// The goal of a level run: destroy 80 % of the counted enemies, destroy every boss, or stay alive until a
// countdown ends (survive and defend). 5 is a valid value without behaviour of its own.
enum class LevelCompletionGoal { None = 0, DestroyEnemies = 1, DestroyBosses = 2, Survive = 3, Defend = 4 };
