#pragma once

// Fills the quads and triangles of a frame drawn in memory on a few threads at once: the screen is cut into
// bands of rows and every thread draws all the quads, in order, into its own band, so each pixel sees the
// same draws in the same order as on one thread. Private to engine/render.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <engine/render/detail/SoftwareRasterizer.h>

namespace engine::detail {

class BandPainter {
public:
    BandPainter();
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    // Queues a quad (four vertices that stay put until Flush).
    void Add(const DrawVertex* vertices, const TexelImage& texture, BlendMode blend);
    // Queues a copy of `image` (which stays put until Flush) with its top-left at (x, y), tinted.
    void AddBlit(int x, int y, const TexelImage& image, Color32 tint, BlendMode blend);
    // Queues a triangle (its vertices stay put until Flush).
    void AddTriangle(const DrawVertex* a, const DrawVertex* b, const DrawVertex* c, const TexelImage& texture,
                     BlendMode blend);
    // Draws what is queued into `target`, cut to `clip`, and empties the queue.
    void Flush(const PixelImage& target, const ClipRect& clip);

private:
    enum class Kind : uint8_t { Quad, Triangle, Blit };
    // A quad from its first vertex, a triangle vertices, b, c, or a copy of `texture` at (x, y).
    struct Quad {
        const DrawVertex* vertices;
        const DrawVertex* b;
        const DrawVertex* c;
        TexelImage texture;
        BlendMode blend;
        Kind kind;
        int x, y;
        Color32 tint;
    };
    void Work(int band);
    void Paint(int band);

    std::vector<Quad> quads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t generation_ = 0;
    int busy_ = 0;
    bool stop_ = false;
    int bands_ = 1;
    PixelImage target_;
    ClipRect clip_;
};

}  // namespace engine::detail
