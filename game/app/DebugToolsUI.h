#pragma once

namespace engine {
class GameObject;
}
class UIManager;

namespace starwake {

// The log manager and the frame counter (hidden unless --fps or the global debug switch; F3 toggles it),
// and, only where DebugMode allows the development tools, the debug menu with its opening button, the
// global debug switches, frame stepping and the capture tool, on a canvas of their own under `root` (the
// UI's root canvas); the managers go on `managers`.
void BuildDebugTools(UIManager& ui, engine::GameObject& root, engine::GameObject& managers);

}  // namespace starwake
