/*
 * Declares the functions that step routine tasks by phase and run invokes.
 */
#pragma once

namespace engine::detail {

struct RoutineTask;
enum class RoutinePhase { Update, EndOfFrame };

void StepTask(RoutineTask& task, RoutinePhase phase);
void RunRoutines(RoutinePhase phase);
void RunInvokes();

}  // namespace engine::detail
