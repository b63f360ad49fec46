/*
 * Queues draws by pointer, then paints them in Flush, which splits the clip's rows between the
 * calling thread (band 0) and the workers started by the constructor. A new generation_ starts the
 * workers and busy_ counts them finished. Queue, target and clip change only while no worker
 * paints, so Paint reads them without the lock; queueing and flushing must therefore stay on one
 * thread.
 */
#include <engine/render/detail/BandPainter.h>

#include <algorithm>

namespace engine::detail {

namespace {
// A few threads are worth it on a large screen; more mostly wait for memory.
constexpr unsigned kMaxBands = 4;
}  // namespace

BandPainter::BandPainter() {
    // hardware_concurrency may return 0 when unknown; the clamp then leaves one band and no
    // workers.
    bands_ = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBands));
    for (int band = 1; band < bands_; ++band) workers_.emplace_back([this, band] { Work(band); });
}

BandPainter::~BandPainter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandPainter::Add(const DrawVertex* vertices, const TexelImage& texture, BlendMode blend) {
    quads_.push_back({vertices, nullptr, nullptr, texture, blend, Kind::Quad, 0, 0, {}});
}

void BandPainter::AddTriangle(const DrawVertex* a, const DrawVertex* b, const DrawVertex* c,
                              const TexelImage& texture, BlendMode blend) {
    quads_.push_back({a, b, c, texture, blend, Kind::Triangle, 0, 0, {}});
}

void BandPainter::AddBlit(int x, int y, const TexelImage& image, Color32 tint, BlendMode blend) {
    quads_.push_back({nullptr, nullptr, nullptr, image, blend, Kind::Blit, x, y, tint});
}

void BandPainter::Paint(int band) {
    const int rows = clip_.h;
    // A band's end is the next band's first row, so none is skipped or painted twice: 10 rows from
    // y 0 in 4 bands start at 0, 2, 5 and 7.
    const int first = clip_.y + rows * band / bands_;
    const int end = clip_.y + rows * (band + 1) / bands_;
    for (const Quad& q : quads_) {
        switch (q.kind) {
            case Kind::Quad:
                SoftwareRasterizer::DrawQuad(target_, clip_, q.vertices, q.texture, q.blend, first, end);
                break;
            case Kind::Triangle:
                SoftwareRasterizer::DrawTriangle(target_, clip_, *q.vertices, *q.b, *q.c, q.texture, q.blend,
                                                 first, end);
                break;
            case Kind::Blit:
                SoftwareRasterizer::Blit(target_, clip_, q.x, q.y, q.texture, q.tint, q.blend, first, end);
                break;
        }
    }
}

void BandPainter::Work(int band) {
    // Matches generation_'s initial value, so a worker that starts late still notices the first
    // flush.
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        Paint(band);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

void BandPainter::Flush(const PixelImage& target, const ClipRect& clip) {
    if (quads_.empty()) return;
    target_ = target;
    clip_ = clip;
    // Few quads are not worth waking anyone for.
    if (workers_.empty() || quads_.size() < 64) {
        const int bands = bands_;
        // One band makes Paint(0) cover every row; the sleeping workers do not read bands_
        // meanwhile.
        bands_ = 1;
        Paint(0);
        bands_ = bands;
        quads_.clear();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the same lock as the new generation, so no worker can count down before the
        // total is in place.
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    Paint(0);
    std::unique_lock<std::mutex> lock(mutex_);
    // The queue may be cleared, and the caller's vertices released, only after the last worker has
    // finished reading them.
    done_.wait(lock, [&] { return busy_ == 0; });
    quads_.clear();
}

}  // namespace engine::detail
