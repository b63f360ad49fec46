#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Rect.h>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class RenderTexture;

namespace detail {
// The device copy of a texture. The graphics layer fills it in; `device` tells which device made
// it, so a texture drawn after the device was recreated is uploaded again.
struct GpuTexture {
    void* handle = nullptr;
    uint64_t device = 0;
    uint64_t uploadedVersion = 0;
    // The size the device copy was made with: a resized texture needs a new one.
    int width = 0;
    int height = 0;
    // What changed since the last upload: the whole texture, or only the block [x0, x1) x [y0, y1)
    // (texels from the bottom-left; empty when x0 >= x1), so a large page that changes a slot at a time
    // sends only that slot.
    bool wholeStale = true;
    int staleX0 = 0;
    int staleY0 = 0;
    int staleX1 = 0;
    int staleY1 = 0;
};
void ReleaseGpuTexture(GpuTexture& gpu);
}  // namespace detail

// Base of everything a draw can sample: a size, a name, filtering and wrapping.
class Texture {
public:
    Texture() : serial_(NextSerial()) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Engine bookkeeping for the graphics layer.
    detail::GpuTexture& gpu() const { return gpu_; }
    // Raised by every change of the pixels, so the device copy knows it is stale.
    uint64_t version() const { return version_; }
    // Different for every texture the process makes, so a texture made where a freed one was is never
    // taken for it.
    uint64_t serial() const { return serial_; }

protected:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    uint64_t version_ = 1;
    mutable detail::GpuTexture gpu_;

private:
    static uint64_t NextSerial();
    uint64_t serial_;
};

// A texture whose pixels live on the CPU: loaded images (readable, e.g. the galaxy images that the
// generator samples), atlas pages and textures written by code (a colour ramp). Pixel (0, 0) is the
// bottom-left corner, as in world and screen space; rows are stored bottom to top.
class Texture2D : public Texture {
public:
    // A transparent-black texture; sizes below 1 become 1.
    Texture2D(int width, int height);

    // Loads a PNG (or any format SDL_image reads) at its own size, or an SVG at `pixelWidth` x
    // `pixelHeight` (0 keeps the document's own size, one given keeps the aspect). Logs and returns
    // nothing when the file is missing or unreadable.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path, int pixelWidth = 0,
                                           int pixelHeight = 0);

    Color GetPixel(int x, int y) const;  // clamped or wrapped by wrapMode
    Color32 GetPixel32(int x, int y) const;
    // Bilinear sample at normalised coordinates (0..1 across the texture).
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    std::vector<Color> GetPixels() const;

    // Writes take effect on the CPU at once; Apply hands them to the device for drawing.
    void SetPixel(int x, int y, Color color);              // ignored outside the texture
    void SetPixels32(const std::vector<Color32>& pixels);  // ignored (logged) when the size is wrong
    void SetPixels(const std::vector<Color>& pixels);
    void Fill(Color32 color);
    // Copies a block of another texture into this one at (destX, destY); clipped at the edges.
    void CopyFrom(const Texture2D& source, int srcX, int srcY, int w, int h, int destX, int destY);
    void Apply() {
        ++version_;
        gpu_.wholeStale = true;
    }
    // Like Apply, for writes that stayed inside the block of `w` x `h` texels at (x, y): the device copy
    // is then updated in that block only (every block applied since the last draw, as one).
    void ApplyRegion(int x, int y, int w, int h);
    void Resize(int width, int height);  // content is cleared

    // Whether GPU renderers may leave out the transparent blocks of large quads of this texture, which
    // costs working the blocks out over the whole texture after each change. Off for textures that change
    // a little at a time and often.
    bool cutTransparentBlocks = true;

    // Reads `source` (pixels, bottom-left origin) of the active render texture, or of the screen when
    // none is active, into this texture at (destX, destY). Nothing is read when no device draws.
    void ReadPixels(const Rect& source, int destX, int destY);

    std::vector<uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::filesystem::path& path) const;

    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }

private:
    int Index(int x, int y) const;
    std::vector<Color32> pixels_;
};

// A texture the device draws into: a camera with a target texture renders here instead of the
// screen, and the pixels can be read back with Texture2D::ReadPixels while it is active.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // The render texture that reads and camera renders without a target use; none means the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    // Copies the current content to a CPU texture (empty texture of this size without a device).
    std::shared_ptr<Texture2D> ToTexture2D() const;
    void MarkDrawn() { ++version_; }
};

}  // namespace engine
