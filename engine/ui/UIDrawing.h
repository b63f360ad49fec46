#pragma once

#include <engine/render/Renderer.h>

namespace engine {

class Camera;

// Draws a canvas's graphics into the camera draw lists: overlay canvases through the UI's own overlay
// camera (drawn after every other camera, one world unit per screen pixel), camera canvases through their
// camera, world canvases through every camera that sees them. All of a canvas's batches share its sort
// key, so within a canvas the hierarchy order decides. Every canvas carries one; it draws only while its
// canvas draws on its own (a root, or overriding the sorting).
class CanvasDrawer : public Renderer {
public:
    void Draw(DrawList& list) override;
};

// Engine: the camera that draws overlay canvases, made on demand while a device draws; none otherwise.
Camera* UIOverlayCamera();
// Engine: lays out the canvases and keeps the overlay camera matched to the screen, before the render walk.
void PrepareUIDrawing();

}  // namespace engine
