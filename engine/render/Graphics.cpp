#include <engine/render/Graphics.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/DrawList.h>
#include <engine/render/Renderer.h>
#include <engine/render/SortingLayer.h>
#include <engine/render/Texture.h>
#include <engine/render/detail/BandPainter.h>
#include <engine/render/detail/GpuBatches.h>
#include <engine/render/detail/GpuSpriteImages.h>
#include <engine/render/detail/RotatedSpriteCache.h>
#include <engine/render/detail/ScaledSpriteCache.h>
#include <engine/render/detail/SoftwareRasterizer.h>

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

struct Device {
    SDL_Renderer* renderer = nullptr;
    bool ownsRenderer = false;
    SDL_Surface* surface = nullptr;       // the memory a software device draws into
    SDL_Texture* screenTarget = nullptr;  // the virtual screen of a window's renderer
    // Drawing in memory: the screen is `surface`, filled by the software rasteriser (SDL's own software
    // renderer on it only for what is not a quad and for render textures).
    bool memoryScreen = false;
    // A window drawn in software: its renderer only shows the memory screen through a streaming texture.
    SDL_Renderer* window = nullptr;
    SDL_Texture* windowScreen = nullptr;
    int width = 0;
    int height = 0;
    uint64_t generation = 1;
    uint64_t frames = 0;
    int drawCalls = 0;
    bool installed = false;
    DrawList list;
    std::unique_ptr<detail::BandPainter> painter;  // made on first use
    detail::ScaledSpriteCache scaledSprites;
    detail::RotatedSpriteCache rotatedSprites;
    // Drawing through SDL: the draw list without what cannot show, and the textures' transparent blocks.
    detail::GpuBatches gpuBatches;
    struct TextureAlpha {
        uint64_t serial = 0;
        uint64_t version = 0;
        uint64_t usedInFrame = 0;
        detail::AlphaBlocks blocks;
    };
    std::vector<TextureAlpha> textureAlpha;
    detail::GpuSpriteImages spriteImages;  // on a GPU renderer only
    std::vector<uint32_t> uploadScratch;
    std::vector<Renderer*> walkScratch;
    std::vector<Transform*> stackScratch;
    std::vector<Camera*> cameraScratch;
};

