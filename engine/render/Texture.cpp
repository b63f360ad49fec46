/*
 * Keeps images as CPU pixels with the bottom row first, and records what the device copy has yet
 * to receive. SDL surfaces have the top row first, so rows are flipped on loading and again on
 * encoding. Pixel writes change only the CPU array; Apply, ApplyRegion and Resize raise the
 * version and mark the stale area, so a batch of writes must end with one of the first two.
 * Sampling and writing rely on the array holding exactly width times height pixels.
 */
#include <engine/render/Texture.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <engine/core/Log.h>
#include <engine/render/Graphics.h>

namespace engine {

uint64_t Texture::NextSerial() {
    // Counting starts at 1, so 0 is never handed out. Relaxed order is enough because only
    // uniqueness matters; no other data is published through the counter.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// Pixels of a surface as RGBA bytes, bottom row first; converts the format when needed.
bool SurfaceToPixels(SDL_Surface* surface, std::vector<Color32>& out, int& w, int& h) {
    // Makes a new surface that is freed here; the one passed in still belongs to the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < h; ++row) {
        // Steps by pitch, since SDL may pad the rows, while the output is packed tightly. With 3
        // rows, source row 0 lands in output row 2.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        std::memcpy(&out[static_cast<size_t>(h - 1 - row) * w], src, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

size_t WriteToVector(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    bytes->insert(bytes->end(), p, p + size * num);
    return num;
}
// The stream only appends, so the offset and origin are ignored and the answer is the current end,
// which is also the write position.
Sint64 SeekNone(SDL_RWops* ctx, Sint64, int) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
}
// Frees the stream object alone; the byte vector belongs to EncodeToPNG.
int CloseRW(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

Texture::~Texture() {
    // Textures cannot be copied, so no second object holds this device copy when it is released.
    detail::ReleaseGpuTexture(gpu_);
}

Texture2D::Texture2D(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path, int pixelWidth,
                                           int pixelHeight) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Errorf("texture not found: {}", path.string());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    const bool svg = path.extension() == ".svg";
    if (svg && (pixelWidth > 0 || pixelHeight > 0)) {
        SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
        if (rw) {
            surface = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
            // The sized SVG loader does not close its stream, so it is closed here whether or not
            // loading worked.
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(path.string().c_str());
    }
    if (!surface) {
        Log::Errorf("cannot read texture {}: {}", path.string(), IMG_GetError());
        return nullptr;
    }
    // A 1 by 1 placeholder whose pixel array is replaced by the conversion below. The size is set
    // only after that succeeds.
    auto texture = std::make_shared<Texture2D>(1, 1);
    int w = 0;
    int h = 0;
    const bool ok = SurfaceToPixels(surface, texture->pixels_, w, h);
    SDL_FreeSurface(surface);
    if (!ok || w <= 0 || h <= 0) {
        Log::Errorf("cannot convert texture {}: {}", path.string(), SDL_GetError());
        return nullptr;
    }
    texture->width_ = w;
    texture->height_ = h;
    texture->name_ = path.stem().string();
    return texture;
}

int Texture2D::Index(int x, int y) const {
    if (wrapMode == TextureWrapMode::Repeat) {
        // The remainder of a negative number is negative in C++, hence the second step: x -1 at
        // width 4 gives -1, then 3. Clamping would give 0.
        x = ((x % width_) + width_) % width_;
        y = ((y % height_) + height_) % height_;
    } else {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
    }
    return y * width_ + x;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return pixels_[Index(x, y)];
}
Color Texture2D::GetPixel(int x, int y) const {
    return Color(pixels_[Index(x, y)]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half positions. At width 4, u 0.5 gives fx 1.5, an even mix of texels 1
    // and 2. At u 0, fx is -0.5 and floor gives -1, which Index turns into texel 0 when clamping
    // or 3 when repeating. A plain cast would give 0 and a negative weight.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32 c : pixels_) out.emplace_back(c);
    return out;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Unlike reads, writes do not follow wrapMode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    // Taking a list of another length would break the match between array and size that Index
    // depends on.
    if (pixels.size() != pixels_.size()) {
        Log::Errorf("SetPixels32 on '{}': {} pixels given for a {}x{} texture", name_, pixels.size(), width_,
                    height_);
        return;
    }
    pixels_ = pixels;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Errorf("SetPixels on '{}': {} pixels given for a {}x{} texture", name_, pixels.size(), width_,
                    height_);
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = pixels[i];
}

void Texture2D::Fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture2D::CopyFrom(const Texture2D& source, int srcX, int srcY, int w, int h, int destX, int destY) {
    for (int row = 0; row < h; ++row) {
        const int sy = srcY + row;
        const int dy = destY + row;
        // Rows and columns are tested against both textures, so a block hanging over either edge
        // copies only the part that overlaps.
        if (sy < 0 || sy >= source.height_ || dy < 0 || dy >= height_) continue;
        for (int col = 0; col < w; ++col) {
            const int sx = srcX + col;
            const int dx = destX + col;
            if (sx < 0 || sx >= source.width_ || dx < 0 || dx >= width_) continue;
            pixels_[static_cast<size_t>(dy) * width_ + dx] =
                source.pixels_[static_cast<size_t>(sy) * source.width_ + sx];
        }
    }
}

void Texture2D::ApplyRegion(int x, int y, int w, int h) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w);
    const int y1 = std::min(height_, y + h);
    // A block wholly outside changes nothing, so the version stays and no upload is asked for.
    if (x0 >= x1 || y0 >= y1) return;
    ++version_;
    detail::GpuTexture& g = gpu_;
    // An empty record is replaced, not merged, or its zeros would pull the corner (0, 0) into the
    // block. Otherwise the result is the rectangle around both: (0, 0) to (10, 10) with (50, 50)
    // to (60, 60) becomes (0, 0) to (60, 60).
    if (g.staleX0 >= g.staleX1) {
        g.staleX0 = x0;
        g.staleY0 = y0;
        g.staleX1 = x1;
        g.staleY1 = y1;
    } else {
        g.staleX0 = std::min(g.staleX0, x0);
        g.staleY0 = std::min(g.staleY0, y0);
        g.staleX1 = std::max(g.staleX1, x1);
        g.staleY1 = std::max(g.staleY1, y1);
    }
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // May reallocate, so pointers taken from data() before a resize must be fetched again.
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
    ++version_;
    gpu_.wholeStale = true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> bytes;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return bytes;
    SDL_LockSurface(surface);
    for (int row = 0; row < height_; ++row) {
        auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
        std::memcpy(dst, &pixels_[static_cast<size_t>(height_ - 1 - row) * width_],
                    static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &bytes;
        rw->write = WriteToVector;
        rw->seek = SeekNone;
        rw->close = CloseRW;
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
        // The last argument makes SDL_image close the stream, which runs CloseRW, so it is not
        // freed here.
        if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
            Log::Errorf("cannot encode '{}' as PNG: {}", name_, IMG_GetError());
            // Drops partial output, so an empty result means failure, which SavePNG relies on.
            bytes.clear();
        }
    }
    SDL_FreeSurface(surface);
    return bytes;
}

bool Texture2D::SavePNG(const std::filesystem::path& path) const {
    // Encoding comes before opening because "wb" empties an existing file; a failed encode leaves
    // that file alone.
    const std::vector<uint8_t> bytes = EncodeToPNG();
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "wb");
    if (!rw) {
        Log::Errorf("cannot write {}: {}", path.string(), SDL_GetError());
        return false;
    }
    const size_t written = SDL_RWwrite(rw, bytes.data(), 1, bytes.size());
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write.
    const bool closed = SDL_RWclose(rw) == 0;
    if (written != bytes.size() || !closed) {
        Log::Errorf("cannot write {}: {}", path.string(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
