#include <engine/render/AtlasPacker.h>

#include <algorithm>
#include <limits>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(std::max(1, width)), height_(std::max(1, height)), padding_(std::max(0, padding)) {
    skyline_.push_back({0, 0, width_});
}

std::optional<RectInt> AtlasPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    // The padding goes on the right and top of each cell; the page edge needs none.
    const int cw = w + padding_;
    const int ch = h + padding_;
    int bestIndex = -1;
    int bestY = std::numeric_limits<int>::max();
    int bestWidth = std::numeric_limits<int>::max();
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int x = skyline_[i].x;
        if (x + w > width_) break;
        // The cell rests on the highest segment it spans.
        int y = 0;
        int remaining = cw;
        size_t j = i;
        while (remaining > 0 && j < skyline_.size()) {
            y = std::max(y, skyline_[j].y);
            remaining -= skyline_[j].width;
            ++j;
        }
        if (y + h > height_) continue;
        if (y < bestY || (y == bestY && skyline_[i].width < bestWidth)) {
            bestIndex = static_cast<int>(i);
            bestY = y;
            bestWidth = skyline_[i].width;
        }
    }
    if (bestIndex < 0) return std::nullopt;

    const int x = skyline_[bestIndex].x;
    const int right = std::min(width_, x + cw);
    Segment placed{x, std::min(height_, bestY + ch), right - x};
    // The new outline: what lies left of the cell, the cell's top, what lies right of it.
    std::vector<Segment> next;
    next.reserve(skyline_.size() + 2);
    for (const Segment& s : skyline_) {
        if (s.x < x) next.push_back({s.x, s.y, std::min(s.x + s.width, x) - s.x});
    }
    next.push_back(placed);
    for (const Segment& s : skyline_) {
        const int sEnd = s.x + s.width;
        if (sEnd <= right) continue;
        const int start = std::max(s.x, right);
        next.push_back({start, s.y, sEnd - start});
    }
    // Merge neighbours of equal height.
    skyline_.clear();
    for (const Segment& s : next) {
        if (!skyline_.empty() && skyline_.back().y == s.y) {
            skyline_.back().width += s.width;
        } else {
            skyline_.push_back(s);
        }
    }
    usedArea_ += static_cast<long>(w) * h;
    return RectInt{x, bestY, w, h};
}

float AtlasPacker::Occupancy() const {
    return static_cast<float>(usedArea_) / (static_cast<float>(width_) * static_cast<float>(height_));
}

}  // namespace engine