// Never destroyed: textures held by other statics release their device copies through it at exit.
Device& Dev() {
    static auto* device = new Device;
    return *device;
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The device's pixel format: SDL's software blitters are fastest on 32-bit ARGB.
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_ARGB8888;

// Our rows run bottom to top in RGBA bytes; the device's run top to bottom in ARGB words. `block` is in
// the device's rows, of a texture `texW` x `texH`.
void ToDeviceRows(const Color32* src, int texW, int texH, const SDL_Rect& block, std::vector<uint32_t>& out) {
    const int w = block.w;
    out.resize(static_cast<size_t>(w) * block.h);
    for (int row = 0; row < block.h; ++row) {
        const Color32* in = src + static_cast<size_t>(texH - 1 - (block.y + row)) * texW + block.x;
        uint32_t* o = &out[static_cast<size_t>(row) * w];
        for (int x = 0; x < w; ++x) {
            const Color32 c = in[x];
            o[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
        }
    }
}

SDL_Texture* TargetTextureOf(const RenderTexture& rt) {
    auto& d = Dev();
    auto& gpu = rt.gpu();
    if (gpu.handle && gpu.device == d.generation) return static_cast<SDL_Texture*>(gpu.handle);
    SDL_Texture* tex =
        SDL_CreateTexture(d.renderer, kDeviceFormat, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
    if (!tex) {
        Log::Errorf("cannot create render texture {}x{}: {}", rt.width(), rt.height(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    gpu.handle = tex;
    gpu.device = d.generation;
    return tex;
}

SDL_Texture* Upload(const Texture* texture) {
    if (!texture) return nullptr;
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) return TargetTextureOf(*rt);
    const auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d) return nullptr;
    auto& d = Dev();
    auto& gpu = t2d->gpu();
    SDL_Texture* tex =
        (gpu.handle && gpu.device == d.generation) ? static_cast<SDL_Texture*>(gpu.handle) : nullptr;
    if (tex && (gpu.width != t2d->width() || gpu.height != t2d->height())) {
        // Updating the old copy with the new rows would read them at the old stride.
        detail::ReleaseGpuTexture(gpu);
        tex = nullptr;
    }
    const bool fresh = tex == nullptr;
    if (!tex) {
        // Drawing in memory reads the texels straight from the device copy, which needs it lockable.
        tex = SDL_CreateTexture(d.renderer, kDeviceFormat,
                                d.memoryScreen ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                t2d->width(), t2d->height());
        if (!tex) {
            Log::Errorf("cannot create texture '{}': {}", t2d->name(), SDL_GetError());
            return nullptr;
        }
        gpu.handle = tex;
        gpu.device = d.generation;
        gpu.uploadedVersion = 0;
        gpu.width = t2d->width();
        gpu.height = t2d->height();
    }
    if (gpu.uploadedVersion != t2d->version()) {
        // Only the block that changed, when the copy holds everything else already: a text page changes
        // a slot at a time.
        SDL_Rect block{0, 0, t2d->width(), t2d->height()};
        if (!fresh && !gpu.wholeStale && gpu.staleX0 < gpu.staleX1 && gpu.staleY0 < gpu.staleY1) {
            block = {gpu.staleX0, t2d->height() - gpu.staleY1, gpu.staleX1 - gpu.staleX0,
                     gpu.staleY1 - gpu.staleY0};
        }
        ToDeviceRows(t2d->data(), t2d->width(), t2d->height(), block, d.uploadScratch);
        SDL_UpdateTexture(tex, &block, d.uploadScratch.data(), block.w * 4);
        gpu.wholeStale = false;
        gpu.staleX0 = gpu.staleY0 = gpu.staleX1 = gpu.staleY1 = 0;
        SDL_SetTextureScaleMode(
            tex, t2d->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        gpu.uploadedVersion = t2d->version();
    }
    return tex;
}

// Few textures are drawn on quads large enough to look into (the atlases, the texts of a screen); past
// this many the one unused longest makes room.
constexpr size_t kMaxTextureAlpha = 64;

// The transparent blocks of a CPU texture, worked out again when the texture changes.
const detail::AlphaBlocks* TextureAlphaOf(const Texture* texture) {
    const auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d || !t2d->cutTransparentBlocks || t2d->width() <= 0 || t2d->height() <= 0) return nullptr;
    auto& d = Dev();
    auto& entries = d.textureAlpha;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Device::TextureAlpha& e) { return e.serial == t2d->serial(); });
    if (it == entries.end()) {
        if (entries.size() < kMaxTextureAlpha) {
            it = entries.insert(entries.end(), Device::TextureAlpha{});
        } else {
            it = std::min_element(entries.begin(), entries.end(),
                                  [](const auto& a, const auto& b) { return a.usedInFrame < b.usedInFrame; });
            // All in use this frame: this texture's quads are drawn whole rather than one of them
            // being worked out anew every frame.
            if (it->usedInFrame == d.frames) return nullptr;
        }
        it->serial = t2d->serial();
        it->version = t2d->version() + 1;  // not built yet
    }
    it->usedInFrame = d.frames;
    if (it->version != t2d->version()) {
        it->blocks.Build(t2d->data(), t2d->width(), t2d->height());
        it->version = t2d->version();
    }
    return &it->blocks;
}

// A magnified upright sprite's image at its drawn size, on a GPU renderer.
SDL_Texture* SpriteImageOf(const Texture* texture, const DrawVertex* quad, DrawVertex (&onImage)[4]) {
    const auto* t2d = dynamic_cast<const Texture2D*>(texture);
    return t2d ? Dev().spriteImages.Find(quad, *t2d, onImage) : nullptr;
}

// The renderers of the loaded scenes in hierarchy order: roots in creation order, each followed by its
// children depth first.
void CollectRenderers(std::vector<Renderer*>& out, std::vector<Transform*>& stack) {
    out.clear();
    detail::ForEachLiveObject(false, [&](GameObject& root) {
        if (root.transform().parent() != nullptr) return true;
        stack.clear();
        stack.push_back(&root.transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject& go = t->gameObject();
            if (!go.activeInHierarchy() || go.destroyPending()) continue;
            for (const auto& c : go.components()) {
                if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
            }
            const auto& kids = t->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
        return true;
    });
}

bool SetTarget(Camera& camera) {
    auto& d = Dev();
    SDL_Texture* target = camera.targetTexture ? TargetTextureOf(*camera.targetTexture) : d.screenTarget;
    if (camera.targetTexture && !target) return false;
    SDL_SetRenderTarget(d.renderer, target);
    return true;
}

}  // namespace

namespace detail {
void ReleaseGpuTexture(GpuTexture& gpu) {
    auto& d = Dev();
    if (gpu.handle && d.renderer && gpu.device == d.generation)
        SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu.handle));
    gpu.handle = nullptr;
    gpu.device = 0;
    gpu.uploadedVersion = 0;
}

// Pixels of a render target (none = the virtual screen), bottom row first.
bool ReadTargetPixels(const RenderTexture* source, int x, int y, int w, int h, std::vector<Color32>& out) {
    auto& d = Dev();
    if (!d.renderer || w <= 0 || h <= 0) return false;
    SDL_Texture* target = source ? TargetTextureOf(*source) : d.screenTarget;
    if (source && !target) return false;
    const int targetH = source ? source->height() : d.height;
    SDL_Texture* previous = SDL_GetRenderTarget(d.renderer);
    SDL_SetRenderTarget(d.renderer, target);
    SDL_RenderSetViewport(d.renderer, nullptr);
    const SDL_Rect rect{x, targetH - y - h, w, h};
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    const bool ok = SDL_RenderReadPixels(d.renderer, &rect, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4) == 0;
    SDL_SetRenderTarget(d.renderer, previous);
    if (!ok) {
        Log::Errorf("cannot read pixels: {}", SDL_GetError());
        return false;
    }
    out.resize(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        std::memcpy(&out[static_cast<size_t>(h - 1 - row) * w], &bytes[static_cast<size_t>(row) * w * 4],
                    static_cast<size_t>(w) * 4);
    }
    return true;
}
}  // namespace detail

