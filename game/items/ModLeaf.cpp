/*
 * Answers both child operations with a logged error and leaves the leaf as it was.
 */
#include "items/ModLeaf.h"

#include <engine/core/Log.h>

void ModLeaf::AddChild(std::shared_ptr<ModComponent>) {
    engine::Log::Error("Cannot add to a leaf");
}

void ModLeaf::RemoveChild(const std::shared_ptr<ModComponent>&) {
    engine::Log::Error("Cannot remove from a leaf");
}
