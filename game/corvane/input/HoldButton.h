/*
 * Declares a button that takes the engine's pointer-down and pointer-up calls and keeps a flag
 * that other code can poll.
 */
#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <engine/ui/PointerEvents.h>

namespace Corvane {

// A press-and-hold button that shows one sprite at rest and another while held.
class HoldButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    std::shared_ptr<engine::Sprite> Idle;
    std::shared_ptr<engine::Sprite> Hold;

    bool Holding() const { return holding_; }

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    // Set on press and cleared on release, so it stays true through the frames between.
    bool holding_ = false;
    // Filled in by Start; a press before that changes no sprite.
    engine::Ref<engine::Image> buttonImage;
};

}  // namespace Corvane