bool Graphics::AttachRenderer(SDL_Renderer* renderer, int virtualWidth, int virtualHeight) {
    DestroyDevice();
    auto& d = Dev();
    if (!renderer) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // A window without a GPU: draw in memory and only show the result on the window.
        if (!CreateSoftwareDevice(virtualWidth, virtualHeight)) {
            SDL_DestroyRenderer(renderer);
            return false;
        }
        d.window = renderer;
        d.windowScreen =
            SDL_CreateTexture(renderer, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING, d.width, d.height);
        if (!d.windowScreen) {
            Log::Errorf("cannot create the window's screen texture: {}", SDL_GetError());
            DestroyDevice();
            return false;
        }
        SDL_SetTextureScaleMode(d.windowScreen, SDL_ScaleModeLinear);
        return true;
    }
    d.renderer = renderer;
    d.ownsRenderer = true;
    d.spriteImages.SetRenderer(renderer);
    d.width = std::max(1, virtualWidth);
    d.height = std::max(1, virtualHeight);
    d.screenTarget = SDL_CreateTexture(renderer, kDeviceFormat, SDL_TEXTUREACCESS_TARGET, d.width, d.height);
    if (!d.screenTarget) {
        Log::Errorf("cannot create the screen target: {}", SDL_GetError());
        DestroyDevice();
        return false;
    }
    SDL_SetTextureScaleMode(d.screenTarget, SDL_ScaleModeLinear);
    EnsureInstalled();
    return true;
}

bool Graphics::CreateSoftwareDevice(int width, int height) {
    DestroyDevice();
    auto& d = Dev();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    d.width = std::max(1, width);
    d.height = std::max(1, height);
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 32, kDeviceFormat);
    if (!d.surface) {
        Log::Errorf("cannot create a {}x{} drawing surface: {}", d.width, d.height, SDL_GetError());
        return false;
    }
    d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.renderer) {
        Log::Errorf("cannot create the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(d.surface);
        d.surface = nullptr;
        return false;
    }
    d.ownsRenderer = true;
    d.memoryScreen = true;
    EnsureInstalled();
    return true;
}

