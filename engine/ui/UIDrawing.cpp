/*
 * Draws each canvas's graphics into the passes that should show them. PrepareUIDrawing comes
 * first: it updates the canvases, then creates or repositions the overlay camera.
 * CanvasDrawer::Draw then runs for a camera's draw list and compares that list's projection with
 * the overlay camera's to tell which pass it is in. The overlay camera is shared through
 * g_overlayCamera, so it must be in place before the draw lists take their projections.
 */
#include <engine/ui/UIDrawing.h>

#include <engine/core/GameObject.h>
#include <engine/core/ScratchList.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Material.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectMask.h>

namespace engine {

namespace {
Ref<Camera> g_overlayCamera;

// Just in front of the overlay plane, with a clip range that holds that plane and nothing else.
constexpr float kOverlayCameraZ = Canvas::kOverlayPlaneZ - 10.0f;

// The comparison is exact, so a list matches a camera only while that camera still has the state
// the list was built from. Moving or resizing it in between would break the match.
bool SameProjection(const CameraProjection& a, const CameraProjection& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.halfHeight == b.halfHeight && a.halfWidth == b.halfWidth && a.pixelWidth == b.pixelWidth &&
           a.pixelHeight == b.pixelHeight;
}

void PlaceOverlayCamera(Camera& cam) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Half the screen height as the size, centred on half the screen, makes one world unit one
    // pixel with the origin in the corner. A 1920x1080 screen gives size 540 at (960, 540).
    cam.orthographicSize = h * 0.5f;
    cam.transform().SetPosition({w * 0.5f, h * 0.5f, kOverlayCameraZ});
    cam.transform().SetRotation(Quaternion::identity);
}
}  // namespace

Camera* UIOverlayCamera() {
    if (!Graphics::hasDevice()) return nullptr;
    if (!g_overlayCamera) {
        GameObject* go = GameObject::Create("UI Overlay Camera");
        DontDestroyOnLoad(*go);
        Camera* cam = go->AddComponent<Camera>();
        // Drawn last, over whatever the game's cameras drew.
        cam->depth = 1.0e9f;
        cam->clearFlags = CameraClearFlags::Nothing;
        // The overlay plane lies 10 units ahead of the camera, inside this 1 to 20 range.
        cam->nearClipPlane = 1.0f;
        cam->farClipPlane = 20.0f;
        g_overlayCamera = cam;
    }
    PlaceOverlayCamera(*g_overlayCamera);
    return g_overlayCamera.get();
}

void PrepareUIDrawing() {
    if (!Graphics::hasDevice()) return;
    Canvas::ForceUpdateCanvases();
    bool anyOverlay = false;
    ScratchList<Canvas*> canvases;
    FindObjectsOfType(*canvases);
    for (Canvas* c : *canvases) {
        if (c->isActiveAndEnabled() && c->drawsAsOverlay()) anyOverlay = true;
    }
    // Once the camera exists it is placed on each call, even with no overlay canvas active, so it
    // keeps following the screen size.
    if (anyOverlay || g_overlayCamera) UIOverlayCamera();
}

void CanvasDrawer::Draw(DrawList& list) {
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas that does not sort on its own is left to the canvas it sorts under; drawing
    // it here too would draw its graphics twice.
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->sortingCanvas() != canvas) return;
    const CameraProjection& proj = list.projection();
    const bool overlayPass = g_overlayCamera && SameProjection(proj, g_overlayCamera->projection());
    // Overlay canvases draw only in the overlay pass, and the others only outside it.
    if (canvas->drawsAsOverlay() != overlayPass) return;
    if (!overlayPass) {
        const Canvas* root = canvas->rootCanvas();
        // A canvas tied to a camera skips the passes of other cameras. World canvases get past
        // this test and draw in each pass that reaches here.
        if (root->renderMode == RenderMode::ScreenSpaceCamera &&
            !SameProjection(proj, root->worldCamera->projection())) {
            return;
        }
    }
    SortKey key;
    key.layerValue = canvas->effectiveSortingLayerValue();
    key.order = canvas->effectiveSortingOrder();
    key.depth = proj.Depth(canvas->transform().position());

    // These buffers are static to keep their capacity between calls, and are cleared before each
    // use. Draw must therefore not run on two threads at once.
    static UIMesh mesh;
    static std::vector<Vector3> world;
    ScratchList<Graphic*> graphics;
    canvas->gameObject().GetComponentsInChildren(*graphics);
    for (Graphic* g : *graphics) {
        if (!g->isActiveAndEnabled()) continue;
        const Canvas* own = g->canvas();
        // The search also finds graphics under nested canvases. Those with their own sorting are
        // drawn by their own drawer, with their own key.
        if (!own || own->sortingCanvas() != canvas) continue;
        mesh.Clear();
        g->PopulateMesh(mesh);
        // Masks clip (or cull) what they hold; the rest is added as it is.
        if (detail::DrawClippedUIMesh(*g, mesh, list, key)) continue;
        const Transform& t = g->transform();
        const Material* material = g->material().get();
        const BlendMode blend = material ? material->blendMode() : BlendMode::Alpha;
        // A material's main texture replaces the texture of every part of the mesh.
        const std::shared_ptr<Texture> override = material ? material->mainTexture() : nullptr;
        for (const UIMesh::Part& part : mesh.parts()) {
            if (part.indices.empty()) continue;
            world.clear();
            for (const Vector3& p : part.positions) world.push_back(t.TransformPoint(p));
            list.Begin(override ? override.get() : part.texture, blend, key);
            list.AddWorldTriangles(world, part.colors, part.uvs, part.indices);
        }
    }
}

}  // namespace engine