void Graphics::DestroyDevice() {
    auto& d = Dev();
    if (d.windowScreen) SDL_DestroyTexture(d.windowScreen);
    d.windowScreen = nullptr;
    if (d.window) SDL_DestroyRenderer(d.window);
    d.window = nullptr;
    d.memoryScreen = false;
    if (d.screenTarget) SDL_DestroyTexture(d.screenTarget);
    d.screenTarget = nullptr;
    d.spriteImages.SetRenderer(nullptr);
    // Destroying the renderer frees every texture made on it; the new generation makes them upload again.
    if (d.renderer && d.ownsRenderer) SDL_DestroyRenderer(d.renderer);
    d.renderer = nullptr;
    d.ownsRenderer = false;
    if (d.surface) SDL_FreeSurface(d.surface);
    d.surface = nullptr;
    ++d.generation;
    d.frames = 0;
}

bool Graphics::hasDevice() {
    return Dev().renderer != nullptr;
}
SDL_Renderer* Graphics::sdlRenderer() {
    return Dev().renderer;
}
SDL_Renderer* Graphics::windowRenderer() {
    auto& d = Dev();
    return d.window ? d.window : d.renderer;
}
SDL_Texture* Graphics::windowScreen() {
    auto& d = Dev();
    if (!d.window) return d.screenTarget;
    SDL_RenderFlush(d.renderer);
    SDL_UpdateTexture(d.windowScreen, nullptr, d.surface->pixels, d.surface->pitch);
    return d.windowScreen;
}
bool Graphics::drawsInMemory() {
    return Dev().memoryScreen;
}
uint64_t Graphics::deviceGeneration() {
    return Dev().generation;
}
uint64_t Graphics::framesRendered() {
    return Dev().frames;
}
int Graphics::lastDrawCalls() {
    return Dev().drawCalls;
}

void Graphics::RenderFrame() {
    auto& d = Dev();
    if (!d.renderer) return;
    d.drawCalls = 0;
    d.spriteImages.BeginFrame();
    SDL_SetRenderTarget(d.renderer, d.screenTarget);
    SDL_RenderSetViewport(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    // Cameras that fill textures first, so the screen cameras can show them in the same frame.
    Camera::GetAllCameras(d.cameraScratch);
    const std::vector<Camera*>& cams = d.cameraScratch;
    for (Camera* c : cams) {
        if (c->targetTexture) RenderCamera(*c);
    }
    for (Camera* c : cams) {
        if (!c->targetTexture) RenderCamera(*c);
    }
    SDL_SetRenderTarget(d.renderer, d.screenTarget);
    ++d.frames;
}

void Graphics::RenderCamera(Camera& camera) {
    auto& d = Dev();
    if (!d.renderer) return;
    if (!SetTarget(camera)) return;
    const int targetH = camera.targetTexture ? camera.targetTexture->height() : d.height;
    const Rect pr = camera.pixelRect();
    const SDL_Rect viewport{static_cast<int>(pr.x), targetH - static_cast<int>(pr.y + pr.height),
                            static_cast<int>(std::lround(pr.width)),
                            static_cast<int>(std::lround(pr.height))};
    SDL_RenderSetViewport(d.renderer, &viewport);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color32 bg = camera.backgroundColor;
        SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(d.renderer, bg.r, bg.g, bg.b, bg.a);
        const int targetW = camera.targetTexture ? camera.targetTexture->width() : d.width;
        if (viewport.x == 0 && viewport.y == 0 && viewport.w == targetW && viewport.h == targetH) {
            // A camera on the whole target clears it: a GPU (and Mesa's software GL most of all) clears
            // far faster than it fills a rectangle.
            SDL_RenderClear(d.renderer);
        } else {
            const SDL_Rect all{0, 0, viewport.w, viewport.h};
            SDL_RenderFillRect(d.renderer, &all);
        }
    }

    DrawList& list = d.list;
    list.Reset(camera.projection());
    const CameraProjection& proj = list.projection();
    CollectRenderers(d.walkScratch, d.stackScratch);
    for (Renderer* r : d.walkScratch) {
        r->SetVisibleInternal(false);
        if (!r->enabled() || !r->engineState().awakened) continue;
        if ((camera.cullingMask & (1u << (r->gameObject().layer() & 31))) == 0) continue;
        if (proj.IsClipped(proj.Depth(r->transform().position()))) continue;
        r->SetVisibleInternal(true);
        Runtime::Guard("Draw", r, [&] { r->Draw(list); });
    }
    list.Finish();

    if (d.memoryScreen && !camera.targetTexture) {
        DrawInMemory(list, viewport);
    } else {
        DrawWithSdl(list);
    }
    SDL_RenderSetViewport(d.renderer, nullptr);
    if (camera.targetTexture) camera.targetTexture->MarkDrawn();
}

void Graphics::DrawWithSdl(const DrawList& list) {
    auto& d = Dev();
    if (d.memoryScreen) {
        // SDL's own software renderer (render textures of a device without a GPU) pays per draw, not per
        // pixel: it only leaves out what is off its target.
        d.gpuBatches.Build(list, {});
    } else {
        d.gpuBatches.Build(list, TextureAlphaOf, SpriteImageOf);
    }
    const detail::GpuBatches& batches = d.gpuBatches;
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(batches.vertices().data());
    for (const detail::GpuBatches::Run& run : batches.runs()) {
        SDL_Texture* tex = run.image ? run.image : Upload(run.texture);
        if (run.texture && !tex) continue;
        if (tex) {
            SDL_SetTextureBlendMode(tex, ToSdl(run.blend));
        } else {
            SDL_SetRenderDrawBlendMode(d.renderer, ToSdl(run.blend));
        }
        // Only the run's own vertices: SDL looks at every vertex it is handed, on every draw.
        SDL_RenderGeometry(d.renderer, tex, verts + run.firstVertex, run.vertexCount,
                           batches.indices().data() + run.firstIndex, run.indexCount);
        ++d.drawCalls;
    }
}

void Graphics::DrawInMemory(const DrawList& list, const SDL_Rect& viewport) {
    auto& d = Dev();
    // What SDL has queued (the clears) lands before the first pixel is put down.
    SDL_RenderFlush(d.renderer);
    const detail::PixelImage screen{static_cast<uint32_t*>(d.surface->pixels), d.surface->pitch / 4, d.width,
                                    d.height};
    const detail::ClipRect clip{viewport.x, viewport.y, viewport.w, viewport.h};
    const std::span<const DrawVertex> vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    if (!d.painter) d.painter = std::make_unique<detail::BandPainter>();
    detail::BandPainter& painter = *d.painter;
    d.scaledSprites.BeginFrame();
    d.rotatedSprites.BeginFrame();
    for (const DrawList::Run& run : list.runs()) {
        SDL_Texture* tex = Upload(run.texture);
        if (run.texture && !tex) continue;
        detail::TexelImage texels;
        if (tex) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
                // A render texture cannot be read so: SDL draws this run.
                painter.Flush(screen, clip);
                SDL_SetTextureBlendMode(tex, ToSdl(run.blend));
                SDL_RenderGeometry(d.renderer, tex, sdlVertices, static_cast<int>(vertices.size()),
                                   indices.data() + run.firstIndex, run.indexCount);
                SDL_RenderFlush(d.renderer);
                ++d.drawCalls;
                continue;
            }
            SDL_UnlockTexture(tex);  // a software texture's pixels stay where they are
            int w = 0, h = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
            SDL_ScaleMode scale = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(tex, &scale);
            texels = {static_cast<const uint32_t*>(pixels), pitch / 4, w, h, scale != SDL_ScaleModeNearest};
            SDL_SetTextureBlendMode(tex, ToSdl(run.blend));
        } else {
            SDL_SetRenderDrawBlendMode(d.renderer, ToSdl(run.blend));
        }
        // Quads are filled as quads (one affine map for both halves); any other triangle on its own.
        const int end = run.firstIndex + run.indexCount;
        const auto vertexCount = static_cast<int>(vertices.size());
        for (int i = run.firstIndex; i + 2 < end;) {
            const std::span<const int> next(indices.data() + i, static_cast<size_t>(std::min(6, end - i)));
            if (detail::SoftwareRasterizer::IsQuad(vertices, next)) {
                const DrawVertex* quad = &vertices[static_cast<size_t>(next[0])];
                detail::ScaledSpriteCache::Blit blit;
                if (d.scaledSprites.Find(quad, texels, run.texture, blit) ||
                    d.rotatedSprites.Find(quad, texels, run.texture, blit)) {
                    painter.AddBlit(blit.x, blit.y, blit.image, quad->color, run.blend);
                } else {
                    painter.Add(quad, texels, run.blend);
                }
                i += 6;
                continue;
            }
            const int a = next[0], b = next[1], c = next[2];
            if (a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount) {
                painter.AddTriangle(&vertices[static_cast<size_t>(a)], &vertices[static_cast<size_t>(b)],
                                    &vertices[static_cast<size_t>(c)], texels, run.blend);
            }
            i += 3;
        }
        ++d.drawCalls;
    }
    painter.Flush(screen, clip);
}

std::shared_ptr<Texture2D> Graphics::CaptureScreen() {
    auto& d = Dev();
    if (!d.renderer) return nullptr;
    auto tex = std::make_shared<Texture2D>(d.width, d.height);
    std::vector<Color32> pixels;
    if (!detail::ReadTargetPixels(nullptr, 0, 0, d.width, d.height, pixels)) return nullptr;
    tex->SetPixels32(pixels);
    tex->SetName("screenshot");
    return tex;
}

bool Graphics::SaveScreenshot(const std::filesystem::path& path) {
    auto shot = CaptureScreen();
    if (!shot) {
        Log::Error("cannot take a screenshot: nothing is drawn (no drawing device)");
        return false;
    }
    if (!shot->SavePNG(path)) return false;
    Log::Infof("screenshot saved to {}", path.string());
    return true;
}

void Graphics::EnsureInstalled() {
    auto& d = Dev();
    if (d.installed) return;
    d.installed = true;
    Runtime::AddSystem(FramePhase::Render, [] { RenderFrame(); });
    // Reset drops every system; the next use after it plugs the walk in again. Sorting layers are
    // start-up settings like the object layers' names, so they go back to "Default" alone too.
    Runtime::AddResetHook([] {
        Dev().installed = false;
        SortingLayer::Reset();
    });
}

// ---- texture parts that need the device --------------------------------------------------------------

namespace {
RenderTexture* g_activeRenderTexture = nullptr;
}

RenderTexture::RenderTexture(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    if (g_activeRenderTexture == this) g_activeRenderTexture = nullptr;
}

RenderTexture* RenderTexture::active() {
    return g_activeRenderTexture;
}
void RenderTexture::SetActive(RenderTexture* texture) {
    g_activeRenderTexture = texture;
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() const {
    auto tex = std::make_shared<Texture2D>(width_, height_);
    std::vector<Color32> pixels;
    if (detail::ReadTargetPixels(this, 0, 0, width_, height_, pixels)) tex->SetPixels32(pixels);
    return tex;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    const RenderTexture* from = RenderTexture::active();
    const int sw = from ? from->width() : Dev().width;
    const int sh = from ? from->height() : Dev().height;
    // Clip the request to the source.
    int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    if (x < 0) {
        w += x;
        destX -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        destY -= y;
        y = 0;
    }
    w = std::min(w, sw - x);
    h = std::min(h, sh - y);
    std::vector<Color32> pixels;
    if (w <= 0 || h <= 0 || !detail::ReadTargetPixels(from, x, y, w, h, pixels)) return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int dx = destX + col, dy = destY + row;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            pixels_[static_cast<size_t>(dy) * width_ + dx] = pixels[static_cast<size_t>(row) * w + col];
        }
    }
}

}  // namespace engine
